// The working folder of the browser build: /zenk, kept in the browser's storage (IndexedDB), so
// that models, settings, printouts and screenshots survive a reload. It is read before the
// program starts and written back whenever the program waits for a key after a file changed.
// On the first visit it gets the example models.
var zenkFiles = {
  home: '/zenk',
  shown: '',        // the folder's listing (names, sizes, times) when a store last began
  kept: '',         // its listing when a store last finished (or as the storage gave it)
  storing: false,   // a store is under way
  again: false,     // a change came while storing: store once more
  stored: 0         // how many stores have finished (the browser test waits on it)
};

// Every file under the working folder: [path relative to it, size, time of change].
zenkFiles.list = function (dir, prefix) {
  var out = [];
  dir = dir || zenkFiles.home;
  prefix = prefix || '';
  FS.readdir(dir).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var path = dir + '/' + name, st = FS.stat(path);
    if (FS.isDir(st.mode)) out = out.concat(zenkFiles.list(path, prefix + name + '/'));
    else out.push([prefix + name, st.size, st.mtime.getTime()]);
  });
  return out;
};

// Stores the folder when it changed since the last store; `done` is called when it is stored.
zenkFiles.store = function (done) {
  var listing = JSON.stringify(zenkFiles.list());
  if (listing === zenkFiles.shown && !zenkFiles.storing) { if (done) done(); return; }
  if (zenkFiles.storing) { zenkFiles.again = true; return; }
  zenkFiles.storing = true;
  zenkFiles.shown = listing;
  FS.syncfs(false, function (err) {
    zenkFiles.storing = false;
    if (err) Module.printErr('zenk: the browser storage cannot be written: ' + err);
    else zenkFiles.kept = listing;
    zenkFiles.stored++;
    if (zenkFiles.again) { zenkFiles.again = false; zenkFiles.store(done); }
    else if (done) done();
    if (Module.zenkFilesStored) Module.zenkFilesStored();
  });
};

// When the page is left, a store may not finish, nor one under way: the files changed since the
// last store that finished go to the synchronous localStorage, and the next load puts them into
// the folder.
var pendingPrefix = 'zenk-pending:';
zenkFiles.keepPending = function () {
  var stored = JSON.parse(zenkFiles.kept || '[]').map(JSON.stringify);
  zenkFiles.list().forEach(function (f) {
    if (stored.indexOf(JSON.stringify(f)) >= 0) return;
    var bytes = FS.readFile(zenkFiles.home + '/' + f[0]), text = '';
    for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
    try { localStorage.setItem(pendingPrefix + f[0], btoa(text)); } catch (e) { /* full or denied */ }
  });
};
zenkFiles.takePending = function () {
  var names = [];
  try {
    for (var i = 0; i < localStorage.length; ++i)
      if (localStorage.key(i).indexOf(pendingPrefix) === 0) names.push(localStorage.key(i));
  } catch (e) { return; }
  names.forEach(function (key) {
    var text = atob(localStorage.getItem(key)), bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    var path = zenkFiles.home + '/' + key.slice(pendingPrefix.length);
    var dir = path.slice(0, path.lastIndexOf('/'));
    if (!FS.analyzePath(dir).exists) FS.mkdirTree(dir);
    FS.writeFile(path, bytes);
    localStorage.removeItem(key);
  });
};

// The examples' models into the working folder when it holds nothing yet.
zenkFiles.firstVisit = function () {
  if (zenkFiles.list().length > 0) return;
  var examples = '/usr/share/zenk/examples';
  FS.readdir(examples).forEach(function (name) {
    if (/\.ZKM$/i.test(name)) FS.writeFile(zenkFiles.home + '/' + name, FS.readFile(examples + '/' + name));
  });
};

Module.zenkFiles = zenkFiles;
Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdir(zenkFiles.home);
  FS.mount(IDBFS, {}, zenkFiles.home);
  ENV.HOME = zenkFiles.home;  // settings kept under the home folder stay in the storage too
  // The configuration and state folders are the working folder itself (/ + zenk), where the
  // page lists and keeps zenk.ins and ZENKSAVE.ZKM.
  ENV.XDG_CONFIG_HOME = ENV.XDG_STATE_HOME = '/';
  addRunDependency('zenk-files');
  FS.syncfs(true, function (err) {
    if (err) Module.printErr('zenk: the browser storage cannot be read: ' + err);
    else zenkFiles.kept = JSON.stringify(zenkFiles.list());
    removeRunDependency('zenk-files');
  });
  addOnPreMain(function () {
    FS.chdir(zenkFiles.home);
    if (Module.noInitialRun) return;  // the benchmark's runs leave the folder alone
    zenkFiles.takePending();
    zenkFiles.firstVisit();
  });
});
