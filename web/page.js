// The page around the game: the save in the browser's own storage, one tab on it at a time, the
// first tap, and the save store's notices.
(function () {
  var SAVE = '/save';
  // The game keeps its save and its settings in these files, in the folder below.
  Module.arguments = ['--store', SAVE + '/game.sqlite', '--settings', SAVE + '/settings.json'];

  function setStatus(text) {
    var status = document.getElementById('status');
    if (!status) return;
    status.textContent = text;
    status.style.display = text ? 'flex' : 'none';
  }
  Module.setStatus = function (text) {
    setStatus(text ? 'Loading\u2026' : '');
  };
  Module.printErr = function (text) {
    console.warn(text);
  };

  Module.tenringNotice = function (text) {
    var bar = document.getElementById('notice');
    if (!bar) return;
    bar.querySelector('span').textContent = text;
    bar.style.display = 'block';
    bar.querySelector('button').onclick = function () {
      bar.style.display = 'none';
    };
  };

  // Before the game starts: the save folder lives in IndexedDB and is read from there, and the
  // page asks the browser for the save's lock. A tab that does not get it is a second copy of the
  // game: it plays and saves nothing (the game tells its player).
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(SAVE);
    FS.mount(IDBFS, {}, SAVE);
    var waiting = 2;
    function done() {
      if (--waiting === 0) removeRunDependency('tenring-save');
    }
    addRunDependency('tenring-save');
    FS.syncfs(true, function (err) {
      if (err) Module.tenringNotice('The saved game could not be read from this browser (' + err + ').');
      done();
    });
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('tenring-save', { ifAvailable: true }, function (lock) {
        Module.tenringSaveHeldElsewhere = !lock;
        done();
        // Held for as long as the page is open.
        if (lock) return new Promise(function () {});
      });
    } else {
      Module.tenringSaveHeldElsewhere = false;
      done();
    }
  });

  // The game hands its loop to the browser from deep inside its run (SdlWindow::run), whose
  // objects live on the stack; leaving main gave that stack back. It is taken again here, before
  // anything else runs on it.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    if (Module.tenringKeepStack) stackRestore(Module.tenringKeepStack);
  });

  // After each commit the game asks for a copy of the save folder into IndexedDB; one copy runs at
  // a time, and commits made meanwhile are copied by the next. A commit counts as kept once a copy
  // that began after it has completed: `kept` reaches `asked`.
  var save = (Module.tenringSave = { asked: 0, kept: 0, copying: false, failed: null });
  function copy() {
    save.copying = true;
    var upTo = save.asked;
    FS.syncfs(false, function (err) {
      save.copying = false;
      if (err) {
        save.failed = String(err);
        Module.tenringNotice('Progress could not be saved in this browser (' + err + ').');
      } else {
        save.kept = upTo;
      }
      if (save.asked > save.kept && !err) copy();
    });
  }
  Module.tenringSaveChanged = function () {
    save.asked++;
    if (!save.copying) copy();
  };
  // A settings change makes no commit: what changed is copied as the page is hidden (by the
  // holder of the save alone: a second tab's files are not to reach the storage).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.tenringSaveHeldElsewhere === false)
      Module.tenringSaveChanged();
  });
  // Leaving while a copy is under way: the browser asks the player first.
  window.addEventListener('beforeunload', function (e) {
    if (save.asked > save.kept && !save.failed) {
      e.preventDefault();
      e.returnValue = '';
    }
  });

  // The first tap: full screen and landscape on a phone (the browser allows both only inside a
  // tap). The sound starts at the same tap: the browser's audio waits for one.
  var first = true;
  document.addEventListener(
    'touchstart',
    function () {
      if (!first) return;
      first = false;
      var root = document.documentElement;
      var ask = root.requestFullscreen || root.webkitRequestFullscreen;
      if (!ask) return;
      var asked = ask.call(root, { navigationUI: 'hide' });
      var lock = function () {
        if (screen.orientation && screen.orientation.lock)
          screen.orientation.lock('landscape').catch(function () {});
      };
      if (asked && asked.then) asked.then(lock, function () {});
    },
    { capture: true, passive: true }
  );
})();
