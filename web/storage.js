// Runs inside the game's module, before main: the game keeps its save file in /save, a folder
// that lives in the browser's IndexedDB, so that progress survives a reload or a closed tab.
var SAVE_FOLDER = '/save';
// A replay plays from the save it recorded, in a folder of its own.
if ((Module['arguments'] || []).indexOf('--replay') < 0) {
  Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', SAVE_FOLDER]);
}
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
  // The game replaces its save file by renaming a complete new copy over it, and its settings
  // file the same way. Each replacement goes straight into the database, in a transaction begun at
  // once (the database stays open from the first read), so that a save made as the page closes
  // reaches the browser before the page goes. A file deleted leaves the database the same way.
  function change(what, file, write) {
    changing++;
    IDBFS.getDB(SAVE_FOLDER, function(error, db) {
      if (error) return failed(what, error);
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      transaction.oncomplete = function() {
        if (what === 'stored') Module['storedSaves']++;
        settled();
      };
      transaction.onerror = function(event) {
        event.preventDefault();
        failed(what, transaction.error);
      };
      write(transaction.objectStore(IDBFS.DB_STORE_NAME), file);
    });
  }
  function failed(what, error) {
    err('The progress could not be ' + what + ': ' + error);
    settled();
  }
  function settled() {
    if (--changing === 0) whenSettled.splice(0).forEach(function(then) { then(); });
  }
  function store(objects, file) {
    IDBFS.loadLocalEntry(file, function(error, entry) {
      if (error) return err('The progress could not be stored: ' + error);
      IDBFS.storeRemoteEntry(objects, file, entry, function() {});
    });
  }
  function remove(objects, file) {
    IDBFS.removeRemoteEntry(objects, file, function() {});
  }
  var inSaveFolder = function(file) { return file.indexOf(SAVE_FOLDER + '/') === 0; };
  var rename = FS.rename;
  FS.rename = function(from, to) {
    rename(from, to);
    // Once the game starts again nothing more is kept: a save deleted stays deleted while the page
    // goes (it hears itself going to the background and quitting on the way).
    if (inSaveFolder(to) && !startingAgain) change('stored', to, store);
  };
  var unlink = FS.unlink;
  FS.unlink = function(file) {
    unlink(file);
    if (inSaveFolder(file)) change('deleted', file, remove);
  };
});

// How many changes to the saved files are still on their way into the database, and what waits
// for them all to arrive.
var changing = 0;
var whenSettled = [];
var startingAgain = false;

// The game starts again from the beginning (a page cannot close itself): once every change to the
// saved files has reached the database, the page loads again.
Module['startAgain'] = function() {
  startingAgain = true;
  var reload = function() { location.reload(); };
  if (changing === 0) reload();
  else whenSettled.push(reload);
};
