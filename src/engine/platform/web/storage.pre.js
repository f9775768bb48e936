// The game's data and config folders live in IndexedDB. They are read in before main runs, and
// copied out after every completed write; writes made while a copy runs get one more copy after
// it, so the last save always reaches the disk.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folders = ['/libsdl', '/home/web_user/.config'];
  folders.forEach(function (folder) {
    try { FS.mkdirTree(folder); } catch (e) {}
    FS.mount(IDBFS, {}, folder);
  });
  var storage = {
    running: false,
    again: false,
    copies: 0,
    lastError: null,
    flush: function () {
      if (storage.running) {
        storage.again = true;
        return;
      }
      storage.running = true;
      FS.syncfs(false, function (error) {
        storage.running = false;
        storage.copies++;
        if (error) {
          storage.lastError = String(error);
          console.warn('Delvora: the save could not be copied to browser storage: ' + error);
        }
        if (storage.again) {
          storage.again = false;
          storage.flush();
        }
      });
    },
    // True once no copy is running or waiting (the browser test waits on it).
    settled: function () { return !storage.running && !storage.again; }
  };
  Module.delvoraStorage = storage;
  addRunDependency('delvora-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('Delvora: browser storage could not be read, starting fresh: ' + error);
    }
    removeRunDependency('delvora-storage');
  });
});
