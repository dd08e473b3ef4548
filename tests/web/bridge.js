'use strict';
// The browser build under the harness's own line protocol: takes the arguments the headless
// harness takes (--headless --script - --data-dir DIR --clock T --render gl|none --window WxH)
// and --site FOLDER, opens the page with ?harness=1 in chromium with DIR as its profile (so
// what the page saves stays there from launch to launch), and passes each line of standard
// input to window.yomika.command, writing its answer to standard output. A bad line ends the
// run with "script:LINE: message" on standard error and status 2, as the harness does; the
// end of input closes the browser. tests/playthroughs' driver plays through this.
const path = require('path');
const readline = require('readline');
const {launch, serve} = require('./browser');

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

async function main() {
  const o = options(process.argv.slice(2));
  const server = await serve(o.site);
  const [w, h] = o.window.split('x').map(Number);
  const {context} = await launch({profile: path.resolve(o.dataDir), viewport: {width: w, height: h}});
  let status = 0;
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('console', (message) => process.stderr.write(`console: ${message.text()}\n`));
    page.on('pageerror', (error) => process.stderr.write(`page error: ${error}\n`));
    const query = new URLSearchParams({harness: '1', render: o.render, window: o.window});
    if (o.clock !== null) query.set('clock', o.clock);
    await page.goto(`${server.url}index.html?${query}`);
    await page.waitForFunction(() => window.yomika && window.yomika.ready, null, {timeout: 120000});
    await page.evaluate(() => window.yomika.ready);
    const lines = readline.createInterface({input: process.stdin, terminal: false});
    let number = 0;
    for await (const line of lines) {
      ++number;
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
    await page.evaluate(() => window.yomika.kept()).catch(() => {});
  } finally {
    await context.close();
    await server.close();
  }
  return status;
}

main().then((status) => process.exit(status), (error) => {
  process.stderr.write(`bridge: ${error.stack || error}\n`);
  process.exit(1);
});
