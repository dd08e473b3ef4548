'use strict';
// The site on a phone, in Debian's chromium emulating two (390 x 844 at 3x and 360 x 800 at
// 2.75x, touch, a phone's user agent), served as a static server serves it (gzip, ETag):
//   - what comes before the first frame, and the game fills the screen at the phone's shape;
//   - a touch on a button works, and a touch before the rest of the game has come waits with
//     the loading bar;
//   - the site is installable, and offline it reloads into the same saved game;
//   - a second version of the site takes over at the next launch, and the saved level stays.
// usage: node phone_test.js SITE_FOLDER
// Nothing here times the game: every wait is for a state, with a generous deadline.
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const {chromium} = require('playwright-core');
const {CHROMIUM_FLAGS, findChromium} = require('./browser');

const PHONES = [
  {name: '390x844@3', viewport: {width: 390, height: 844}, deviceScaleFactor: 3},
  {name: '360x800@2.75', viewport: {width: 360, height: 800}, deviceScaleFactor: 2.75},
];
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 ' +
                    '(KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36';
const FIRST_FRAME_BUDGET = 3 * 1000 * 1000;
const LONG = 180000;  // the longest any one wait may take (a slow, shared machine)
// 2026-11-01 10:00 UTC.
const CLOCK = 1793527200;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};
// What a static server compresses: text, the program and the packs, not pictures.
const COMPRESSED = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.data']);

// Serves `server.root` (which may change between launches) on 127.0.0.1, gzip where the browser
// takes it, with an ETag so an unchanged file is answered "not modified". `server.hold(name)`
// keeps that file's answers back until `server.release(name)`.
function serve() {
  const held = new Map();
  const cache = new Map();
  const server = {root: null, hold: (name) => held.set(name, []), release: null};
  server.release = (name) => {
    const waiting = held.get(name) || [];
    held.delete(name);
    waiting.forEach((answer) => answer());
  };
  const http_ = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    const root = path.resolve(server.root);
    const file = path.resolve(root, name);
    let bytes = null;
    try {
      if (file.startsWith(root + path.sep)) bytes = fs.readFileSync(file);
    } catch (e) { /* missing */ }
    const answer = () => {
      if (!bytes) {
        response.writeHead(404).end('not found');
        return;
      }
      const tag = '"' + crypto.createHash('sha1').update(bytes).digest('hex') + '"';
      const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache', 'ETag': tag};
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      let body = bytes;
      if (COMPRESSED.has(path.extname(file)) &&
          /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        const key = tag;
        if (!cache.has(key)) cache.set(key, zlib.gzipSync(bytes, {level: 6}));
        body = cache.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(body);
    };
    if (held.has(name)) held.get(name).push(answer);
    else answer();
  });
  return new Promise((resolve) => {
    http_.listen(0, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${http_.address().port}/`;
      server.close = () => new Promise((done) => { http_.closeAllConnections(); http_.close(done); });
      resolve(server);
    });
  });
}

async function phone(profile, device) {
  return chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: CHROMIUM_FLAGS,
    chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
    viewport: device.viewport,
    screen: device.viewport,
    deviceScaleFactor: device.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    userAgent: PHONE_AGENT,
    timezoneId: 'UTC',
  });
}

const failures = [];
function check(condition, message) {
  if (!condition) {
    failures.push(message);
    console.log('FAILED: ' + message);
  }
  return condition;
}

// Opens the site in `context`'s page; resolves once the game has started, with the bytes the
// page had received by then (over the wire, compressed as sent).
async function open(context, url) {
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (error) => check(false, `page error: ${error}`));
  // The engine names every file it could not load or decode, in one line each.
  page.on('console', (message) => {
    const text = message.text();
    if (/yomika (warning|error)/.test(text)) console.log(`console: ${text}`);
    if (/yomika (warning|error).*(picture|font|sound|music|particle|not found|decode)/i.test(text))
      check(false, `the game could not load a file: ${text}`);
  });
  const session = await context.newCDPSession(page);
  await session.send('Network.enable');
  const transfers = new Map();
  session.on('Network.loadingFinished', (event) => transfers.set(event.requestId, event));
  const urls = new Map();
  session.on('Network.responseReceived', (event) => urls.set(event.requestId, event.response.url));
  await page.goto(url, {timeout: LONG});
  await page.waitForFunction(() => window.yomika && window.yomika.ready, null, {timeout: LONG});
  const started = await page.evaluate(() => window.yomika.ready.then(() => true, (e) => e.message));
  const received = {};
  for (const [id, event] of transfers) received[urls.get(id) || id] = event.encodedDataLength;
  return {page, session, started, received};
}

async function command(page, line) {
  return page.evaluate((l) => window.yomika.command(l), line);
}

async function state(page) {
  return JSON.parse(await command(page, 'dump state')).state;
}

function findNode(node, wanted) {
  if (wanted(node)) return node;
  for (const child of node.children || []) {
    const found = findNode(child, wanted);
    if (found) return found;
  }
  return null;
}

// Frames on the game's clock until `wanted(scene)` holds; the scene then.
async function runUntil(page, wanted, seconds, why) {
  for (let t = 0; t <= seconds; t += 0.5) {
    const scene = JSON.parse(await command(page, 'dump scene')).scene;
    if (wanted(scene)) return scene;
    await command(page, 'run 0.5');
  }
  throw new Error(`${why}: not there after ${seconds} s of the game's time`);
}

// Where a node of the scene is on the page, in CSS pixels (the scene's fractions are of the
// canvas, from its bottom left).
async function onPage(page, node) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return {x: box.left + node.x * box.width, y: box.top + (1 - node.y) * box.height};
}

const tutorialPage = (scene) => findNode(scene, (n) => n.class.startsWith('MenuGame4Sub1Layer'));
const forward = (scene) => {
  const layer = tutorialPage(scene);
  return layer && findNode(layer, (n) => n.picture === 'button_goforward.png' && n.visible);
};

async function installable(session) {
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  return installabilityErrors;
}

async function until(what, seconds, why) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const got = await what();
    if (got) return got;
    if (Date.now() > end) throw new Error(`${why}: not within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

// The site again with one change, and its service worker made anew: a second version.
function secondVersion(site, folder) {
  fs.cpSync(site, folder, {recursive: true});
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(
      '<head>', '<head>\n<meta name="yomika-site-version" content="second">'));
  const source = path.resolve(__dirname, '..', '..', 'platform', 'web');
  execFileSync('python3', ['-B', path.join(source, 'offline_files.py'), '--site', folder,
                           '--template', path.join(source, 'page', 'service-worker.js')]);
}

async function onePhone(site, device, work) {
  console.log(`-- ${device.name}`);
  const server = await serve();
  server.root = site;
  let context = await phone(path.join(work, `${device.name}-new-player`), device);
  try {
    // A new player, on the real clock: the first frame, the game filling the screen, a touch
    // held while the rest of the game has not come, then a real one on a button.
    server.hold('yomika-later.data');
    let {page, session, started, received} = await open(context, server.url);
    check(started === true, `${device.name}: the game started (${started})`);
    const before = Object.entries(received).filter(([url]) => !/yomika-later/.test(url));
    const bytes = before.reduce((sum, [, n]) => sum + n, 0);
    console.log(`${device.name}: ${bytes} bytes before the first frame:`);
    for (const [url, n] of before) console.log(`  ${n} ${url.replace(server.url, '')}`);
    check(bytes <= FIRST_FRAME_BUDGET, `${device.name}: ${bytes} bytes before the first frame`);

    const fit = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {width: r.width, height: r.height, innerWidth: window.innerWidth,
              innerHeight: window.innerHeight};
    });
    check(Math.abs(fit.width - fit.innerWidth) <= 1 && Math.abs(fit.height - fit.innerHeight) <= 2,
          `${device.name}: the game fills the screen: ${JSON.stringify(fit)}`);

    const scene = () => page.evaluate(() => window.yomika.command('dump scene'))
        .then((line) => JSON.parse(line).scene);
    let shown = await until(async () => {
      const now = await scene();
      return forward(now) ? now : null;
    }, 240, 'the first tutorial page');
    await page.screenshot({path: path.join(work, `${device.name}-tutorial.png`)});
    let at = await onPage(page, forward(shown));
    await page.touchscreen.tap(at.x, at.y);
    await until(() => page.evaluate(() => !document.getElementById('loading').hidden), 30,
                'the bar over a touch that waits');
    check(tutorialPage(await scene()), `${device.name}: the held touch did not reach the game`);
    server.release('yomika-later.data');
    await page.waitForFunction(() => document.body.getAttribute('data-later') === 'placed', null,
                               {timeout: LONG});
    check(await page.evaluate(() => document.getElementById('loading').hidden),
          `${device.name}: the bar goes once the rest has come`);
    // Now a touch reaches the button and turns the page.
    shown = await scene();
    const pageBefore = JSON.stringify(tutorialPage(shown));
    at = await onPage(page, forward(shown));
    await page.touchscreen.tap(at.x, at.y);
    await until(async () => JSON.stringify(tutorialPage(await scene())) !== pageBefore, 60,
                'the page after a touch on its button');
    console.log(`${device.name}: a touch on the tutorial's button turned its page`);
    await context.close();

    // A player under the harness (the game's clock and saves in the script's hands).
    const profile = path.join(work, device.name);
    context = await phone(profile, device);
    const query = `index.html?harness=1&clock=${CLOCK}`;
    ({page, session, started} = await open(context, server.url + query));
    check(started === true, `${device.name}: the game started under the harness (${started})`);

    // A level to find again, saved into the browser's storage, once the opening is over (a
    // game left in its opening starts anew).
    await runUntil(page, (s) => forward(s), 120, 'the first tutorial page under the harness');
    await command(page, 'set level 5');
    await command(page, 'run 1');
    check(await page.evaluate(() => window.yomika.kept()), `${device.name}: the save was kept`);
    check((await state(page)).level === 5, `${device.name}: level 5 was set`);

    // Installable, once the worker keeps the site.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({timeout: LONG});
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                               {timeout: LONG});
    const errors = await until(async () => {
      const e = await installable(session);
      return e.length === 0 ? e : null;
    }, 60, 'no installability errors').catch(async () => installable(session));
    check(errors.length === 0, `${device.name}: installability errors: ${JSON.stringify(errors)}`);
    const {url: manifestUrl} = await session.send('Page.getAppManifest');
    check(/manifest\.webmanifest$/.test(manifestUrl || ''), `${device.name}: the manifest is found`);
    await page.evaluate(() => window.yomika.ready);

    // Offline: the same saved game.
    await context.setOffline(true);
    await page.reload({timeout: LONG});
    await page.waitForFunction(() => window.yomika && window.yomika.ready, null, {timeout: LONG});
    const offline = await page.evaluate(() => window.yomika.ready.then(() => true, (e) => e.message));
    check(offline === true, `${device.name}: offline, the game started (${offline})`);
    if (offline === true) {
      check((await state(page)).level === 5, `${device.name}: offline, the saved level is there`);
      console.log(`${device.name}: offline, the page reloaded into the saved game`);
    }
    await context.setOffline(false);

    // A second version of the site: it installs while this one plays, and takes over at the
    // next launch; the saved level stays.
    const second = path.join(work, `${device.name}-second`);
    secondVersion(site, second);
    server.root = second;
    await page.reload({timeout: LONG});
    await page.evaluate(() => window.yomika.ready);
    const waiting = await until(() => page.evaluate(() => navigator.serviceWorker.getRegistration()
        .then((r) => !!(r && (r.waiting || (r.active && !r.installing && r.active !==
                                             navigator.serviceWorker.controller))))),
                                120, 'the second version installed');
    check(waiting, `${device.name}: the second version installed in the background`);
    check(await page.evaluate(() => !document.querySelector('meta[name=yomika-site-version]')),
          `${device.name}: the running game kept its version`);
    await context.close();

    context = await phone(profile, device);
    ({page, started} = await open(context, server.url + query));
    await page.waitForFunction(() => document.querySelector('meta[name=yomika-site-version]'),
                               null, {timeout: LONG});
    await page.waitForFunction(() => window.yomika && window.yomika.ready, null, {timeout: LONG});
    const again = await page.evaluate(() => window.yomika.ready.then(() => true, (e) => e.message));
    check(again === true, `${device.name}: the second version started (${again})`);
    if (again === true) {
      check((await state(page)).level === 5,
            `${device.name}: the saved level is there in the second version`);
      console.log(`${device.name}: the second version took over at the next launch`);
    }
  } finally {
    await context.close().catch(() => {});
    await server.close();
  }
}

async function main() {
  const site = path.resolve(process.argv[2] || '');
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.log(`no site at ${site} (cmake --preset web && cmake --build --preset web)`);
    process.exit(1);
  }
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'yomika-phone-'));
  try {
    for (const device of PHONES) {
      try {
        await onePhone(site, device, work);
      } catch (error) {
        check(false, `${device.name}: ${error.stack || error}`);
      }
    }
  } finally {
    if (!process.env.YOMIKA_KEEP) fs.rmSync(work, {recursive: true, force: true});
    else console.log(`kept ${work}`);
  }
  console.log(failures.length ? `${failures.length} failed` : 'all passed');
  process.exit(failures.length ? 1 : 0);
}

main();
