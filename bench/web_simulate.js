// The browser build's simulation speed and precision: `simulate` of the 200-lag model
// (classical Runge-Kutta, step 0.01 from 0 to 100: 10 000 steps, 100 recorded points) in the
// page in headless Chromium beside the native program, with the largest difference of the
// recorded values. Also the time from loading the page to its first frame.
// usage: node web_simulate.js SITE_DIR NATIVE_BUILD_DIR (run by bench/web-simulate)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const {launch, serve, waitFor, navigate} = require('../tests/web/chromium');

const [site, nativeBuild] = process.argv.slice(2).map((p) => path.resolve(p));
const repetitions = 5;
const args = ['simulate', 'LAGS200.ZKM', '--method', '3', '--step', '0.01', '--tk', '100', '--points', '100', '--csv', 'out.csv'];

function median(xs) { const s = xs.slice().sort((a, b) => a - b); return s[s.length >> 1]; }

// Rows of numbers of a CSV (the header dropped).
function table(csv) { return csv.trim().split('\n').slice(1).map((l) => l.split(',').map(Number)); }

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zenk-web-bench-'));
  const made = spawnSync(path.join(nativeBuild, 'tools/mkexamples/mkexamples'), ['--data', path.join(nativeBuild, 'ZENK'), '--out', dir, '--lags']);
  if (made.status !== 0) throw new Error('mkexamples failed: ' + made.stderr);
  const model = fs.readFileSync(path.join(dir, 'LAGS200.ZKM'));

  const nativeMs = [];
  for (let i = 0; i < repetitions; ++i) {
    const t0 = process.hrtime.bigint();
    const r = spawnSync(path.join(nativeBuild, 'zenk'), args, {cwd: dir});
    nativeMs.push(Number(process.hrtime.bigint() - t0) / 1e6);
    if (r.status !== 0) throw new Error('the native simulate failed: ' + r.stderr);
  }
  const native = table(fs.readFileSync(path.join(dir, 'out.csv'), 'utf8'));

  const server = await serve(site);
  const page = await launch();
  const webMs = [], firstFrameMs = [];
  let web = null;
  try {
    for (let i = 0; i < repetitions; ++i) {  // the page's first frame, as a user loads it
      await navigate(page, server.url + '?visit=' + i);
      await waitFor(page, 'Module.zenkFirstFrameMs > 0', 10000, 'the first frame');
      firstFrameMs.push(await page.evaluate('Module.zenkFirstFrameMs'));
    }
    for (let i = 0; i < repetitions; ++i) {  // a fresh program for every run
      await navigate(page, server.url + '?batch');
      await waitFor(page, 'Module.zenkReady === true', 10000, 'the program');
      const r = await page.evaluate(`(() => {
        const bytes = Uint8Array.from(atob('${model.toString('base64')}'), (c) => c.charCodeAt(0));
        Module.FS.writeFile('LAGS200.ZKM', bytes);
        const t0 = performance.now();
        Module.callMain(${JSON.stringify(args)});
        const ms = performance.now() - t0;
        return {ms, csv: Module.FS.readFile('out.csv', {encoding: 'utf8'}), output: Module.output.join('\\n')};
      })()`);
      webMs.push(r.ms);
      web = table(r.csv);
    }
  } finally {
    await page.close();
    server.stop();
    fs.rmSync(dir, {recursive: true, force: true});
  }

  let largest = 0, relative = 0, same = 0, count = 0;
  native.forEach((row, i) => row.forEach((v, j) => {
    const d = Math.abs(v - web[i][j]);
    ++count;
    if (d === 0) ++same;
    largest = Math.max(largest, d);
    if (v !== 0) relative = Math.max(relative, d / Math.abs(v));
  }));
  const n = median(nativeMs), w = median(webMs);
  console.log(`simulate LAGS200.ZKM, RK4 step 0.01 to t = 100 (10 000 steps, 200 lags), medians of ${repetitions}:`);
  console.log(`  native program (process start included): ${n.toFixed(1)} ms`);
  console.log(`  in the page (headless Chromium):          ${w.toFixed(1)} ms   (${(w / n).toFixed(2)} x native)`);
  console.log(`  recorded values: ${count}, equal to the native run's: ${same}; largest difference ${largest.toExponential(2)}, largest relative difference ${relative.toExponential(2)}`);
  console.log(`  the page's first frame after loading from localhost: ${median(firstFrameMs).toFixed(0)} ms`);
  const size = ['zenk.wasm', 'zenk.js', 'zenk.data', 'index.html', 'page.js']
    .reduce((s, f) => s + fs.statSync(path.join(site, f)).size, 0);
  console.log(`  the page's files: ${(size / 1048576).toFixed(2)} MB`);
}

main().catch((e) => { console.error('FAIL: ' + e.message); process.exit(1); });
