'use strict';
// Debian's chromium, driven through playwright-core (no browser of its own is downloaded),
// and a small static server for build/web/site on 127.0.0.1: what the browser tests and the
// harness bridge share.
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {chromium} = require('playwright-core');

// These machines reach no network beyond the package registries; without these Chromium
// keeps dialling out. Software WebGL through SwiftShader, as there is no GPU.
const CHROMIUM_FLAGS = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
];

// $YOMIKA_CHROMIUM, or the first of the usual names on PATH.
function findChromium() {
  if (process.env.YOMIKA_CHROMIUM) return process.env.YOMIKA_CHROMIUM;
  const names = ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  }
  throw new Error('no chromium on PATH; install Debian\'s chromium or set YOMIKA_CHROMIUM');
}

// A browser with a profile of its own (`profile`, made fresh when not given), as a player's
// would be: what the page keeps in IndexedDB stays in that folder.
// `gestureForSound`: sound waits for a touch, click or key, as on a player's browser
// (Playwright otherwise lets pages play sound at once).
async function launch({profile, args = [], viewport = {width: 540, height: 960}, hasTouch = false,
                       timezoneId = 'UTC', gestureForSound = false} = {}) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'yomika-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(),
    headless: true,
    args: CHROMIUM_FLAGS.concat(gestureForSound ? ['--autoplay-policy=user-gesture-required'] : [], args),
    ignoreDefaultArgs: gestureForSound ? ['--autoplay-policy=no-user-gesture-required'] : [],
    // Playwright passes --no-sandbox itself when the sandbox is off; only root needs that.
    chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
    viewport,
    hasTouch,
    timezoneId,
  });
  return {context, userDataDir, fresh: !profile};
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
};

// Serves `site` on 127.0.0.1 at a free port; `hidden` names files answered with 404.
function serve(site, {hidden = []} = {}) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.resolve(root, name);
    if (!file.startsWith(root + path.sep) || hidden.includes(name)) {
      response.writeHead(404).end('not found');
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404).end('not found');
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`, port: server.address().port,
               close: () => new Promise((done) => server.close(done))});
    });
  });
}

// A page's saved data belongs to its origin (scheme, host and port), and the server's port is
// a new one each time: the browser is told to reach this one fixed name at the server, so a
// profile's saved game is found again by the next launch, whatever the port.
const SITE_ORIGIN = 'http://yomika.test';
function siteArgs(server) {
  return [`--host-resolver-rules=MAP yomika.test:80 127.0.0.1:${server.port}`];
}

module.exports = {CHROMIUM_FLAGS, findChromium, launch, serve, siteArgs, SITE_ORIGIN};
