// The browser build's simulation speed and precision: `simulate` of the 200-lag model
// (classical Runge-Kutta, step 0.01 from 0 to 100: 10 000 steps, 100 recorded points) in the
// page in headless Chromium beside the native program, with the largest difference of the
// recorded values; the same comparison for every example model and for a model of every block
// kind (KINDS.ZKM, made by mkexamples --bench) with each of the four methods;
// the time from loading the page to its first frame and the size of the page's files.
// usage: node web_simulate.js SITE_DIR NATIVE_BUILD_DIR SOURCE_DIR (run by bench/web-simulate)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const {launch, serve, waitFor, navigate} = require('../tests/web/chromium');

const [site, nativeBuild, source] = process.argv.slice(2).map((p) => path.resolve(p));
const repetitions = 5;
const args = ['simulate', 'LAGS200.ZKM', '--method', '3', '--step', '0.01', '--tk', '100', '--points', '100', '--csv', 'out.csv'];

// Compares two CSV tables: [values, equal ones, largest difference, largest relative one].
function compare(native, web) {
  let largest = 0, relative = 0, same = 0, count = 0;
  native.forEach((row, i) => row.forEach((v, j) => {
    const d = Math.abs(v - web[i][j]);
    ++count;
    if (d === 0) ++same;
    largest = Math.max(largest, d);
    if (v !== 0) relative = Math.max(relative, d / Math.abs(v));
  }));
  return {count, same, largest, relative};
}

function median(xs) { const s = xs.slice().sort((a, b) => a - b); return s[s.length >> 1]; }

// Rows of numbers of a CSV (the header dropped).
function table(csv) { return csv.trim().split('\n').slice(1).map((l) => l.split(',').map(Number)); }

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zenk-web-bench-'));
  const made = spawnSync(path.join(nativeBuild, 'tools/mkexamples/mkexamples'), ['--data', path.join(nativeBuild, 'ZENK'), '--out', dir, '--bench']);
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

  const examples = fs.readdirSync(path.join(source, 'examples')).filter((f) => /\.ZKM$/.test(f));
  for (const f of examples) fs.copyFileSync(path.join(source, 'examples', f), path.join(dir, f));
  const modelRuns = [];
  for (const f of examples.concat(['KINDS.ZKM'])) {
    for (const method of ['1', '2', '3', '4']) {
      const a = ['simulate', f, '--method', method, '--tk', f === 'KINDS.ZKM' ? '5' : '10', '--points', '100', '--csv', 'out.csv'];
      const r = spawnSync(path.join(nativeBuild, 'zenk'), a, {cwd: dir});
      if (r.status !== 0) throw new Error('the native simulate of ' + f + ' failed: ' + r.stderr);
      modelRuns.push({file: f, args: a, native: table(fs.readFileSync(path.join(dir, 'out.csv'), 'utf8'))});
    }
  }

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
    // A fresh program for every run: `file` written into its working folder, main called.
    const webRun = async (file, bytes, a) => {
      await navigate(page, server.url + '?batch');
      await waitFor(page, 'Module.zenkReady === true', 10000, 'the program');
      return page.evaluate(`(() => {
        Module.FS.writeFile('${file}', Uint8Array.from(atob('${bytes.toString('base64')}'), (c) => c.charCodeAt(0)));
        const t0 = performance.now();
        Module.callMain(${JSON.stringify(a)});
        const ms = performance.now() - t0;
        return {ms, csv: Module.FS.readFile('out.csv', {encoding: 'utf8'})};
      })()`);
    };
    for (let i = 0; i < repetitions; ++i) {
      const r = await webRun('LAGS200.ZKM', model, args);
      webMs.push(r.ms);
      web = table(r.csv);
    }
    for (const run of modelRuns)
      run.web = table((await webRun(run.file, fs.readFileSync(path.join(dir, run.file)), run.args)).csv);
  } finally {
    server.stop();
    await page.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }

  const {count, same, largest, relative} = compare(native, web);
  const n = median(nativeMs), w = median(webMs);
  console.log(`simulate LAGS200.ZKM, RK4 step 0.01 to t = 100 (10 000 steps, 200 lags), medians of ${repetitions}:`);
  console.log(`  native program (process start included): ${n.toFixed(1)} ms`);
  console.log(`  in the page (headless Chromium):          ${w.toFixed(1)} ms   (${(w / n).toFixed(2)} x native)`);
  console.log(`  recorded values: ${count}, equal to the native run's: ${same}; largest difference ${largest.toExponential(2)}, largest relative difference ${relative.toExponential(2)}`);
  console.log('every example model (t from 0 to 10) and KINDS.ZKM (0 to 5), methods 1 to 4, 100 points (native / page):');
  for (const run of modelRuns) {
    const c = compare(run.native, run.web);
    console.log(`  ${run.file} method ${run.args[3]}: ${c.same} of ${c.count} values equal, largest difference ${c.largest.toExponential(2)}, relative ${c.relative.toExponential(2)}`);
    if (c.same < c.count) {
      const n = run.native[0].length, differ = [];
      for (let j = 1; j < n; ++j) if (run.native.some((row, i) => row[j] !== run.web[i][j])) differ.push(j);
      console.log(`    columns that differ: ${differ.join(', ')}`);
    }
  }
  console.log(`  the page's first frame after loading from localhost: ${median(firstFrameMs).toFixed(0)} ms`);
  const size = ['zenk.wasm', 'zenk.js', 'zenk.data', 'index.html', 'page.js']
    .reduce((s, f) => s + fs.statSync(path.join(site, f)).size, 0);
  console.log(`  the page's files: ${(size / 1048576).toFixed(2)} MB`);
}

main().catch((e) => { console.error('FAIL: ' + e.message); process.exit(1); });
