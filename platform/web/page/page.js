// The page around the game: checks the browser can run it, fetches the program and the
// resources with a loading bar, keeps the canvas at the game's proportions in the middle of
// the window (letterboxed), and says plainly what went wrong when something does.
(function () {
  'use strict';
  var PROGRAM = 'yomika.wasm';
  var RESOURCES = 'yomika.data';
  var SCRIPT = 'yomika.js';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var percent = document.getElementById('percent');
  var message = document.getElementById('message');

  // --- window.yomika, for scripts (tests, tools) --------------------------------------------
  // ready: settles once the game has launched; rejects when it cannot run or start.
  // command(line): one script line, as the headless harness takes it; resolves with what the
  //   harness prints for it (a JSON line for a dump, '' for the rest), rejects with the error
  //   (error.ended once the game has ended). Without ?harness=1 only dumps are open.
  // kept(): resolves with true once everything saved so far is in the browser's storage.
  var settleReady;
  var api = {
    harness: false,
    ready: new Promise(function (resolve, reject) { settleReady = {resolve: resolve, reject: reject}; }),
    command: function (line) {
      return api.ready.then(function () {
        var answer = window.Module.ccall('yomika_web_command', 'string', ['string'], [String(line)]);
        var newline = answer.indexOf('\n');
        var status = answer.slice(0, newline);
        var text = answer.slice(newline + 1).replace(/\n$/, '');
        if (status === 'ok') return text;
        var error = new Error(text);
        error.ended = status === 'ended';
        throw error;
      });
    },
    kept: function () {
      return api.ready.then(function () { return window.Module.yomikaSaves.kept(); });
    },
  };
  // A page that never starts leaves no unhandled rejection behind.
  api.ready.catch(function () {});
  window.yomika = api;

  function show(japanese, english) {
    loading.hidden = true;
    canvas.style.visibility = 'hidden';
    message.hidden = false;
    message.textContent = '';
    [japanese, english].forEach(function (text) {
      var line = document.createElement('p');
      line.textContent = text;
      message.appendChild(line);
    });
    document.body.setAttribute('data-state', 'failed');
    settleReady.reject(new Error(english));
  }

  // The part of the window clear of a phone's notch and rounded corners (the safe area, from
  // the browser's env(safe-area-inset-*)); the whole window elsewhere.
  var insets = document.createElement('div');
  insets.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
    'env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(insets);
  function safeArea() {
    var style = window.getComputedStyle(insets);
    var top = parseFloat(style.paddingTop) || 0, right = parseFloat(style.paddingRight) || 0;
    var bottom = parseFloat(style.paddingBottom) || 0, left = parseFloat(style.paddingLeft) || 0;
    return {left: left, top: top, width: Math.max(1, window.innerWidth - left - right),
            height: Math.max(1, window.innerHeight - top - bottom)};
  }

  // The game's view in points: what the address says (window=WxH); on an upright screen 540
  // wide and as tall as the screen's safe area is for its width, within the shapes the game is
  // drawn for (3:4 to 9:21), so that on a phone the game fills the screen; else 540 x 960, as
  // the desktop's window.
  var view = {width: 540, height: 960};
  var asked = /[?&]window=(\d+)x(\d+)/.exec(window.location.search);
  var area = safeArea();
  if (asked) {
    view = {width: +asked[1], height: +asked[2]};
  } else if (area.height > area.width) {
    var tallness = Math.min(21 / 9, Math.max(4 / 3, area.height / area.width));
    view = {width: 540, height: Math.round(540 * tallness)};
  }

  // As large as fits in the safe area with the view's proportions, centred; the rest stays
  // black.
  function letterbox() {
    var area = safeArea();
    var scale = Math.min(area.width / view.width, area.height / view.height);
    var cw = Math.max(1, Math.floor(view.width * scale));
    var ch = Math.max(1, Math.floor(view.height * scale));
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.floor(area.left + (area.width - cw) / 2) + 'px';
    canvas.style.top = Math.floor(area.top + (area.height - ch) / 2) + 'px';
  }
  window.addEventListener('resize', letterbox);
  letterbox();
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    show('このブラウザは WebAssembly に対応していないため、ヨミカを遊べません。',
         'This browser has no WebAssembly, so ヨミカ cannot run here.');
    return;
  }
  var probe = document.createElement('canvas');
  var gl = null;
  try { gl = probe.getContext('webgl') || probe.getContext('experimental-webgl'); } catch (e) {}
  if (!gl) {
    show('このブラウザでは WebGL が使えないため、ヨミカを表示できません。設定でハードウェアアクセラレーションを有効にしてください。',
         'WebGL is not available in this browser, so ヨミカ cannot be shown. Turn on hardware acceleration, or try another browser.');
    return;
  }
  var lose = gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();

  // Both files are fetched together; the bar shows their bytes as they come.
  var sizes = {}, received = {};
  function bar(value) {
    fill.style.width = value + '%';
    percent.textContent = value + ' %';
    loading.setAttribute('aria-valuenow', String(value));
  }
  // Whether the game starts only once the rest of it has come too (then the bar counts it).
  var startsWithEverything = false;
  var laterGot = 0, laterTotal = 0;
  function progress() {
    var total = 0, got = 0, known = true;
    [PROGRAM, RESOURCES].forEach(function (name) {
      if (!sizes[name]) known = false;
      total += sizes[name] || 0;
      got += received[name] || 0;
    });
    if (startsWithEverything) {
      if (!laterTotal) known = false;
      total += laterTotal;
      got += laterGot;
    }
    bar(known && total > 0 ? Math.min(100, Math.floor(got * 100 / total)) : 0);
  }

  // The rest of the game comes while it runs; a player who touches it before then waits with
  // the bar (later.js).
  var later = window.yomikaLater;
  later.holdInput(canvas);
  later.watch(function (got, total, placed) {
    laterGot = got;
    laterTotal = total;
    if (startsWithEverything && !placed) progress();
    if (placed) {
      if (document.body.getAttribute('data-state') === 'running') loading.hidden = true;
      document.body.setAttribute('data-later', 'placed');
      return;
    }
    if (later.waiting() && document.body.getAttribute('data-state') === 'running') {
      loading.hidden = false;
      bar(total > 0 ? Math.min(99, Math.floor(got * 100 / total)) : 0);
    }
  });

  // Whether this browser holds a saved game (in the saves' own IndexedDB database, which
  // pre.js keeps); one who has played before comes back to a room that may need any file.
  function savedGame() {
    return new Promise(function (resolve) {
      var request;
      try {
        request = indexedDB.open('yomika');
      } catch (error) {
        return resolve(false);
      }
      request.onupgradeneeded = function () {  // none yet: leave it to pre.js to make
        request.transaction.abort();
      };
      request.onerror = function (event) { event.preventDefault(); resolve(false); };
      request.onsuccess = function () {
        var db = request.result;
        try {
          var count = db.transaction('files', 'readonly').objectStore('files').count();
          count.onsuccess = function () { db.close(); resolve(count.result > 0); };
          count.onerror = function () { db.close(); resolve(false); };
        } catch (error) {
          db.close();
          resolve(false);
        }
      };
    });
  }

  function fetchWithProgress(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      sizes[name] = +response.headers.get('Content-Length') || 0;
      received[name] = 0;
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          received[name] = sizes[name] = buffer.byteLength;
          progress();
          return buffer;
        });
      }
      var reader = response.body.getReader();
      var parts = [];
      function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var whole = new Uint8Array(received[name]);
            var at = 0;
            parts.forEach(function (part) { whole.set(part, at); at += part.length; });
            if (!sizes[name]) sizes[name] = whole.length;
            progress();
            return whole.buffer;
          }
          parts.push(step.value);
          received[name] += step.value.length;
          progress();
          return next();
        });
      }
      return next();
    });
  }

  function failedToLoad(error) {
    show('ヨミカのデータを読み込めませんでした (' + error.message + ')。ページを再読み込みしてください。',
         'ヨミカ could not be loaded (' + error.message + '). Reload the page to try again.');
  }

  // A new version of the site that installed since the last launch takes over first.
  // Under the harness (?harness=1) a script may take the game anywhere at once, so it too
  // starts with every file.
  var scripted = /[?&]harness=1(&|$)/.test(window.location.search);
  window.yomikaOffline.launch().then(savedGame).then(function (saved) {
    saved = saved || scripted;
    startsWithEverything = saved;
    var wanted = [fetchWithProgress(PROGRAM), fetchWithProgress(RESOURCES)];
    // One who has played before waits for everything: their room may be any room.
    if (saved) wanted.push(later.fetchAll());
    return Promise.all(wanted).then(function (files) { return {files: files, saved: saved}; });
  }).then(function (got) {
    var files = got.files;
    window.Module = {
      canvas: canvas,
      yomikaQuery: asked ? null : window.location.search.replace(/^\?/, '') +
        (window.location.search.length > 1 ? '&' : '') + 'window=' + view.width + 'x' + view.height,
      preRun: [function () {
        if (!got.saved) return;
        window.Module.addRunDependency('yomika-later');
        later.place(window.Module).then(function () {
          window.Module.removeRunDependency('yomika-later');
        });
      }],
      wasmBinary: files[0],
      // The packed resources were fetched above; the loader takes them from here.
      getPreloadedPackage: function (name) { return name.indexOf(RESOURCES) >= 0 ? files[1] : null; },
      locateFile: function (path) { return path; },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onGameStart: function (started, harness, why) {
        loading.hidden = true;
        api.harness = !!harness;
        if (started) {
          document.body.setAttribute('data-state', 'running');
          settleReady.resolve();
          later.place(window.Module).then(function () { return window.yomikaOffline.keep(); });
        } else {
          show('ヨミカを始められませんでした (' + why + ')。', 'ヨミカ could not start (' + why + ').');
        }
      },
      onAbort: function (what) {
        show('ヨミカが止まりました。ページを再読み込みしてください。', 'ヨミカ stopped (' + what + '). Reload the page.');
      },
    };
    var script = document.createElement('script');
    script.src = SCRIPT;
    script.onerror = function () { failedToLoad(new Error(SCRIPT + ' is missing')); };
    document.body.appendChild(script);
  }, failedToLoad);

  // Leaving the page (closing the tab, going elsewhere) saves everything, as the trip to the
  // background does; the game copies what it saved to the browser's storage at once.
  window.addEventListener('pagehide', function () {
    var module = window.Module;
    if (!module || !module._yomika_web_page_left) return;
    module._yomika_web_page_left();
    if (module.yomikaSaves) module.yomikaSaves.store();
  });
})();
