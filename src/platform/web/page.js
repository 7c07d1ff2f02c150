// Runs inside the game's module before main. Keeps the player's data folder in the browser's IndexedDB: the
// folder is loaded before the game starts, and saved after every frame that wrote to it and when the page
// goes to the background; never on a timer. Runs the game's frames: one per animation frame while something
// moves, none while the picture is still (the game answers how long it may rest, and input ends the rest
// early), none while the page is hidden. Turns the phone's back gesture into
// the game's Esc, and gives the game's text fields a real text field, so the phone's keyboard opens.
(function () {
  var dataDir = '/data';
  var dirty = false;   // something under dataDir changed since the last save began
  var saving = false;

  Module.arguments = (Module.arguments || []).concat(['--data-dir', dataDir]);
  Module.tilewiseSaves = 0;        // finished saves, for the browser test
  Module.tilewiseFrames = [];      // [time, work ms, drew] of recent frames, for the browser test
  Module.tilewiseDrawn = 0;        // frames that drew, for the browser test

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
  Module.tilewiseFrameEnded = function (workMs, drew) {
    if (Module.tilewiseFirstFrame === undefined) Module.tilewiseFirstFrame = performance.now();
    var frames = Module.tilewiseFrames;
    frames.push([performance.now(), workMs, drew ? 1 : 0]);
    if (drew) Module.tilewiseDrawn++;
    if (frames.length > 600) frames.splice(0, frames.length - 600);
    save();
  };
  // True once everything written has reached IndexedDB.
  Module.tilewiseDataSaved = function () { return !dirty && !saving; };

  // ---- pictures fetched when first needed ----
  // Some folders of pictures come as a bundle of their own (the site's v/lazy-*.bin), not in the resources
  // the page loads: the resources hold a clear stand-in of the same size for each of their files. The first
  // time the game draws a picture of such a folder, its bundle is fetched, its files are written over the
  // stand-ins, and the game reads them again (it shows the stand-ins until then). Offline, a bundle never
  // fetched before leaves the stand-ins.
  var lazyAsked = {};
  Module.tilewiseLazyArrived = [];  // folders written, for the browser test
  function fetchFolder(folder) {
    lazyAsked[folder] = true;
    fetch(Module.tilewiseLazy[folder]).then(function (r) {
      if (!r.ok) throw new Error(r.status);
      return r.arrayBuffer();
    }).then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var headLength = new DataView(buffer).getUint32(0, true);
      var list = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + headLength)));
      var at = 4 + headLength;
      list.forEach(function (entry) {
        FS.writeFile(assetsDir + '/' + folder + '/' + entry[0], bytes.subarray(at, at + entry[1]));
        at += entry[1];
      });
      Module.ccall('tilewise_files_arrived', null, ['string'], [assetsDir + '/' + folder + '/']);
      Module.tilewiseLazyArrived.push(folder);
      wake();
    }).catch(function (e) {
      lazyAsked[folder] = false;  // asked again when next opened
      console.warn('tilewise: cannot fetch the pictures of ' + folder + ': ' + e.message);
    });
  }
  var assetsDir = '/assets';
  // The game is about to read a picture to draw it (platform/sdl/SdlPainter).
  Module.tilewiseImageWanted = function (path) {
    if (path.indexOf(assetsDir + '/') !== 0) return;
    var folder = path.slice(assetsDir.length + 1, path.lastIndexOf('/'));
    if (Module.tilewiseLazy[folder] && !lazyAsked[folder]) fetchFolder(folder);
  };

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

  // ---- frames ----
  var started = false;
  var timer = 0, requested = 0;
  Module.tilewiseRests = 0;  // frames after which the game rested, for the browser test

  function frame() {
    requested = 0;
    if (document.hidden) return;  // visibilitychange starts the frames again
    var rest = Module._tilewise_frame();
    // A rest shorter than a screen refresh is the animation frame's own wait.
    if (rest > 0.01) {
      Module.tilewiseRests++;
      timer = setTimeout(function () { timer = 0; wake(); }, rest * 1000);
    } else {
      requested = requestAnimationFrame(frame);
    }
  }
  // Something happened (input, a resize, a file): the next animation frame runs, whatever rest was due.
  function wake() {
    if (!started || requested || document.hidden) return;
    if (timer) { clearTimeout(timer); timer = 0; }
    requested = requestAnimationFrame(frame);
  }
  Module.tilewiseWake = wake;
  // A frame at once, inside the input's own event: a tap on a text field focuses the page's field while the
  // browser still counts the tap as the player's (iOS opens the keyboard only then).
  function frameNow() {
    if (!started || document.hidden) return;
    if (timer) { clearTimeout(timer); timer = 0; }
    if (requested) { cancelAnimationFrame(requested); requested = 0; }
    frame();
  }
  // After SDL's own listener on the canvas has queued the touch (this one is on the window, bubbling).
  window.addEventListener('touchend', frameNow, { passive: true });
  Module.tilewiseStartFrames = function () {
    started = true;
    wake();
  };
  // The game's input: the canvas's own, the keys of the page, and the page's shape. Registered for the
  // capture phase, so they wake the game even when something stops the event.
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
   'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'focus',
   'orientationchange'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
  if (window.visualViewport) window.visualViewport.addEventListener('resize', wake);

  // ---- hidden ----
  // The page going to the background pauses the game, as a phone app's would, saves what it wrote and stops
  // drawing (no frames run); coming back draws again. The sound (audio.js) rests meanwhile.
  function hidden(isHidden) {
    if (Module.tilewiseFirstFrame === undefined) return;
    Module._tilewise_page_hidden(isHidden ? 1 : 0);
    if (isHidden) {
      if (timer) { clearTimeout(timer); timer = 0; }
      if (requested) { cancelAnimationFrame(requested); requested = 0; }
    } else {
      wake();
    }
  }
  document.addEventListener('visibilitychange', function () { hidden(document.hidden); });
  window.addEventListener('pagehide', function () { hidden(true); });
  window.addEventListener('pageshow', function (e) { if (e.persisted) hidden(document.hidden); });

  // ---- the back gesture ----
  // The page keeps one entry of its own above the one it was opened at; the back gesture (or button) goes
  // to the lower one, the game takes it as Esc, and the entry is put back. With nothing to go back from (the
  // menu) the game is left as the browser would leave it. However many pages the player visits, the page
  // adds only that one entry.
  var leaving = false;
  function keepEntry() {
    if (!history.state || history.state.tilewise !== 'game') history.pushState({ tilewise: 'game' }, '');
  }
  window.addEventListener('popstate', function () {
    if (leaving || !started) return;
    if (history.state && history.state.tilewise === 'game') return;  // forward again, onto our own entry
    if (Module._tilewise_back()) {
      keepEntry();
      wake();
    } else {
      leaving = true;
      history.back();
    }
  });
  var baseStart = Module.tilewiseStartFrames;
  Module.tilewiseStartFrames = function () {
    if (!history.state || history.state.tilewise !== 'game') {
      history.replaceState({ tilewise: 'base' }, '');
      keepEntry();
    }
    baseStart();
  };

  // ---- text fields ----
  // A real text field, invisible over the game's own, takes the focus while a field of the game has it: the
  // phone's keyboard opens, and what it types (predictive words, accents, composition, backspace) reaches
  // the game as the difference between the field's old and new text. Its keys stay out of the game's own key
  // handling (SDL listens on the window), so nothing arrives twice.
  var input = null, shownText = '', field = null;
  function canvasScale() {
    var c = Module.canvas;
    return c && c.width ? c.clientWidth / c.width : 1;
  }
  function codePoints(text) { return Array.from(text); }
  function typed() {
    var now = input.value;
    if (now === shownText) return;
    var a = codePoints(shownText), b = codePoints(now), same = 0;
    while (same < a.length && same < b.length && a[same] === b[same]) same++;
    shownText = now;
    Module.ccall('tilewise_typed', null, ['number', 'string'], [a.length - same, b.slice(same).join('')]);
    wake();
  }
  // The game's field above the keyboard: when the keyboard covers it, the canvas moves up by as much.
  function keepInView() {
    var c = Module.canvas;
    if (!c) return;
    var shift = 0;
    if (field && window.visualViewport) {
      var scale = canvasScale(), box = c.getBoundingClientRect();
      var bottom = box.top - currentShift + (field.y + field.height) * scale + 8;
      var visible = window.visualViewport.height + window.visualViewport.offsetTop;
      shift = Math.max(0, bottom - visible);
    }
    if (shift !== currentShift) {
      currentShift = shift;
      c.style.transform = shift ? 'translateY(' + (-shift) + 'px)' : '';
    }
  }
  var currentShift = 0;
  Module.tilewiseShift = function () { return currentShift; };
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', keepInView);
    window.visualViewport.addEventListener('scroll', keepInView);
  }
  function place() {
    var c = Module.canvas, scale = canvasScale(), box = c.getBoundingClientRect();
    input.style.left = (box.left + field.x * scale) + 'px';
    input.style.top = (box.top + field.y * scale) + 'px';
    input.style.width = Math.max(1, field.width * scale) + 'px';
    input.style.height = Math.max(1, field.height * scale) + 'px';
  }
  Module.tilewiseTextField = function (focused, text, x, y, w, h) {
    input = input || document.getElementById('text');
    if (!input) return;
    if (!focused) {
      field = null;
      if (document.activeElement === input) {
        input.blur();
        if (Module.canvas) Module.canvas.focus();
      }
      keepInView();
      return;
    }
    field = { x: x, y: y, width: w, height: h };
    // The game's text is the truth: the field takes it when the game changed it (a limit, a fresh form).
    if (text !== shownText && !composing) {
      input.value = text;
      shownText = text;
    }
    place();
    if (document.activeElement !== input) input.focus({ preventScroll: true });
    keepInView();
  };
  var composing = false;
  function hookInput() {
    input = document.getElementById('text');
    if (!input) return;
    input.addEventListener('compositionstart', function () { composing = true; });
    input.addEventListener('compositionend', function () { composing = false; typed(); });
    input.addEventListener('input', typed);
    ['keydown', 'keypress', 'keyup'].forEach(function (type) {
      input.addEventListener(type, function (e) {
        e.stopPropagation();  // not to SDL
        if (type !== 'keydown' || e.isComposing) return;
        if (e.key === 'Enter') {
          e.preventDefault();
          Module._tilewise_submitted();
          wake();
        } else if (e.key === 'Escape') {
          e.preventDefault();
          Module._tilewise_back();
          wake();
        }
      });
    });
    // The player closed the keyboard or tapped elsewhere: the game's field lets go too, as a tap beside it.
    input.addEventListener('blur', function () {
      if (field) {
        Module._tilewise_field_left();
        wake();
      }
    });
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', hookInput);
  else hookInput();

  // The browser test's hook: one automation request line in, its answer out (the page was opened with
  // ?automation).
  Module.automate = function (line) {
    return JSON.parse(Module.ccall('tilewise_automate', 'string', ['string'], [line]));
  };
})();
