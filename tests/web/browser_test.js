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
const {launch, serve, waitFor} = require('./chromium');
const {fail, workingFolder: folderOf, headless: run, expectCanvas, typeScript, openPage, filesStored,
  watchPage} = require('./page_kit');

const [site, nativeBuild, source] = process.argv.slice(2).map((p) => path.resolve(p));
// The first start asks which line of national letters reads right: F1 answers it.
const firstStart = 'F1\n';
const firstDiagram = firstStart + fs.readFileSync(path.join(source, 'examples/first-diagram.keys'), 'utf8');
// After the reload: LOOP.ZKM loaded, run, and the table of its three blocks (first and last page).
const loadBack = 'Enter F5 Enter "loop" Enter shot:loaded.png F7 F3 wait:1000 ' +
  'F7 Down Enter Ins Right Ins Right Ins Enter shot:table.png End shot:table-end.png';
const workingFolder = () => folderOf(source);
const headless = (dir, keys, code) => run(path.join(nativeBuild, 'zenk'), dir, keys, code);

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
    watchPage(page);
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
