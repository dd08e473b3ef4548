'use strict';
// The browser build under the harness's own line protocol: takes the arguments the headless
// harness takes (--headless --script - --data-dir DIR --clock T --render gl|none --window WxH)
// and --site FOLDER, opens the page with ?harness=1 in chromium with DIR as its profile (so
// what the page saves stays there from launch to launch), and passes each line of standard
// input to window.yomika.command, writing its answer to standard output. A bad line ends the
// run with "script:LINE: message" on standard error and status 2, as the harness does; the
// end of input closes the browser. tests/playthroughs' driver plays through this.
//
// Lines beginning with "bridge " are the browser's own doings, not script commands (see
// BRIDGE_COMMANDS below): real touch events, a reload, a hidden tab, a killed renderer, a
// picture of the canvas.
const path = require('path');
const readline = require('readline');
const {launch, serve, siteArgs, SITE_ORIGIN} = require('./browser');

function options(argv) {
  const o = {render: 'none', window: '540x960', site: null, dataDir: null, clock: null};
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--headless') continue;
    else if (a === '--script') { if (value() !== '-') throw new Error('only --script - is read'); }
    else if (a === '--data-dir') o.dataDir = value();
    else if (a === '--clock') o.clock = value();
    else if (a === '--render') o.render = value();
    else if (a === '--window') o.window = value();
    else if (a === '--site') o.site = value();
    else throw new Error(`unknown argument ${a}`);
  }
  if (!o.site) throw new Error('--site FOLDER is needed');
  if (!o.dataDir) throw new Error('--data-dir DIR is needed (the browser profile)');
  return o;
}

// `promise`, or an error after `ms`.
function within(promise, ms, what) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(what)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Window fractions (origin bottom left, as in scripts) to the page's CSS pixels.
async function toPage(page, fx, fy) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return {x: box.left + fx * box.width, y: box.top + (1 - fy) * box.height};
}

async function waitForGame(page) {
  await page.waitForFunction(() => window.yomika, null, {timeout: 120000});
  await page.evaluate(() => window.yomika.ready);
}

// Each takes the page, its DevTools session and the words after the command's name; what it
// returns (if anything) is written as a JSON line.
const BRIDGE_COMMANDS = {
  // A tap by a real touch: touchstart and touchend at X Y.
  async touch(page, cdp, [fx, fy]) {
    const at = await toPage(page, Number(fx), Number(fy));
    const point = {x: at.x, y: at.y, id: 1};
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  },
  // A first finger down at X1 Y1, a second one tapping X2 Y2 while it stays, then the first
  // lifted: a phone's game hears only the first.
  async 'second-finger'(page, cdp, [x1, y1, x2, y2]) {
    const first = {...await toPage(page, Number(x1), Number(y1)), id: 1};
    const second = {...await toPage(page, Number(x2), Number(y2)), id: 2};
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [first]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [first, second]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [first]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  },
  // The page loaded again, as a player's reload does, its virtual clock going on from where
  // it was (the address's clock= is moved to now); answers once the game is back.
  async reload(page) {
    const now = JSON.parse(await page.evaluate(() => window.yomika.command('dump clock'))).clock.now;
    const url = new URL(page.url());
    url.searchParams.set('clock', String(now));
    await page.goto(url.toString());
    await waitForGame(page);
  },
  // The tab hidden and shown again. Headless chromium has no way to hide a tab (minimising
  // or covering it leaves it visible), so the page is told as a browser tells it: the
  // visibility state it reads changes and visibilitychange is fired.
  async hide(page) {
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      Object.defineProperty(document, 'hidden', {value: true, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
  },
  async show(page) {
    await page.evaluate(() => {
      delete document.visibilityState;
      delete document.hidden;
      document.dispatchEvent(new Event('visibilitychange'));
    });
  },
  // Whether everything saved so far is in the browser's storage.
  async kept(page) {
    return {kept: await page.evaluate(() => window.yomika.kept())};
  },
  // The canvas as the browser shows it, as a PNG file.
  async screenshot(page, cdp, [file]) {
    await page.locator('#canvas').screenshot({path: file});
  },
  // How far the canvas is from the PNG at FILE (of the same size): the mean difference of a
  // channel (0-255) and the share of pixels with a channel more than 48 apart.
  async compare(page, cdp, [file]) {
    const png = require('fs').readFileSync(file).toString('base64');
    return await page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.getElementById('canvas');
      const w = canvas.width, h = canvas.height;
      if (image.width !== w || image.height !== h)
        return {error: `sizes differ: ${image.width}x${image.height} and ${w}x${h}`};
      const read = (source) => {
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        const g = c.getContext('2d');
        g.drawImage(source, 0, 0);
        return g.getImageData(0, 0, w, h).data;
      };
      const a = read(image), b = read(canvas);
      let sum = 0, far = 0;
      for (let i = 0; i < a.length; i += 4) {
        let most = 0;
        for (let k = 0; k < 3; ++k) {
          const d = Math.abs(a[i + k] - b[i + k]);
          sum += d;
          most = Math.max(most, d);
        }
        if (most > 48) ++far;
      }
      return {compare: {meanDifference: sum / (w * h * 3), farPixels: far / (w * h)}};
    }, png);
  },
  // The page's renderer process killed, as an out-of-memory kill or a crash would; the bridge
  // then ends, as the program would.
  async crash(page, cdp) {
    const gone = new Promise((resolve) => page.once('crash', resolve));
    // The answer never comes from a process that is gone.
    cdp.send('Page.crash').catch(() => {});
    await within(gone, 30000, 'the renderer did not go');
    return 'crashed';
  },
};

async function main() {
  const o = options(process.argv.slice(2));
  const server = await serve(o.site);
  const [w, h] = o.window.split('x').map(Number);
  const {context} = await launch({profile: path.resolve(o.dataDir), viewport: {width: w, height: h},
                                  hasTouch: true, args: siteArgs(server)});
  let status = 0;
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('console', (message) => process.stderr.write(`console: ${message.text()}\n`));
    page.on('pageerror', (error) => process.stderr.write(`page error: ${error}\n`));
    const query = new URLSearchParams({harness: '1', render: o.render, window: o.window});
    if (o.clock !== null) query.set('clock', o.clock);
    await page.goto(`${SITE_ORIGIN}/index.html?${query}`);
    await waitForGame(page);
    const cdp = await context.newCDPSession(page);
    const lines = readline.createInterface({input: process.stdin, terminal: false});
    let number = 0;
    let crashed = false;
    for await (const line of lines) {
      ++number;
      if (line.startsWith('bridge ')) {
        const [name, ...words] = line.slice(7).trim().split(/\s+/);
        if (!BRIDGE_COMMANDS[name]) {
          process.stderr.write(`script:${number}: no bridge command '${name}'\n`);
          status = 2;
          break;
        }
        const result = await BRIDGE_COMMANDS[name](page, cdp, words);
        if (result === 'crashed') {
          crashed = true;
          break;
        }
        if (result !== undefined) process.stdout.write(JSON.stringify(result) + '\n');
        continue;
      }
      const answer = await page.evaluate((l) => window.yomika.command(l).then(
          (text) => ({text}), (error) => ({error: error.message, ended: !!error.ended})), line);
      if (answer.ended) break;
      if (answer.error !== undefined) {
        process.stderr.write(`script:${number}: ${answer.error}\n`);
        status = 2;
        break;
      }
      if (answer.text) process.stdout.write(answer.text + '\n');
    }
    // What the game saved last is in the browser's storage before the browser goes.
    if (!crashed) await page.evaluate(() => window.yomika.kept()).catch(() => {});
  } finally {
    await within(context.close(), 30000, 'the browser did not close').catch((error) => {
      process.stderr.write(`bridge: ${error.message}\n`);
    });
    await server.close();
  }
  return status;
}

main().then((status) => process.exit(status), (error) => {
  process.stderr.write(`bridge: ${error.stack || error}\n`);
  process.exit(1);
});
