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

  // The game's view: 540 x 960 points unless the address says otherwise (window=WxH).
  var view = {width: 540, height: 960};
  var asked = /[?&]window=(\d+)x(\d+)/.exec(window.location.search);
  if (asked) view = {width: +asked[1], height: +asked[2]};

  // As large as fits with the view's proportions, centred; the rest stays black.
  function letterbox() {
    var w = window.innerWidth, h = window.innerHeight;
    var scale = Math.min(w / view.width, h / view.height);
    var cw = Math.max(1, Math.floor(view.width * scale));
    var ch = Math.max(1, Math.floor(view.height * scale));
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.floor((w - cw) / 2) + 'px';
    canvas.style.top = Math.floor((h - ch) / 2) + 'px';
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
  function progress() {
    var total = 0, got = 0, known = true;
    [PROGRAM, RESOURCES].forEach(function (name) {
      if (!sizes[name]) known = false;
      total += sizes[name] || 0;
      got += received[name] || 0;
    });
    var value = known && total > 0 ? Math.min(100, Math.floor(got * 100 / total)) : 0;
    fill.style.width = value + '%';
    percent.textContent = value + ' %';
    loading.setAttribute('aria-valuenow', String(value));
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

  Promise.all([fetchWithProgress(PROGRAM), fetchWithProgress(RESOURCES)]).then(function (files) {
    window.Module = {
      canvas: canvas,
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
