// The page as a course puts it on its site, in headless Chromium: ?model= links open a model
// the site serves (and nothing outside the site), a #zkm= link made by Share carries the
// diagram, the working folder keeps the user's own files, the on-screen keys drive the program
// as the keyboard does, the screen fits the window, keys typed during the start-up banner
// are discarded, and the page works from its offline copy and says when the site was updated.
// usage: node course_test.js SITE_DIR NATIVE_BUILD_DIR SOURCE_DIR
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {launch, serve, waitFor, navigate} = require('./chromium');
const {parseKeyScript, typeKey} = require('./key_events');
const {readPng} = require('./png_read');
const kit = require('./page_kit');
const {fail} = kit;

const [site, nativeBuild, source] = process.argv.slice(2).map((p) => path.resolve(p));
const zenk = path.join(nativeBuild, 'zenk');
const piloop = fs.readFileSync(path.join(source, 'examples/PILOOP.ZKM'));
const firstDiagram = fs.readFileSync(path.join(source, 'examples/first-diagram.keys'), 'utf8');
// A constant placed into PILOOP and saved under the name F5 offers, PILOOP.ZKM.
const edit = 'F2 Down Right Right Enter "2" Enter Esc F5 Enter Enter';
const temporary = [];

function folder(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zenk-course-test-'));
  temporary.push(dir);
  for (const [name, bytes] of Object.entries(files || {})) fs.writeFileSync(path.join(dir, name), bytes);
  return dir;
}

// The headless program's shots of `keys` in a folder holding the first start's answer and
// `files`, started with `args`, ending with `code` (3: the keys ran out): the folder.
function reference(keys, args, files, code) {
  const dir = folder(files);
  fs.mkdirSync(path.join(dir, '.config/zenk'), {recursive: true});
  fs.copyFileSync(path.join(answered, '.config/zenk/zenk.ins'), path.join(dir, '.config/zenk/zenk.ins'));
  kit.headless(zenk, dir, keys, code === undefined ? 3 : code, args);
  return dir;
}
let answered = null;  // a folder where the first start's question was answered with F1

function sameJson(a, b) { return JSON.stringify(a) === JSON.stringify(b); }

// The site as a course's server holds it: the page in zenk/ with a course folder of its own,
// and a model outside the page's folder that no link may reach.
function courseSite() {
  const root = folder({'OUTSIDE.ZKM': piloop});
  fs.cpSync(site, path.join(root, 'zenk'), {recursive: true});
  fs.mkdirSync(path.join(root, 'zenk/course'));
  fs.writeFileSync(path.join(root, 'zenk/course/BAD.ZKM'), Buffer.from([3, 0, 1, 0, 7, 7, 7]));
  return root;
}

// A link's model opens as `zenk NAME` opens it; the refused ones give the program's message,
// then the empty diagram, and leave the working folder as it was.
async function links(page, base, server, siteDir) {
  const opened = reference('Enter shot:open.png', ['PILOOP.ZKM'], {'PILOOP.ZKM': piloop});
  await kit.openPage(page, base + 'index.html?model=examples/PILOOP.ZKM');
  await kit.typeScript(page, 'F1 Enter shot:open.png', opened);
  const folded = "document.getElementById('touch-keys').hidden";
  if (!(await page.evaluate(folded))) fail('the on-screen keys are shown on a screen without touch');
  if (await page.evaluate("document.getElementById('keys-button').click(); " + folded)) fail('Keys does not show the keys');
  if (!(await page.evaluate("document.getElementById('keys-button').click(); " + folded))) fail('Keys does not fold them');
  const refused = [  // [link, the name the message gives, the file the headless program reads]
    ['index.html?model=NOSUCH.ZKM', 'NOSUCH.ZKM'],
    ['index.html?model=../OUTSIDE.ZKM', 'OUTSIDE.ZKM'],
    ['index.html?model=%2e%2e/OUTSIDE.ZKM', 'OUTSIDE.ZKM'],
    ['index.html?model=' + server.url + 'OUTSIDE.ZKM', 'OUTSIDE.ZKM'],
    ['index.html?model=https://example.org/zenk/PILOOP.ZKM', 'PILOOP.ZKM'],
    ['index.html?model=course/../../OUTSIDE.ZKM', 'OUTSIDE.ZKM'],
    ['index.html#zkm=not*base64&name=BROKEN.ZKM', 'BROKEN.ZKM'],
    ['index.html#zkm=AAAA&name=BROKEN.ZKM', 'BROKEN.ZKM'],
    ['index.html?model=course/BAD.ZKM', 'BAD.ZKM', fs.readFileSync(path.join(siteDir, 'course/BAD.ZKM'))]];
  for (const [link, name, bytes] of refused) {
    const before = await kit.folderFiles(page);
    const shots = reference('Enter shot:refused.png Enter shot:empty.png', [name], bytes ? {[name]: bytes} : {});
    await kit.openPage(page, base + link);
    await kit.typeScript(page, 'Enter shot:refused.png Enter shot:empty.png', shots);
    const after = await kit.folderFiles(page);
    if (bytes) delete after[name];  // a damaged model is kept for the user to look at
    if (!sameJson(before, after)) fail(link + ' changed the working folder: ' + JSON.stringify(before) + ' to ' + JSON.stringify(after));
    const notice = await page.evaluate("document.getElementById('notice').textContent");
    if (!bytes && !/cannot be opened/.test(notice)) fail(link + ' gives no reason: ' + notice);
  }
  console.log('ok: the refused links give the message and the empty diagram, the folder unchanged');
}

// The page's storage held busy until the page is left, as a slow disk holds it: a store of the
// working folder begun now is still under way when the page goes.
const holdStorage = `new Promise((held) => {
  const open = indexedDB.open(Module.zenkFiles.home);
  open.onsuccess = () => {
    const files = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    const spin = () => { files.count().onsuccess = spin; };
    spin();
    held();
  };
})`;

// Share makes a link that holds the diagram; it opens the same diagram after a reload. A link's
// model never replaces the user's own changed file of that name, even one saved just before
// the page was left, while the storage was still writing it.
async function share(page, base) {
  const edited = reference('Enter ' + edit + ' shot:edited.png', ['PILOOP.ZKM'], {'PILOOP.ZKM': piloop});
  const editedBytes = fs.readFileSync(path.join(edited, 'PILOOP.ZKM'));
  await kit.openPage(page, base + 'index.html?model=examples/PILOOP.ZKM');
  await kit.typeScript(page, 'Enter ' + edit.replace(/ Enter$/, ''), edited);  // all but the save
  await waitFor(page, kit.filesStored, 5000, 'the working folder to be stored');
  await page.evaluate(holdStorage);
  await kit.typeScript(page, 'Enter shot:edited.png', edited);
  await waitFor(page, `Module.zenkFiles.storing && Module.zenkFiles.shown.includes('"PILOOP.ZKM",${editedBytes.length},')`,
    5000, 'the store of the saved diagram to begin');
  if (!(await kit.folderFile(page, 'PILOOP.ZKM')).equals(editedBytes)) fail('the page saved another PILOOP.ZKM');
  await page.evaluate("Module.zenkShared = ''; document.getElementById('share-button').click()");
  await waitFor(page, 'Module.zenkShared', 5000, 'the link of Share');
  const link = await page.evaluate('Module.zenkShared');
  const shown = await page.evaluate("document.getElementById('share-link').value");
  if (shown !== link) fail('the page does not show the link it made');
  const hash = new URLSearchParams(new URL(link).hash.slice(1));
  if (hash.get('name') !== 'PILOOP.ZKM' || !zlib.inflateRawSync(Buffer.from(hash.get('zkm'), 'base64url')).equals(editedBytes))
    fail('the link does not hold the diagram: ' + link);
  const reopened = reference('Enter shot:shared.png', ['PILOOP.ZKM'], {'PILOOP.ZKM': editedBytes});
  await kit.openPage(page, link);
  await kit.typeScript(page, 'Enter shot:shared.png', reopened);
  console.log('ok: the #zkm= link made by Share (' + link.length + ' characters) opens the diagram');

  const opened = reference('Enter shot:open.png', ['PILOOP.ZKM'], {'PILOOP.ZKM': piloop});
  await kit.openPage(page, base + 'index.html?model=examples/PILOOP.ZKM');
  await kit.typeScript(page, 'Enter shot:open.png', opened);
  if (!(await kit.folderFile(page, 'PILOOP.ZKM')).equals(editedBytes)) fail('the link replaced the changed PILOOP.ZKM');
  if (!(await kit.folderFile(page, 'PILOOP2.ZKM')).equals(piloop)) fail("the link's copy is not PILOOP2.ZKM");
  console.log("ok: the user's changed PILOOP.ZKM stays; the link's copy is PILOOP2.ZKM");
}

// Keys typed during the start-up banner are discarded when it ends, as on the PC, so that they
// cannot skip the start screen: an Esc typed then leaves the national letters as they are, and
// Enter and F2 typed at the start screen reach the chooser.
async function earlyKeys(page, base) {
  const script = 'shot:start.png Enter F2 shot:chooser.png';
  const shots = reference(script);
  await kit.openPage(page, base);
  for (const item of parseKeyScript('Esc')) for (const e of item.keys) await typeKey(page, e);
  const ms = await page.evaluate('performance.now() - Module.zenkFirstFrameMs');
  await kit.typeScript(page, script, shots);
  if (ms < 600) console.log('ok: an Esc typed ' + ms.toFixed(0) + ' ms after the first frame, during the banner, is discarded');
  else console.log('note: the Esc came ' + ms.toFixed(0) + ' ms after the first frame, perhaps after the banner');
  console.log('ok: Enter and F2 typed at the start screen reach the chooser');
}

// The first diagram's key script through the on-screen keys of a touch screen, and Alt-F2 (the
// optimization's settings) with the Alt latch.
async function touchKeys(page, base) {
  const shots = reference(firstDiagram, [], {}, 0), altShots = reference('Enter F8 A-F2 shot:alt.png');
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await kit.openPage(page, base);
  if (await page.evaluate("document.getElementById('touch-keys').hidden")) fail('no on-screen keys on a touch screen');
  const tap = async (selector) => {
    const [x, y] = await page.evaluate(`(() => { const b = document.querySelector(${JSON.stringify(selector)});
      b.scrollIntoView({block: 'nearest'}); const r = b.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
    await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  };
  const taps = async (item) => {
    for (const e of item.keys) {
      if (e.typed) {
        await tap('#type-box');
        await page.send('Input.insertText', {text: e.text});
        continue;
      }
      if (e.modifiers & 1) await tap('#touch-keys button[title^="Alt"]');
      await tap(`#touch-keys button[data-code="${e.code}"]`);
    }
  };
  await kit.typeScript(page, firstDiagram, shots, taps);
  await waitFor(page, 'Module.zenkEndedAt > 0', 10000, 'the program to end');
  await kit.expectCanvas(page, readPng(fs.readFileSync(path.join(shots, 'end.png'))), 'after first-diagram.keys on the on-screen keys');
  await kit.openPage(page, base);
  await kit.typeScript(page, 'Enter F8 A-F2 shot:alt.png', altShots, taps);
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: false});
}

// The screen within the window at 4:3, nothing over it, the bar below it.
async function fits(page, base) {
  for (const [width, height, scale, mobile] of [[800, 600, 1, false], [360, 640, 2, true], [1280, 1024, 1, false]]) {
    await page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: scale, mobile});
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: mobile, maxTouchPoints: 5});
    await kit.openPage(page, base);
    // The first frame's status line may wrap the bar anew: the screen is fitted to it by the
    // next frame.
    await page.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
    const m = await page.evaluate(`(() => {
      const c = document.getElementById('screen').getBoundingClientRect(), b = document.getElementById('bar').getBoundingClientRect();
      const inside = [[0.02, 0.02], [0.98, 0.02], [0.5, 0.5], [0.02, 0.98], [0.98, 0.98]].every(([fx, fy]) =>
        document.elementFromPoint(c.left + fx * c.width, c.top + fy * c.height) === document.getElementById('screen'));
      return {left: c.left, top: c.top, right: c.right, bottom: c.bottom, width: c.width * devicePixelRatio,
        height: c.height * devicePixelRatio, barTop: b.top, barBottom: b.bottom, inside,
        viewWidth: document.documentElement.clientWidth, innerHeight, scrollWidth: document.documentElement.scrollWidth};
    })()`);
    const what = width + ' x ' + height + ': ' + JSON.stringify(m);
    if (m.left < 0 || m.top < 0 || m.right > m.viewWidth || m.bottom > m.innerHeight) fail('the screen leaves the window at ' + what);
    if (Math.abs(m.width * 3 - m.height * 4) > 4 || Math.abs(m.width - Math.round(m.width)) > 0.01) fail('the screen is not 4:3 in whole pixels at ' + what);
    if (!m.inside || m.barTop < m.bottom) fail('the screen is covered at ' + what);
    if (m.scrollWidth > m.viewWidth) fail('the page is wider than the window at ' + what);
    if (!mobile && m.barBottom > m.innerHeight) fail('the bar is below the window at ' + what);
    if (m.right - m.left < width * 0.8) fail('the screen uses too little of the window at ' + what);
    console.log('ok: at ' + width + ' x ' + height + ' the screen is ' + m.width + ' x ' + m.height + ' device pixels, the bar below it');
  }
  await page.send('Emulation.clearDeviceMetricsOverride');
}

// Without a network the page reloads from its offline copy and works, a link too; a new build
// of the site replaces it on the next visit with a network, and the page says so.
async function offline(page, base, root, server) {
  await waitFor(page, '!!navigator.serviceWorker.controller', 10000, 'the offline copy');
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await server.stop();  // nothing answers on the site's port either
  const opened = reference('Enter shot:open.png', ['PILOOP.ZKM'], {'PILOOP.ZKM': piloop});
  await kit.openPage(page, base + 'index.html?model=examples/PILOOP.ZKM');
  await kit.typeScript(page, 'Enter shot:open.png', opened);
  const shots = reference('Enter F2 shot:chooser.png');
  await kit.openPage(page, base);
  await kit.typeScript(page, 'Enter F2 shot:chooser.png', shots);
  console.log('ok: without a network the page reloads from its cache and works');

  const worker = path.join(root, 'zenk/sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const version = '[^']*'/, "const version = 'next'"));
  const again = await serve(root, server.port);
  try {
    await page.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    await kit.openPage(page, base);
    await waitFor(page, "/updated/.test(document.getElementById('notice').textContent)", 10000, 'the page to say "updated"');
    await waitFor(page, "caches.keys().then((names) => names.filter((n) => n !== 'zenk-models').join() === 'zenk-next')",
      10000, 'the new cache to replace the old one');
    console.log('ok: a new version of the site replaces the cache; the page says "updated"');
  } finally {
    await again.stop();
  }
}

async function main() {
  const bytes = fs.readdirSync(site, {recursive: true}).map((f) => fs.statSync(path.join(site, f)))
    .filter((st) => st.isFile()).reduce((sum, st) => sum + st.size, 0);
  if (bytes > 3 * 1024 * 1024) fail('the page\'s files take ' + bytes + ' bytes, more than 3 MB');
  console.log('ok: the page\'s files take ' + (bytes / 1048576).toFixed(2) + ' MB');
  answered = folder();
  kit.headless(zenk, answered, 'F1 Enter Esc', 0);
  const root = courseSite();
  const server = await serve(root);
  const base = server.url + 'zenk/';
  const page = await launch();
  try {
    kit.watchPage(page);
    await links(page, base, server, path.join(root, 'zenk'));
    await share(page, base);
    await earlyKeys(page, base);
    await touchKeys(page, base);
    await fits(page, base);
    await offline(page, base, root, server);
  } finally {
    await server.stop();
    await page.close();
    for (const d of temporary) fs.rmSync(d, {recursive: true, force: true});
  }
}

main().catch((e) => { console.error('FAIL: ' + e.message); process.exit(1); });
