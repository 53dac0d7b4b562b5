// Runs inside the game's module, before main: the game keeps its save file in /save, a folder
// that lives in the browser's IndexedDB, so that progress survives a reload or a closed tab.
var SAVE_FOLDER = '/save';
Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', SAVE_FOLDER]);
// How many times the save folder has been stored since the page loaded (the page test reads it).
Module['storedSaves'] = 0;
// The game's frames so far: the browser runs one main-loop iteration per frame.
Module['frameCount'] = function() { return Browser.mainLoop.currentFrameNumber; };

Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  FS.mkdir(SAVE_FOLDER);
  FS.mount(IDBFS, {}, SAVE_FOLDER);
  // The game starts once what the browser kept has been read back.
  addRunDependency('save-folder');
  FS.syncfs(true, function(error) {
    if (error) err('The saved progress could not be read: ' + error);
    removeRunDependency('save-folder');
  });
  // The game replaces its save file by renaming a complete new copy over it; every such
  // replacement is stored. One store runs at a time; changes during it are stored after it.
  var storing = false, storeAgain = false;
  function store() {
    if (storing) { storeAgain = true; return; }
    storing = true;
    FS.syncfs(false, function(error) {
      storing = false;
      if (error) err('The progress could not be stored: ' + error);
      else Module['storedSaves']++;
      if (storeAgain) { storeAgain = false; store(); }
    });
  }
  var rename = FS.rename;
  FS.rename = function(from, to) {
    rename(from, to);
    if (to.indexOf(SAVE_FOLDER + '/') === 0) store();
  };
});
