// Runs inside yomika.js before the game starts: the saved data's copy in the browser's
// IndexedDB, the unlocking of sound at the first touch, and the word to the page once the game
// has started.

// --- The saved data -----------------------------------------------------------------------
// The game writes its stores into /data in memory. Before it starts, the files kept in
// IndexedDB are put there; after every write a store commits (and when the page is left),
// the files that changed go back in one IndexedDB transaction, so the copy there is always a
// whole one: all of a commit or none of it. A transaction the browser refuses (its storage is
// full, or it is closing) leaves the copy as it was; the files stay waiting and go with the
// next commit or a retry a few seconds on, as a full disk's writes do. Emscripten's own IDBFS
// is not used: its version here never answers a sync the browser refused, which would leave
// every later save waiting for ever.
Module['yomikaSaves'] = (function () {
  var FOLDER = '/data';
  var DATABASE = 'yomika';
  var OBJECTS = 'files';
  var RETRY_MS = 5000;
  var db = null;
  var copies = {};  // what IndexedDB holds, by file name
  var busy = false;
  var again = false;
  var failing = false;
  var retry = null;
  var asked = 0;
  var stored = 0;
  var waiters = [];

  function same(a, b) {
    if (!a || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function describe(error) {
    if (!error) return 'no reason given';
    return (error.name ? error.name + ': ' : '') + (error.message || String(error));
  }

  function files() {
    return FS.readdir(FOLDER).filter(function (name) {
      return name !== '.' && name !== '..' && FS.isFile(FS.stat(FOLDER + '/' + name).mode);
    });
  }

  function settle() {
    waiters = waiters.filter(function (w) {
      if (db && stored < w.until && !failing) return true;
      w.resolve(!!db && stored >= w.until);
      return false;
    });
  }

  function finish(ok, upto, error) {
    busy = false;
    if (ok) {
      stored = Math.max(stored, upto);
      if (failing) console.info('yomika: the saved game is kept in the browser again');
      failing = false;
    } else {
      if (!failing)
        console.warn('yomika: the browser refused to keep the saved game (' + describe(error) +
                     '); it stays in memory and is tried again');
      failing = true;
      if (!retry) retry = setTimeout(function () { retry = null; copyOut(); }, RETRY_MS);
    }
    settle();
    if (again) {
      again = false;
      copyOut();
    }
  }

  function copyOut() {
    if (!db) return;
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    var upto = asked;
    var changed = [];
    var present = files();
    present.forEach(function (name) {
      var bytes = FS.readFile(FOLDER + '/' + name);
      if (!same(copies[name], bytes))
        changed.push({name: name, bytes: bytes, mode: FS.stat(FOLDER + '/' + name).mode});
    });
    var gone = Object.keys(copies).filter(function (name) { return present.indexOf(name) < 0; });
    if (!changed.length && !gone.length) return finish(true, upto);
    var settled = false;
    function end(ok, error) {
      if (settled) return;
      settled = true;
      finish(ok, upto, error);
    }
    var transaction;
    try {
      transaction = db.transaction(OBJECTS, 'readwrite');
      var objects = transaction.objectStore(OBJECTS);
      changed.forEach(function (file) {
        objects.put({data: file.bytes, mode: file.mode}, file.name);
      });
      gone.forEach(function (name) { objects.delete(name); });
      // Committed now, not when this task ends: the browser keeps it even if the page's
      // process dies the next moment.
      if (transaction.commit) transaction.commit();
    } catch (error) {
      try { if (transaction) transaction.abort(); } catch (ignored) {}
      return end(false, error);
    }
    transaction.oncomplete = function () {
      changed.forEach(function (file) { copies[file.name] = file.bytes; });
      gone.forEach(function (name) { delete copies[name]; });
      end(true);
    };
    transaction.onabort = function () { end(false, transaction.error); };
    transaction.onerror = function (event) {
      event.preventDefault();
      end(false, transaction.error || (event.target && event.target.error));
    };
  }

  function load(done) {
    FS.mkdir(FOLDER);
    function memoryOnly(error) {
      db = null;
      console.warn('yomika: the saved game cannot be kept in this browser (' + describe(error) +
                   '); it lives in memory until the page closes');
      done();
    }
    var request;
    try {
      request = indexedDB.open(DATABASE, 1);
    } catch (error) {
      return memoryOnly(error);
    }
    request.onupgradeneeded = function () { request.result.createObjectStore(OBJECTS); };
    request.onerror = function (event) { event.preventDefault(); memoryOnly(request.error); };
    request.onblocked = function () { memoryOnly(new Error('another page holds an old version')); };
    request.onsuccess = function () {
      var opened = request.result;
      var found = {};
      var transaction = opened.transaction(OBJECTS, 'readonly');
      var cursor = transaction.objectStore(OBJECTS).openCursor();
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (!at) return;
        found[at.key] = at.value;
        at.continue();
      };
      transaction.oncomplete = function () {
        Object.keys(found).forEach(function (name) {
          var path = FOLDER + '/' + name;
          FS.writeFile(path, found[name].data);
          if (found[name].mode) FS.chmod(path, found[name].mode & 4095);
          copies[name] = found[name].data;
        });
        db = opened;
        done();
      };
      transaction.onerror = function (event) { event.preventDefault(); memoryOnly(transaction.error); };
    };
  }

  return {
    load: load,
    // A store has committed: copy the folder out.
    store: function () {
      ++asked;
      copyOut();
    },
    // Settles with true once everything committed so far is in IndexedDB; with false when it
    // cannot be (no IndexedDB, or the browser refuses it for now).
    kept: function () {
      return new Promise(function (resolve) {
        waiters.push({until: asked, resolve: resolve});
        if (!busy) copyOut();
        settle();
      });
    },
    failing: function () { return failing; },
  };
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('yomika-saves');
  Module['yomikaSaves'].load(function () { removeRunDependency('yomika-saves'); });
});

// --- Sound ---------------------------------------------------------------------------------
// Browsers let a page's sound start only after a touch, click or key. SDL makes its audio
// context when the game opens sound; the first such gesture resumes it, and the music the game
// had started plays from then on.
(function () {
  function unlock() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (name) {
    document.addEventListener(name, unlock, true);
  });
})();

// --- Starting -----------------------------------------------------------------------------
// The game says how its start went; the page (page.js) settles window.yomika.ready with it.
Module['yomikaStarted'] = function (started, harness, message) {
  if (Module['onGameStart']) Module['onGameStart'](started, harness, message);
};
