// Runs inside the game's module, before main: the game keeps its save file in /save, a folder
// that lives in the browser's IndexedDB, so that progress survives a reload or a closed tab.
var SAVE_FOLDER = '/save';
Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', SAVE_FOLDER]);
// How many saves have been stored since the page loaded (the page test waits on it).
Module['storedSaves'] = 0;
// The game's frames so far: the browser runs one main-loop iteration per frame.
Module['frameCount'] = function() { return Browser.mainLoop.currentFrameNumber; };
// The session's state as the game's --summary has it: the scene, the run, the player's coins.
Module['summary'] = function() { return JSON.parse(UTF8ToString(_skorrwind_summary())); };

Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  FS.mkdir(SAVE_FOLDER);
  FS.mount(IDBFS, {}, SAVE_FOLDER);
  // The game starts once what the browser kept has been read back.
  addRunDependency('save-folder');
  FS.syncfs(true, function(error) {
    if (error) err('The saved progress could not be read: ' + error);
    removeRunDependency('save-folder');
  });
  // The game replaces its save file by renaming a complete new copy over it. Each replacement goes
  // straight into the database, in a transaction begun at once (the database stays open from the
  // first read), so that a save made as the page closes reaches the browser before the page goes.
  function store(file) {
    IDBFS.getDB(SAVE_FOLDER, function(error, db) {
      if (error) return err('The progress could not be stored: ' + error);
      IDBFS.loadLocalEntry(file, function(error, entry) {
        if (error) return err('The progress could not be stored: ' + error);
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        transaction.oncomplete = function() { Module['storedSaves']++; };
        transaction.onerror = function(event) {
          err('The progress could not be stored: ' + transaction.error);
          event.preventDefault();
        };
        IDBFS.storeRemoteEntry(transaction.objectStore(IDBFS.DB_STORE_NAME), file, entry, function() {});
      });
    });
  }
  var rename = FS.rename;
  FS.rename = function(from, to) {
    rename(from, to);
    if (to.indexOf(SAVE_FOLDER + '/') === 0) store(to);
  };
});
