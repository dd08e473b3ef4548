'use strict';
// Figures of the browser build in Debian's chromium (headless, software WebGL), by hand:
//
//   NODE_PATH=build/test/web-driver/node_modules node bench/web/measure.js build/web/site
//
// (after ./run-tests, or tests/web/setup.sh, has installed the driver). Prints, as game_bench
// does natively: the frame times of the lit room with 24 creatures and of its care menu, as a
// ratio to one opaque full-screen picture drawn in the same page; the CPU of a still screen
// (the renderer process and the GPU process, where SwiftShader draws); the first frame after
// the page's load on localhost; and the download. Nothing here is a test: no figure fails.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {launch, serve, siteArgs, SITE_ORIGIN} = require('../../tests/web/browser');

const START = 1767571230;
const FRAMES = 120;

// A returning player with 24 creatures in the dark room, as game_bench sets one up.
function returningPlayer(creatures) {
  return ['set member true', `set startTime ${START}`, `set lastLoginTime ${START}`,
          `set lastDollGaugeMaxTime ${START}`, 'set eventOutBreakTime 600',
          `set lastBlackCretureCount ${creatures}`, 'set dollState 0'];
}
const LIGHT_ON = ['run 3', 'tap 0.82 0.43', 'run 2'];
const CARE_MENU = ['tap 0.119 0.17', 'run 0.5'];

function stats(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return {min: sorted[0], median: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1]};
}

function format(s) {
  return `min ${s.min.toFixed(2)}  median ${s.median.toFixed(2)}  p95 ${s.p95.toFixed(2)} ms`;
}

async function play(page, lines) {
  for (const line of lines) {
    await page.evaluate((l) => window.yomika.command(l), line);
  }
}

// Each frame's time in the page: one frame of the game, then a one-pixel read that waits for
// the drawing to be done (as glFinish does natively).
async function frameTimes(page) {
  return page.evaluate((count) => {
    const gl = document.getElementById('canvas').getContext('webgl');
    const pixel = new Uint8Array(4);
    const times = [];
    for (let i = 0; i < count; ++i) {
      const t0 = performance.now();
      window.Module.ccall('yomika_web_command', 'string', ['string'], ['run 0.0167']);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      times.push(performance.now() - t0);
    }
    return times;
  }, FRAMES);
}

// The unit: one opaque full-screen picture (background1.png, from the game's own pack), drawn
// in full each frame into a canvas of the game's size in the same page.
async function unitTimes(page) {
  return page.evaluate(async (count) => {
    const bytes = window.Module.FS.readFile('/resources/background1.png');
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const game = document.getElementById('canvas');
    const canvas = document.createElement('canvas');
    canvas.width = game.width;
    canvas.height = game.height;
    const gl = canvas.getContext('webgl', {alpha: false, antialias: false, preserveDrawingBuffer: true});
    const shader = (type, text) => {
      const s = gl.createShader(type);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      return s;
    };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
        'attribute vec2 p; varying vec2 uv; void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }'));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
        'precision mediump float; varying vec2 uv; uniform sampler2D t; void main() { gl_FragColor = texture2D(t, vec2(uv.x, 1.0 - uv.y)); }'));
    gl.linkProgram(program);
    gl.useProgram(program);
    const buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
    gl.viewport(0, 0, canvas.width, canvas.height);
    const pixel = new Uint8Array(4);
    const times = [];
    for (let i = 0; i < count; ++i) {
      const t0 = performance.now();
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      times.push(performance.now() - t0);
    }
    return times;
  }, FRAMES);
}

// This process's descendants with their type (--type=renderer, gpu-process, ...) and CPU
// seconds, from /proc.
function chromiumProcesses() {
  const parent = {}, info = {};
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent[pid] = fields[1];
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const type = /--type=([\w-]+)/.exec(cmdline);
      info[pid] = {type: type ? type[1] : 'browser', cpu: (Number(fields[11]) + Number(fields[12])) / 100};
    } catch (e) { /* gone meanwhile */ }
  }
  const mine = (pid) => {
    for (let p = pid, hops = 0; p && p !== '0' && hops < 20; p = parent[p], ++hops)
      if (p === String(process.pid)) return true;
    return false;
  };
  return Object.keys(info).filter((pid) => pid !== String(process.pid) && mine(pid)).map((pid) => info[pid]);
}

// Shares of a core of the renderer and GPU processes over `seconds` of the page left alone.
async function stillCpu(page, seconds) {
  const sample = () => {
    const by = {};
    for (const p of chromiumProcesses()) by[p.type] = (by[p.type] || 0) + p.cpu;
    return by;
  };
  const before = sample();
  await page.waitForTimeout(seconds * 1000);
  const after = sample();
  const share = (type) => ((after[type] || 0) - (before[type] || 0)) / seconds * 100;
  return {renderer: share('renderer'), gpu: share('gpu-process')};
}

function downloadSize(site) {
  let raw = 0, gzip = 0;
  const rows = [];
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    gzip += packed;
    rows.push(`  ${name.padEnd(12)} ${(bytes.length / 1e6).toFixed(2).padStart(7)} MB  (gzip ${(packed / 1e6).toFixed(2)} MB)`);
  }
  return {raw, gzip, rows};
}

async function main() {
  const site = path.resolve(process.argv[2] || 'build/web/site');
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'yomika-measure-'));
  const {context} = await launch({profile, args: siteArgs(server)});
  const page = context.pages()[0] || await context.newPage();
  try {
    // First frame after the load: from the start of the navigation to the first animation
    // frame that finds the canvas drawn, on the game on the real clock.
    await page.addInitScript(() => {
      window.__firstFrame = new Promise((resolve) => {
        const look = () => {
          const c = document.getElementById('canvas');
          // Only the game's own context, once it has made it (asking first would make one).
          const gl = document.body.getAttribute('data-state') === 'running' && c.getContext('webgl');
          if (gl) {
            const pixel = new Uint8Array(4);
            gl.readPixels(Math.floor(c.width / 2), Math.floor(c.height / 2), 1, 1, gl.RGBA,
                          gl.UNSIGNED_BYTE, pixel);
            if (pixel[0] + pixel[1] + pixel[2] > 0) return resolve(performance.now());
          }
          requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      });
    });
    await page.goto(`${SITE_ORIGIN}/index.html`);
    const first = await page.evaluate(() => window.__firstFrame);
    const loaded = await page.evaluate(() => performance.timing.loadEventEnd - performance.timing.navigationStart);
    console.log(`first frame: ${(first / 1000).toFixed(2)} s after the navigation began ` +
                `(the page itself loaded at ${(loaded / 1000).toFixed(2)} s; the rest is the download and start)`);

    // The busy moments, in the harness (virtual clock), as game_bench plays them.
    const harness = `${SITE_ORIGIN}/index.html?harness=1&mute=1&clock=${START}`;
    await page.goto(harness);
    await page.evaluate(() => window.yomika.ready);
    const unit = stats(await unitTimes(page));
    console.log(`${'one opaque full-screen picture'.padEnd(36)} ${format(unit)}  (the unit)`);
    for (const [name, reach] of [['lit room, 24 creatures', LIGHT_ON],
                                 ['lit room, 24 creatures, care menu', LIGHT_ON.concat(CARE_MENU)]]) {
      await page.goto(harness);
      await page.evaluate(() => window.yomika.ready);
      await play(page, returningPlayer(24));
      await play(page, ['background']);
      await page.goto(harness);
      await page.evaluate(() => window.yomika.ready);
      await play(page, ['run 3']);
      await play(page, reach);
      const s = stats(await frameTimes(page));
      console.log(`${name.padEnd(36)} ${format(s)}  ${(s.median / unit.median).toFixed(2)}x  ` +
                  `${s.p95 <= 1000 / 60 ? '60 fps' : 'SLOWER THAN 60 fps'}`);
    }

    // The still screen: the dark room of a returning player, on the real clock, its frames
    // from the browser's animation frames.
    await page.goto(harness);
    await page.evaluate(() => window.yomika.ready);
    await play(page, returningPlayer(6));
    await play(page, ['background']);
    await page.goto(`${SITE_ORIGIN}/index.html?mute=1`);
    await page.evaluate(() => window.yomika.ready);
    await page.waitForTimeout(6000);
    const cpu = await stillCpu(page, 20);
    console.log(`still screen: renderer process ${cpu.renderer.toFixed(1)} % of a core, ` +
                `GPU process ${cpu.gpu.toFixed(1)} %`);
  } finally {
    await context.close();
    await server.close();
  }
  const size = downloadSize(site);
  console.log(`download: ${(size.raw / 1e6).toFixed(2)} MB (${(size.gzip / 1e6).toFixed(2)} MB with gzip)`);
  for (const row of size.rows) console.log(row);
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
