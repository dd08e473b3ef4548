// The files a new player's first sitting does not need come while the game runs, in one file,
// yomika-later.data, with yomika-later.json saying where each lies. Until they are in, a touch
// (or key) on the game waits: the loading bar shows how far they are, and the game takes
// touches again once every file is in place. A failed fetch is tried again a few seconds on.
window.yomikaLater = (function () {
  'use strict';
  var INDEX = 'yomika-later.json';
  var DATA = 'yomika-later.data';
  var RETRY_MS = 3000;
  var FOLDER = '/resources/';
  var INPUT = ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'mousedown', 'mouseup',
               'mousemove', 'keydown', 'keyup'];

  var fetched = null;
  var placed = false;
  var received = 0;
  var total = 0;
  var watchers = [];
  var waiting = false;

  function tell() {
    watchers.forEach(function (watch) { watch(received, total, placed); });
  }

  function once() {
    return fetch(INDEX).then(function (response) {
      if (!response.ok) throw new Error(INDEX + ': ' + response.status);
      return response.json();
    }).then(function (index) {
      total = index.size;
      return fetch(DATA).then(function (response) {
        if (!response.ok) throw new Error(DATA + ': ' + response.status);
        var bytes = new Uint8Array(index.size);
        received = 0;
        if (!response.body || !response.body.getReader) {
          return response.arrayBuffer().then(function (buffer) {
            bytes.set(new Uint8Array(buffer));
            received = buffer.byteLength;
            tell();
            return {index: index, bytes: bytes};
          });
        }
        var reader = response.body.getReader();
        function next() {
          return reader.read().then(function (step) {
            if (step.done) {
              if (received !== index.size) throw new Error(DATA + ' ended early');
              return {index: index, bytes: bytes};
            }
            bytes.set(step.value, received);
            received += step.value.length;
            tell();
            return next();
          });
        }
        return next();
      });
    });
  }

  // The later files' bytes, fetched once (and again after a failure, until they come).
  function fetchAll() {
    if (!fetched) {
      fetched = new Promise(function (resolve) {
        function attempt() {
          once().then(resolve, function (error) {
            console.warn('yomika: the rest of the game did not come (' + error.message +
                         '); trying again');
            setTimeout(attempt, RETRY_MS);
          });
        }
        attempt();
      });
    }
    return fetched;
  }

  // Writes the later files into the game's resource folder; resolves once they are all there.
  function place(module) {
    return fetchAll().then(function (got) {
      if (placed) return;
      Object.keys(got.index.files).forEach(function (name) {
        var at = got.index.files[name];
        var path = FOLDER + name;
        var folder = path.slice(0, path.lastIndexOf('/'));
        module.FS.mkdirTree(folder);
        module.FS.writeFile(path, got.bytes.subarray(at[0], at[0] + at[1]));
      });
      placed = true;
      waiting = false;
      tell();
    });
  }

  // Until the later files are in place, input on the game is held back, and the first one
  // held shows the bar.
  function holdInput(canvas) {
    INPUT.forEach(function (type) {
      window.addEventListener(type, function (event) {
        if (placed) return;
        if (type.indexOf('key') !== 0 && event.target !== canvas) return;
        event.stopImmediatePropagation();
        event.preventDefault();
        if (!waiting && (type === 'touchstart' || type === 'mousedown' || type === 'keydown')) {
          waiting = true;
          tell();
        }
      }, {capture: true, passive: false});
    });
  }

  return {
    fetchAll: fetchAll,
    place: place,
    holdInput: holdInput,
    // watch(received, total, placed) after every step, and whether a player is waiting.
    watch: function (watcher) { watchers.push(watcher); },
    waiting: function () { return waiting; },
    placed: function () { return placed; },
  };
})();
