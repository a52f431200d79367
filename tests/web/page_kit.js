// What the browser tests share: the headless program's shots to compare with, the canvas's
// pixels, key scripts typed into the page as the program asks for its keys.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const {waitFor, navigate} = require('./chromium');
const {parseKeyScript, typeKey} = require('./key_events');
const {readPng} = require('./png_read');

function fail(text) { throw new Error(text); }

// A fresh working folder holding the examples' models, as the page's first visit has.
function workingFolder(source) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zenk-web-test-'));
  for (const f of fs.readdirSync(path.join(source, 'examples')))
    if (/\.ZKM$/i.test(f)) fs.copyFileSync(path.join(source, 'examples', f), path.join(dir, f));
  return dir;
}

// The headless program (`zenk` of the native build) on `keys` in `dir`, with the command
// line's `args` after the options; its end shot as RGB (the script's shots are in `dir`).
function headless(zenk, dir, keys, expectedCode, args) {
  fs.writeFileSync(path.join(dir, 'test.keys'), keys);
  const r = spawnSync(zenk, ['--headless', '--keys', 'test.keys', '--end-shot', 'end.png'].concat(args || []),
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

// Until the program has taken its keys and asks for the next one (or has ended).
async function settled(page) {
  await waitFor(page, '!Module._zenkWebKeysPending() || Module.zenkEndedAt > 0', 30000, 'the program to take its keys');
  const asks = await page.evaluate('Module._zenkWebAsks()');
  await waitFor(page, `Module._zenkWebAsks() > ${asks} || Module.zenkEndedAt > 0`, 30000, 'the program to ask for a key');
}

// Types the script's keys, each once the program has taken the last one and asks for the next;
// at a shot the canvas must equal the headless program's shot of that name in `shots`.
// `type(item)` gives one item's keys to the page, by default as key events.
async function typeScript(page, script, shots, type) {
  type = type || (async (item) => { for (const e of item.keys) await typeKey(page, e); });
  await settled(page);
  for (const item of parseKeyScript(script)) {
    if (item.shot) {
      await expectCanvas(page, readPng(fs.readFileSync(path.join(shots, item.shot))), 'at ' + item.shot);
      continue;
    }
    if (item.waitMs) await new Promise((r) => setTimeout(r, item.waitMs));
    else await type(item);
    await settled(page);
  }
}

// Loads the page and waits for its first frame; gives the page's time of it.
async function openPage(page, url) {
  await navigate(page, url);
  await waitFor(page, 'Module.zenkFirstFrameMs > 0', 10000, 'the first frame');
  await page.send('Runtime.evaluate', {expression: "document.getElementById('screen').focus()"});
  return page.evaluate('Module.zenkFirstFrameMs');
}

// The working folder's files: {name: size}, in the order of their names.
async function folderFiles(page) {
  return Object.fromEntries((await page.evaluate('Module.zenkFiles.list().map((f) => [f[0], f[1]])')).sort());
}

// One file of the page's working folder.
async function folderFile(page, name) {
  const text = await page.evaluate(`(() => { const b = Module.FS.readFile(Module.zenkFiles.home + '/' + ${JSON.stringify(name)});
    let s = ''; for (const c of b) s += String.fromCharCode(c); return btoa(s); })()`);
  return Buffer.from(text, 'base64');
}

const filesStored = '!Module.zenkFiles.storing && Module.zenkFiles.shown === JSON.stringify(Module.zenkFiles.list())';

// Logs what goes wrong in the page.
function watchPage(page) {
  page.on('Runtime.exceptionThrown', (p) => console.error('page exception:', p.exceptionDetails.text,
    p.exceptionDetails.exception && p.exceptionDetails.exception.description));
  page.on('Runtime.consoleAPICalled', (p) => console.error('page console:', p.args.map((a) => a.value).join(' ')));
}

module.exports = {fail, workingFolder, headless, canvasPixels, expectCanvas, settled, typeScript,
  openPage, folderFiles, folderFile, filesStored, watchPage};
