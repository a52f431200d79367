// The browser build end to end in headless Chromium: the page is served on localhost, the keys
// of examples/first-diagram.keys are typed as real key events, and the canvas must equal the
// headless program's shot after the same keys pixel for pixel; the diagram saved with F5 must
// survive a reload (the working folder is in IndexedDB) and load back, its run's result table
// must show the headless program's values, and the file downloaded from the page must equal the
// headless program's save byte for byte; a diagram left unsaved is kept when the page is left.
// usage: node browser_test.js SITE_DIR NATIVE_BUILD_DIR SOURCE_DIR
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const {launch, serve, waitFor, navigate} = require('./chromium');
const {parseKeyScript, typeKey} = require('./key_events');
const {readPng} = require('./png_read');

const [site, nativeBuild, source] = process.argv.slice(2).map((p) => path.resolve(p));
// The first start asks which line of national letters reads right: F1 answers it.
const firstStart = 'F1\n';
const firstDiagram = firstStart + fs.readFileSync(path.join(source, 'examples/first-diagram.keys'), 'utf8');
// After the reload: LOOP.ZKM loaded, run, and the table of its three blocks (first and last page).
const loadBack = 'Enter F5 Enter "loop" Enter shot:loaded.png F7 F3 wait:1000 ' +
  'F7 Down Enter Ins Right Ins Right Ins Enter shot:table.png End shot:table-end.png';

function fail(text) { throw new Error(text); }

// A fresh working folder holding the examples' models, as the page's first visit has.
function workingFolder() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zenk-web-test-'));
  for (const f of fs.readdirSync(path.join(source, 'examples')))
    if (/\.ZKM$/i.test(f)) fs.copyFileSync(path.join(source, 'examples', f), path.join(dir, f));
  return dir;
}

// The headless program on `keys` in `dir`; its end shot as RGB (the script's shots are in `dir`).
function headless(dir, keys, expectedCode) {
  fs.writeFileSync(path.join(dir, 'test.keys'), keys);
  const r = spawnSync(path.join(nativeBuild, 'zenk'),
    ['--headless', '--keys', 'test.keys', '--end-shot', 'end.png'],
    {cwd: dir, env: Object.assign({}, process.env, {HOME: dir, XDG_CONFIG_HOME: dir + '/.config',
      XDG_DATA_HOME: dir + '/.local/share', XDG_STATE_HOME: dir + '/.local/state'})});
  if (r.status !== expectedCode) fail('the headless program ended with ' + r.status + ': ' + r.stderr);
  return readPng(fs.readFileSync(path.join(dir, 'end.png')));
}

// The canvas's pixels as RGB.
async function canvasPixels(page) {
  const [w, h, data] = (await page.evaluate(`(() => {
    const c = document.getElementById('screen'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return c.width + ',' + c.height + ',' + btoa(s);
  })()`)).split(',');
  return {width: Number(w), height: Number(h), rgb: Buffer.from(data, 'base64')};
}

function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height || 1;
  let n = 0;
  for (let i = 0; i < a.rgb.length; i += 3)
    if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) ++n;
  return n;
}

// The canvas until it equals `shot`: the cursor blinks, so a still screen may need a second look.
async function expectCanvas(page, shot, what) {
  let diff = 0;
  for (const end = Date.now() + 3000; Date.now() < end;) {
    diff = differingPixels(await canvasPixels(page), shot);
    if (diff === 0) return console.log('ok: the canvas equals the headless shot ' + what);
    await new Promise((r) => setTimeout(r, 25));
  }
  if (process.env.ZENK_WEB_TEST_KEEP) {
    const c = await canvasPixels(page);
    fs.writeFileSync(process.env.ZENK_WEB_TEST_KEEP, c.width + ' ' + c.height + '\n');
    fs.appendFileSync(process.env.ZENK_WEB_TEST_KEEP, c.rgb);
  }
  fail('the canvas ' + what + ' differs from the headless shot in ' + diff + ' pixels');
}

// Types the script's keys, each once the program has taken the last one and asks for the next;
// at a shot the canvas must equal the headless program's shot of that name in `shots`.
async function typeScript(page, script, shots) {
  const settled = async () => {
    await waitFor(page, '!Module._zenkWebKeysPending() || Module.zenkEndedAt > 0', 30000, 'the program to take its keys');
    const asks = await page.evaluate('Module._zenkWebAsks()');
    await waitFor(page, `Module._zenkWebAsks() > ${asks} || Module.zenkEndedAt > 0`, 30000, 'the program to ask for a key');
  };
  await settled();
  for (const item of parseKeyScript(script)) {
    if (item.shot) {
      await expectCanvas(page, readPng(fs.readFileSync(path.join(shots, item.shot))), 'at ' + item.shot);
      continue;
    }
    if (item.waitMs) await new Promise((r) => setTimeout(r, item.waitMs));
    else for (const e of item.keys) await typeKey(page, e);
    await settled();
  }
}

async function openPage(page, url) {
  await navigate(page, url);
  await waitFor(page, 'Module.zenkFirstFrameMs > 0', 10000, 'the first frame');
  await page.send('Runtime.evaluate', {expression: "document.getElementById('screen').focus()"});
  return page.evaluate('Module.zenkFirstFrameMs');
}

const filesStored = '!Module.zenkFiles.storing && Module.zenkFiles.shown === JSON.stringify(Module.zenkFiles.list())';

async function main() {
  const saved = workingFolder(), loaded = workingFolder();
  const savedShot = headless(saved, firstDiagram, 0);
  fs.copyFileSync(path.join(saved, 'LOOP.ZKM'), path.join(loaded, 'LOOP.ZKM'));
  // The first run's answer, in the configuration folder (HOME is the working folder).
  fs.mkdirSync(path.join(loaded, '.config/zenk'), {recursive: true});
  fs.copyFileSync(path.join(saved, '.config/zenk/zenk.ins'), path.join(loaded, '.config/zenk/zenk.ins'));
  headless(loaded, loadBack, 3);
  const server = await serve(site);
  const page = await launch();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'zenk-web-downloads-'));
  try {
    page.on('Runtime.exceptionThrown', (p) => console.error('page exception:', p.exceptionDetails.text));
    page.on('Runtime.consoleAPICalled', (p) => console.error('page console:', p.args.map((a) => a.value).join(' ')));
    const firstMs = await openPage(page, server.url);
    console.log('the first frame after ' + firstMs.toFixed(0) + ' ms');
    await typeScript(page, firstDiagram, saved);
    await waitFor(page, 'Module.zenkEndedAt > 0', 10000, 'the program to end');
    await expectCanvas(page, savedShot, 'after first-diagram.keys');
    await waitFor(page, filesStored, 10000, 'the working folder to be stored');

    await openPage(page, server.url);  // a reload: the program starts again on the stored folder
    await typeScript(page, loadBack, loaded);

    await page.browser('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
    const done = new Promise((resolve, reject) => page.on('Browser.downloadProgress', (p) => {
      if (p.state === 'completed') resolve();
      if (p.state === 'canceled') reject(new Error('the download was cancelled'));
    }));
    await page.evaluate(`(() => { const s = document.getElementById('file-list'); s.value = 'LOOP.ZKM';
      if (s.value !== 'LOOP.ZKM') throw new Error('LOOP.ZKM is not in the list'); document.getElementById('download-button').click(); })()`);
    await done;
    const got = fs.readFileSync(path.join(downloads, 'LOOP.ZKM'));
    const want = fs.readFileSync(path.join(saved, 'LOOP.ZKM'));
    if (!got.equals(want)) fail('the downloaded LOOP.ZKM (' + got.length + ' bytes) differs from the headless save (' + want.length + ' bytes)');
    console.log('ok: the downloaded LOOP.ZKM equals the headless save (' + got.length + ' bytes)');

    // A diagram left unsaved when the page is left is kept as ZENKSAVE.ZKM, as on closing the window.
    await openPage(page, server.url);
    await typeScript(page, 'Enter F2 Down Right Right Enter "2" Enter Esc', loaded);
    await openPage(page, server.url);
    if (!(await page.evaluate("Module.zenkFiles.list().some((f) => f[0] === 'ZENKSAVE.ZKM')")))
      fail('the unsaved diagram was not kept when the page was left');
    console.log('ok: the diagram left unsaved is ZENKSAVE.ZKM after the reload');
  } finally {
    server.stop();
    await page.close();
    for (const d of [saved, loaded, downloads]) fs.rmSync(d, {recursive: true, force: true});
  }
}

main().catch((e) => { console.error('FAIL: ' + e.message); process.exit(1); });
