// Runs before the program: the data folder (saved progress, settings, records) lives in the
// browser's storage (IndexedDB). It is read in before main() starts and copied back after each
// save (the program calls Module.persistSaves once a file is in place).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The program's default data folder is $HOME/.local/share/giantlegs; the storage holds
  // everything under .local/share.
  var saved = '/home/web_user/.local/share';
  FS.mkdirTree(saved);
  FS.mount(IDBFS, {}, saved);
  addRunDependency('saved-progress');
  FS.syncfs(true, function (error) {
    if (error) console.error('giantlegs: the saved progress could not be read: ' + error);
    removeRunDependency('saved-progress');
  });
});

// One copy to the storage at a time; saves that come meanwhile get one more copy after it.
Module.savesPersisted = 0;
Module.persistSaves = function () {
  if (Module.persisting) {
    Module.persistAgain = true;
    return;
  }
  Module.persisting = true;
  FS.syncfs(false, function (error) {
    Module.persisting = false;
    if (error) console.error('giantlegs: the progress could not be saved: ' + error);
    else Module.savesPersisted++;
    if (Module.persistAgain) {
      Module.persistAgain = false;
      Module.persistSaves();
    }
  });
};
