'use strict';
// The page itself in Debian's chromium: what a player sees around the game, and what it says
// when something is missing.
//
//   node page_test.js CASE --site build/web/site
//
// CASE: page (title, icon, letterbox, gestures off, the loading bar), wall-clock (the real
// clock's game opens only its reads to scripts), no-webgl, no-wasm, full-quota.
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {launch, serve, siteArgs, SITE_ORIGIN} = require('./browser');

const START = 1767571230;
const LONG = 120000;

function options(argv) {
  const o = {case: argv[0], site: null};
  for (let i = 1; i < argv.length; ++i) {
    if (argv[i] === '--site') o.site = argv[++i];
    else throw new Error(`unknown argument ${argv[i]}`);
  }
  if (!o.site) throw new Error('--site FOLDER is needed');
  return o;
}

// A fresh browser on the site (with `hidden` files answered 404), and its first page, whose
// console lines are kept.
async function open(site, {hidden = [], args = [], viewport, init, hasTouch = false,
                           gestureForSound = false} = {}) {
  const server = await serve(site, {hidden});
  const browser = await launch({args: siteArgs(server).concat(args), viewport, hasTouch,
                                gestureForSound});
  const page = browser.context.pages()[0] || await browser.context.newPage();
  const lines = [];
  page.on('console', (message) => {
    lines.push(message.text());
    process.stderr.write(`console: ${message.text()}\n`);
  });
  if (init) await page.addInitScript(init);
  return {
    page,
    lines,
    async close() {
      await browser.context.close().catch(() => {});
      await server.close();
    },
  };
}

async function ready(page) {
  await page.waitForFunction(() => window.yomika, null, {timeout: LONG});
  return page.evaluate(() => window.yomika.ready.then(() => 'ready', (e) => 'refused: ' + e.message));
}

function command(page, line) {
  return page.evaluate((l) => window.yomika.command(l).then((text) => ({text}),
                                                            (error) => ({error: error.message})), line);
}

async function message(page) {
  await page.waitForFunction(() => document.body.getAttribute('data-state') === 'failed', null,
                             {timeout: LONG});
  return page.evaluate(() => {
    const box = document.getElementById('message');
    return {shown: !box.hidden, text: box.textContent};
  });
}

const CASES = {
  // The title and icon; the canvas at the game's proportions in the middle of a window of
  // another shape, with the browser's gestures off; the loading bar at 100 % once loaded.
  async page(o) {
    const w = await open(o.site, {viewport: {width: 1000, height: 700}});
    try {
      const {page} = w;
      await page.goto(`${SITE_ORIGIN}/index.html?harness=1&clock=${START}`);
      assert.strictEqual(await ready(page), 'ready');
      assert.strictEqual(await page.title(), 'ヨミカ');
      const icon = await page.evaluate(() => document.querySelector('link[rel=icon]').href);
      const answer = await page.evaluate((url) => fetch(url).then((r) => r.status + ' ' +
                                                                     r.headers.get('Content-Type')), icon);
      assert.strictEqual(answer, '200 image/png', 'the doll icon is there');
      const box = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        const style = getComputedStyle(c);
        return {left: r.left, top: r.top, width: r.width, height: r.height,
                touchAction: style.touchAction, userSelect: style.userSelect || style.webkitUserSelect,
                buffer: [c.width, c.height]};
      });
      assert.ok(Math.abs(box.width / box.height - 540 / 960) < 0.01, `the game's proportions: ${JSON.stringify(box)}`);
      assert.strictEqual(box.height, 700, 'as tall as the window');
      assert.ok(Math.abs(box.left - (1000 - box.width) / 2) <= 1 && box.top === 0, 'centred');
      assert.strictEqual(box.touchAction, 'none', 'no browser gestures on the canvas');
      assert.strictEqual(box.userSelect, 'none', 'no selecting on the canvas');
      assert.deepStrictEqual(box.buffer, [Math.round(box.width), Math.round(box.height)],
                             'the drawing buffer follows the size on screen');
      const menu = await page.evaluate(() => {
        const event = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
        return document.getElementById('canvas').dispatchEvent(event);
      });
      assert.strictEqual(menu, false, 'a long press or right click opens no menu');
      const bar = await page.evaluate(() => ({
        value: document.getElementById('loading').getAttribute('aria-valuenow'),
        text: document.getElementById('percent').textContent,
        hidden: document.getElementById('loading').hidden,
      }));
      assert.deepStrictEqual(bar, {value: '100', text: '100 %', hidden: true},
                             'the loading bar reached 100 % and went');
      // The game draws into the letterboxed canvas; a wider window moves it, taller keeps it.
      await page.setViewportSize({width: 500, height: 1200});
      await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().width === 500);
      // The drawing buffer follows at the loop's next frame.
      await page.waitForFunction(() => document.getElementById('canvas').width === 500, null,
                                 {timeout: LONG});
      await command(page, 'run 0.5');
      const after = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return [c.width, c.height, c.getBoundingClientRect().top];
      });
      assert.deepStrictEqual(after.slice(0, 2), [500, Math.floor(500 * 960 / 540)]);
      assert.ok(after[2] > 0, 'letterboxed above and below in a tall window');
    } finally {
      await w.close();
    }
  },

  // The game on the real clock: dumps answer, but nothing that sets, answers for the host or
  // moves time is open to a script.
  async 'wall-clock'(o) {
    // As a phone's browser: no sound before a gesture. (Headless chromium still starts the
    // page's sound at once, so only the state after the first touch is checked.)
    const w = await open(o.site, {hasTouch: true, gestureForSound: true});
    try {
      const {page} = w;
      await page.goto(`${SITE_ORIGIN}/index.html`);
      assert.strictEqual(await ready(page), 'ready');
      const state = await command(page, 'dump state');
      assert.ok(state.text && JSON.parse(state.text).state, `dump state answers: ${JSON.stringify(state)}`);
      const scene = await command(page, 'dump scene');
      assert.ok(scene.text && JSON.parse(scene.text).scene, 'dump scene answers');
      for (const line of ['set level 15', 'set twitterToken "abc"', 'host twitterWrite yes',
                          'host token abc def', 'run 1', 'clock +3600', 'away 60', 'tap 0.5 0.5']) {
        const answer = await command(page, line);
        assert.ok(answer.error && /harness=1/.test(answer.error), `${line} is refused: ${JSON.stringify(answer)}`);
      }
      const level = JSON.parse((await command(page, 'dump state')).text).state.level;
      assert.strictEqual(level, 1, 'nothing was set');
      assert.ok(!w.lines.some((line) => line.includes('abc')), 'no token reaches the console');

      // The game runs by itself on the real clock to the first tutorial page (a still page,
      // where the frames rest), and a real touch on its forward button turns it.
      const firstPage = async () => {
        const scene = JSON.parse((await command(page, 'dump scene')).text).scene;
        const found = [];
        const walk = (node) => {
          if (node.visible) {
            if (node.class.startsWith('MenuGame4Sub1')) found.push(node);
            node.children.forEach(walk);
          }
        };
        walk(scene);
        return found[0] || null;
      };
      let open = null;
      for (let waited = 0; !open && waited < 120; ++waited) {
        open = await firstPage();
        if (!open) await page.waitForTimeout(1000);
      }
      assert.ok(open, 'the first tutorial page comes on the real clock');
      const forward = [];
      const find = (node) => {
        if (node.class === 'MenuItem' && node.tag === 13 && node.visible) forward.push(node);
        node.children.forEach(find);
      };
      find(open);
      assert.ok(forward.length, 'the page has its forward button');
      await page.waitForTimeout(2000);
      const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return {left: r.left, top: r.top, width: r.width, height: r.height};
      });
      const before = open.class;
      const soundState = () => page.evaluate(() => {
        const sdl = window.Module.SDL2;
        return sdl && sdl.audioContext ? sdl.audioContext.state : 'no audio context';
      });
      const cdp = await page.context().newCDPSession(page);
      const point = {x: box.left + forward[0].x * box.width, y: box.top + (1 - forward[0].y) * box.height};
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      let turned = false;
      for (let waited = 0; !turned && waited < 30; ++waited) {
        await page.waitForTimeout(500);
        const now = await firstPage();
        turned = !now || now.class !== before;
      }
      assert.ok(turned, `a real touch turns the page on the real clock (${before})`);
      // Sound plays from the first touch on (a browser allows none before a gesture).
      assert.strictEqual(await soundState(), 'running', 'the first touch lets the sound play');
    } finally {
      await w.close();
    }
  },

  // A browser without WebGL gets a message instead of a blank page.
  async 'no-webgl'(o) {
    const w = await open(o.site, {args: ['--disable-webgl', '--disable-3d-apis']});
    try {
      await w.page.goto(`${SITE_ORIGIN}/index.html`);
      const shown = await message(w.page);
      assert.ok(shown.shown && /WebGL/.test(shown.text), `the WebGL message: ${JSON.stringify(shown)}`);
      const state = await ready(w.page);
      assert.ok(state.startsWith('refused'), `ready is refused: ${state}`);
    } finally {
      await w.close();
    }
  },

  // A program that cannot be fetched gets a message naming it.
  async 'no-wasm'(o) {
    const w = await open(o.site, {hidden: ['yomika.wasm']});
    try {
      await w.page.goto(`${SITE_ORIGIN}/index.html`);
      const shown = await message(w.page);
      assert.ok(shown.shown && /yomika\.wasm/.test(shown.text) && /404/.test(shown.text),
                `the missing program's message: ${JSON.stringify(shown)}`);
    } finally {
      await w.close();
    }
  },

  // The browser's storage full: the game plays on, what it saved waits in memory and goes to
  // the storage once there is room, and a reload finds it.
  async 'full-quota'(o) {
    const profileFull = () => {
      const put = IDBObjectStore.prototype.put;
      window.__storageFull = true;
      IDBObjectStore.prototype.put = function (...args) {
        if (!window.__storageFull) return put.apply(this, args);
        // As a browser does when the quota is reached: the transaction fails as a whole.
        try { this.transaction.abort(); } catch (e) { /* already over */ }
        throw new DOMException('the quota is reached', 'QuotaExceededError');
      };
    };
    const w = await open(o.site, {init: profileFull});
    try {
      const {page} = w;
      await page.goto(`${SITE_ORIGIN}/index.html?harness=1&clock=${START}`);
      assert.strictEqual(await ready(page), 'ready');
      for (let i = 0; i < 60; ++i) await command(page, 'run 0.5');
      const scene = JSON.parse((await command(page, 'dump scene')).text).scene;
      assert.strictEqual(scene.children[0].class, 'MainGameScene', 'the game goes on to the room');
      const state = JSON.parse((await command(page, 'dump state')).text).state;
      assert.strictEqual(state.member, true, 'what it saved reads back');
      assert.strictEqual(await page.evaluate(() => window.yomika.kept()), false,
                         'the page does not claim it is kept');
      const warnings = w.lines.filter((line) => /refused to keep the saved game/.test(line));
      assert.strictEqual(warnings.length, 1, `one warning, not one a commit: ${warnings.length}`);
      assert.ok(/QuotaExceededError/.test(warnings[0]), warnings[0]);
      // Room again: the next save (a retry or a commit) takes everything.
      await page.evaluate(() => { window.__storageFull = false; });
      await command(page, 'run 1');
      let kept = false;
      for (let waited = 0; !kept && waited < 120; ++waited) {
        kept = await page.evaluate(() => window.yomika.kept());
        if (!kept) await page.waitForTimeout(500);
      }
      assert.strictEqual(kept, true, 'everything is kept once there is room');
      const now = JSON.parse((await command(page, 'dump clock')).text).clock.now;
      await page.goto(`${SITE_ORIGIN}/index.html?harness=1&clock=${now}`);
      assert.strictEqual(await ready(page), 'ready');
      const back = JSON.parse((await command(page, 'dump state')).text).state;
      assert.strictEqual(back.member, true, 'the reload finds the saved game');
    } finally {
      await w.close();
    }
  },
};

async function main() {
  const o = options(process.argv.slice(2));
  if (!CASES[o.case]) throw new Error(`no case ${o.case}: ${Object.keys(CASES).join(', ')}`);
  assert.ok(fs.existsSync(path.join(o.site, 'index.html')), `${o.site} has no index.html`);
  await CASES[o.case](o);
  console.log(`${o.case}: passed`);
}

main().then(() => process.exit(0), (error) => {
  console.error(error.stack || String(error));
  console.log(`${process.argv[2]}: FAILED`);
  process.exit(1);
});
