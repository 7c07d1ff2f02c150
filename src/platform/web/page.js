// Runs inside the game's module before main: keeps the player's data folder in the browser's IndexedDB.
// The folder is loaded before the game starts, and saved after every frame that wrote to it and when the
// page goes to the background; never on a timer.
(function () {
  var dataDir = '/data';
  var dirty = false;   // something under dataDir changed since the last save began
  var saving = false;

  Module.arguments = (Module.arguments || []).concat(['--data-dir', dataDir]);
  Module.tilewiseSaves = 0;        // finished saves, for the browser test
  Module.tilewiseFrames = [];      // [time, work ms] of recent frames, for the browser test

  function inData(path) {
    return typeof path === 'string' && (path === dataDir || path.indexOf(dataDir + '/') === 0);
  }

  // Every change to a file or folder goes through one of these; each marks the folder when it touches it.
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      if (inData(pathOf.apply(null, arguments))) dirty = true;
      return original.apply(FS, arguments);
    };
  }

  function save() {
    if (saving || !dirty) return;
    saving = true;
    dirty = false;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn('tilewise: cannot save the data folder', err);
      else Module.tilewiseSaves++;
      save();  // what the frames wrote meanwhile
    });
  }

  // Going to the background saves whether or not a frame wrote: the page may never come back.
  Module.tilewiseSaveData = function () {
    dirty = true;
    save();
  };
  Module.tilewiseFrameEnded = function (workMs) {
    if (Module.tilewiseFirstFrame === undefined) Module.tilewiseFirstFrame = performance.now();
    var frames = Module.tilewiseFrames;
    frames.push([performance.now(), workMs]);
    if (frames.length > 600) frames.splice(0, frames.length - 600);
    save();
  };
  // True once everything written has reached IndexedDB.
  Module.tilewiseDataSaved = function () { return !dirty && !saving; };

  Module.preRun = (Module.preRun || []).concat([function () {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('tilewise-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('tilewise: cannot load the data folder', err);
      var first = function (a) { return a; };
      var second = function (a, b) { return b; };
      var ofStream = function (stream) { return stream && stream.path; };
      watch('write', ofStream);
      watch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
      watch('truncate', first);
      watch('mknod', first);
      watch('mkdir', first);
      watch('rmdir', first);
      watch('unlink', first);
      watch('symlink', second);
      watch('rename', function (from, to) { return inData(from) ? from : to; });
      removeRunDependency('tilewise-data');
    });
  }]);

  // The page going to the background pauses the game, as a phone app's would, and saves what it wrote.
  document.addEventListener('visibilitychange', function () {
    if (Module.tilewiseFirstFrame !== undefined) Module._tilewise_page_hidden(document.hidden ? 1 : 0);
  });
  window.addEventListener('pagehide', function () {
    if (Module.tilewiseFirstFrame !== undefined) Module._tilewise_page_hidden(1);
  });

  // The browser test's hook: one automation request line in, its answer out (the page was opened with
  // ?automation).
  Module.automate = function (line) {
    return JSON.parse(Module.ccall('tilewise_automate', 'string', ['string'], [line]));
  };
})();
