// Links to a diagram. index.html?model=NAME.ZKM opens a model file that the site serves beside
// the page or in a folder under it; index.html#zkm=DATA&name=NAME.ZKM opens one carried in the
// link itself (the file's bytes, deflated and base64url-coded), as the Share button makes them.
// The model goes into the working folder under its own name, or under a new one when a file of
// that name there holds something else, and the program starts with it as `zenk NAME` does.
// A link that fails starts the program on a name it cannot find: its own message names it.
'use strict';
(function (M) {
  var maxModel = 1 << 20;           // no model file comes near a megabyte
  var failedFolder = '/no-link/';   // a folder that never exists
  var partRule = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/;  // a file or folder name, no dot first
  var notice = document.getElementById('notice');
  var query = new URLSearchParams(location.search);
  var fragment = new URLSearchParams(location.hash.slice(1));
  var link = null;  // {name, bytes (a promise), data or error once settled}
  M.arguments = [];  // the program's command line, filled before it starts

  function tell(text) { notice.textContent = text; }

  // The name a link's model is kept under: its last part, in the characters a name may hold.
  function fileName(name, fallback) {
    var last = String(name || '').split('/').pop().replace(/[^A-Za-z0-9_.-]/g, '').slice(0, 64);
    return /\.zkm$/i.test(last) && partRule.test(last) ? last : fallback;
  }

  // The address of a model that the site serves within the page's folder; null for any other.
  function siteModel(name) {
    if (name.length > 200 || !/\.zkm$/i.test(name) ||
        !name.split('/').every(function (p) { return partRule.test(p); })) return null;
    var url = new URL(name, location.href), folder = new URL('.', location.href);
    if (url.origin !== location.origin || url.pathname.indexOf(folder.pathname) !== 0) return null;
    return url.href;
  }

  function toBase64Url(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; ++i) s += String.fromCharCode(bytes[i]);
    return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]+$/.test(text)) throw new Error('it is not base64url');
    var s = atob(text.replace(/-/g, '+').replace(/_/g, '/')), bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    return bytes;
  }

  // The bytes through a compression stream, refused beyond maxModel.
  function transform(bytes, stream) {
    var reader = new Blob([bytes]).stream().pipeThrough(stream).getReader(), chunks = [], size = 0;
    function next() {
      return reader.read().then(function (r) {
        if (r.done) {
          var out = new Uint8Array(size), at = 0;
          chunks.forEach(function (c) { out.set(c, at); at += c.length; });
          return out;
        }
        size += r.value.length;
        if (size > maxModel) { reader.cancel(); throw new Error('it is larger than a model file'); }
        chunks.push(r.value);
        return next();
      });
    }
    return next();
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Keeps the model in the working folder: under its name, or NAME2.ZKM, NAME3.ZKM, … when a
  // file of that name (whatever its case) holds other bytes. Gives the name it is kept under.
  function keep(name, data) {
    var home = M.zenkFiles.home, there = {};
    M.FS.readdir(home).forEach(function (f) { there[f.toUpperCase()] = f; });
    var dot = name.lastIndexOf('.'), stem = name.slice(0, dot), ext = name.slice(dot);
    for (var n = 1; ; ++n) {
      var candidate = n === 1 ? name : stem + n + ext, found = there[candidate.toUpperCase()];
      if (!found) {
        M.FS.writeFile(home + '/' + candidate, data);
        return candidate;
      }
      try {
        if (sameBytes(M.FS.readFile(home + '/' + found), data)) return found;
      } catch (e) { /* a folder of that name */ }
    }
  }

  if (fragment.has('zkm')) {
    link = {name: fileName(fragment.get('name'), 'SHARED.ZKM'), what: 'the diagram in the link'};
    link.bytes = Promise.resolve(fragment.get('zkm')).then(function (text) {
      return transform(fromBase64Url(text), new DecompressionStream('deflate-raw'));
    }).catch(function (e) { throw new Error('its data is damaged (' + e.message + ')'); });
  } else if (query.has('model')) {
    var asked = query.get('model'), url = siteModel(asked);
    link = {name: fileName(asked, 'MODEL.ZKM'), what: asked};
    link.bytes = !url ? Promise.reject(new Error('a link opens only a .ZKM file of this site'))
      : fetch(url).then(function (r) {
        if (!r.ok) throw new Error('the site answers ' + r.status + ' ' + r.statusText);
        return r.arrayBuffer();
      }).then(function (b) {
        if (b.byteLength > maxModel) throw new Error('it is larger than a model file');
        return new Uint8Array(b);
      });
  }

  if (link) {
    link.settled = link.bytes.then(function (data) {
      if (data.length < 4) throw new Error('it holds no model');
      link.data = data;
    }).catch(function (e) { link.error = e.message; });
    M.preRun = [].concat(M.preRun || [], function () {
      M.addRunDependency('zenk-link');
      link.settled.then(function () { M.removeRunDependency('zenk-link'); });
    });
    // The model into the working folder before the program starts, after the folder is read.
    var ready = M.onRuntimeInitialized;
    M.onRuntimeInitialized = function () {
      if (!M.noInitialRun) openLink();
      ready();
    };
  }

  function openLink() {
    if (link.error) {
      tell(link.what + ' cannot be opened: ' + link.error + '. Nothing was changed.');
      M.arguments.push(failedFolder + link.name);
      return;
    }
    var kept = keep(link.name, link.data);
    tell(kept === link.name ? link.what + ' is ' + kept + ' in the working folder.'
      : link.name + ' in the working folder holds another diagram: the link\'s is ' + kept + '.');
    M.arguments.push(kept);
  }

  // Share: the diagram as the program holds it now, as a link; named after the file of the
  // working folder that holds the same diagram, when one does.
  function shareName(data) {
    var home = M.zenkFiles.home, name = 'SHARED.ZKM';
    M.zenkFiles.list().forEach(function (f) {
      if (/\.zkm$/i.test(f[0]) && f[0].indexOf('/') < 0 && f[1] === data.length &&
          sameBytes(M.FS.readFile(home + '/' + f[0]), data)) name = f[0];
    });
    return name;
  }
  document.getElementById('share-button').addEventListener('click', function () {
    var path = '/tmp/zenk-share.ZKM';
    var written = M.calledRun && !M.zenkEndedAt &&
      M.ccall('zenkWebShareModel', 'number', ['string'], [path]);
    if (!written) return tell('Share works while ZENK runs.');
    var data = M.FS.readFile(path);
    if (data[0] + data[1] * 256 === 0) return tell('The diagram is empty: nothing to share.');
    var name = shareName(data);
    transform(data, new CompressionStream('deflate-raw')).then(function (packed) {
      var address = location.origin + location.pathname + '#zkm=' + toBase64Url(packed) +
        '&name=' + name;
      var box = document.getElementById('share-link');
      box.value = address;
      document.getElementById('share-box').hidden = false;
      M.zenkShared = address;
      var copied = navigator.clipboard ? navigator.clipboard.writeText(address) : Promise.reject();
      return copied.then(function () { tell('The link to ' + name + ' is on the clipboard.'); },
        function () {
          box.select();
          tell('The link to ' + name + ' is below: copy it from there.');
        });
    }).catch(function (e) { tell('The diagram cannot be shared: ' + e.message); });
  });

  // A link to a diagram pasted into the address bar of the open page starts it again with it.
  window.addEventListener('hashchange', function () {
    if (new URLSearchParams(location.hash.slice(1)).has('zkm')) location.reload();
  });
})(Module);
