// The page around the program: the canvas scaled to 4:3, the keys, the speaker, the buttons of
// the working folder, the offline copy. zenk.js (the program) calls Module.zenkShow, zenkTone,
// zenkWaiting and zenkEnded; the browser test reads zenkEndedAt and zenkFirstFrameMs.
'use strict';
var Module = (function () {
  var canvas = document.getElementById('screen');
  var box = document.getElementById('screen-box');
  var context = canvas.getContext('2d');
  var statusLine = document.getElementById('status');
  var fileList = document.getElementById('file-list');
  var bar = document.getElementById('bar');
  var keysRow = document.getElementById('touch-keys');
  var params = new URLSearchParams(location.search);
  var audio = null;  // the AudioContext, its square-wave oscillator and its gain, after a gesture

  var M = {
    noInitialRun: params.has('batch'),  // the benchmark calls main itself
    output: [],
    zenkEndedAt: 0,
    zenkFirstFrameMs: 0,
    print: function (text) { M.output.push(text); console.log(text); },
    printErr: function (text) { M.output.push(text); console.warn(text); }
  };

  function say(text) { statusLine.textContent = text; }

  // The screen fills the window's width and the height above the bar at 4:3, in whole device
  // pixels, a whole multiple of its 640 columns where that loses at most an eighth of the
  // size. A window too short for both shows the screen whole and the bar is scrolled to.
  function fit() {
    var dpr = window.devicePixelRatio || 1, high = window.innerHeight;
    var below = bar.offsetHeight + (keysRow.hidden ? 0 : keysRow.offsetHeight);
    var w = document.documentElement.clientWidth, h = high - below;
    if (h < high / 2) h = high;
    var wide = Math.floor(Math.min(w, h * 4 / 3) * dpr), n = Math.floor(wide / 640);
    if (n >= 1 && 640 * n * 8 >= wide * 7) wide = 640 * n;
    var tall = Math.floor(wide * 3 / 4);
    canvas.style.width = wide / dpr + 'px';
    canvas.style.height = tall / dpr + 'px';
    box.style.height = tall / dpr + 'px';
  }
  window.addEventListener('resize', fit);
  if (window.ResizeObserver) new ResizeObserver(fit).observe(bar);
  M.zenkFit = fit;
  fit();

  M.zenkShow = function (rgb, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    var image = context.createImageData(width, height), px = image.data;
    for (var i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
      px[j] = rgb[i]; px[j + 1] = rgb[i + 1]; px[j + 2] = rgb[i + 2]; px[j + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    if (!M.zenkFirstFrameMs) {
      M.zenkFirstFrameMs = performance.now();
      say('ZENK is running: click the screen and type.');
    }
  };

  // The speaker: a quiet square wave, silent until the page has had a key or a click.
  function startAudio() {
    if (audio || !window.AudioContext) return;
    var ctx = new AudioContext(), osc = ctx.createOscillator(), gain = ctx.createGain();
    osc.type = 'square';
    gain.gain.value = 0;
    osc.connect(gain).connect(ctx.destination);
    osc.start();
    audio = {ctx: ctx, osc: osc, gain: gain};
  }
  M.zenkTone = function (hz) {
    if (!audio) return;
    var t = audio.ctx.currentTime, on = hz > 0 && hz * 2 < audio.ctx.sampleRate;
    if (on) audio.osc.frequency.setValueAtTime(hz, t);
    audio.gain.gain.setValueAtTime(on ? 0.06 : 0, t);
  };

  // The program waits with no key pending: the working folder goes to the storage when it
  // changed (looked at no more than four times a second).
  var lastLook = 0;
  M.zenkWaiting = function () {
    var now = performance.now();
    if (now - lastLook < 250) return;
    lastLook = now;
    M.zenkFiles.store();
  };
  M.zenkFilesStored = function () { listFiles(); };
  M.zenkEnded = function () {
    M.zenkEndedAt = performance.now();
    M.zenkFiles.store();
    say('ZENK has ended. Reload the page to start it again.');
  };

  // Leaving the page keeps an unsaved diagram as the window's closing does.
  window.addEventListener('pagehide', function () {
    if (!M.calledRun || M.noInitialRun) return;
    if (!M.zenkEndedAt) M._zenkWebPageClosing();
    M.zenkFiles.keepPending();
    M.zenkFiles.store();
  });

  M.onRuntimeInitialized = function () {
    M.zenkReady = true;
    listFiles();
    if (M.noInitialRun) say('ZENK is loaded (batch).');
  };

  // The keys: the program takes every key it has a use for, before the browser can.
  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
           (e.getModifierState('NumLock') ? 8 : 0) | (e.getModifierState('AltGraph') ? 16 : 0);
  }
  function sendKey(code, key, mods) {
    if (!M.calledRun || M.zenkEndedAt) return 0;
    return M.ccall('zenkWebKeyDown', 'number', ['string', 'string', 'number'], [code, key, mods]);
  }
  window.addEventListener('keydown', function (e) {
    var tag = e.target && e.target.tagName;
    if (tag === 'INPUT' || tag === 'SELECT' || tag === 'TEXTAREA') return;
    startAudio();
    var taken = sendKey(e.code, e.key, modifiers(e));
    if (taken || /^F\d+$/.test(e.code) || e.altKey) e.preventDefault();
  });
  canvas.addEventListener('mousedown', function () { startAudio(); canvas.focus(); });
  M.zenkSendKey = function (code, key, mods) { startAudio(); return sendKey(code, key, mods); };

  // The working folder: a model from the user's disk into it, any of its files out of it.
  function listFiles() {
    if (!M.zenkFiles || !M.calledRun && !M.FS) return;
    var chosen = fileList.value;
    fileList.innerHTML = '';
    M.zenkFiles.list().sort().forEach(function (f) {
      var o = document.createElement('option');
      o.value = f[0];
      o.textContent = f[0] + ' (' + f[1] + ' bytes)';
      fileList.appendChild(o);
    });
    if (chosen) fileList.value = chosen;
  }
  document.getElementById('load-button').addEventListener('click', function () {
    document.getElementById('load-file').click();
  });
  document.getElementById('load-file').addEventListener('change', function (e) {
    var files = Array.from(e.target.files), names = [];
    Promise.all(files.map(function (f) {
      return f.arrayBuffer().then(function (data) {
        var name = f.name.replace(/[\/\\]/g, '_');
        M.FS.writeFile(M.zenkFiles.home + '/' + name, new Uint8Array(data));
        names.push(name);
      });
    })).then(function () {
      M.zenkFiles.store(listFiles);
      say(names.join(', ') + ' in the working folder: F5, "Load a diagram", its name.');
      e.target.value = '';
      canvas.focus();
    });
  });
  document.getElementById('download-button').addEventListener('click', function () {
    var name = fileList.value;
    if (!name) return;
    var data = M.FS.readFile(M.zenkFiles.home + '/' + name);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
    link.download = name.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    canvas.focus();
  });
  document.getElementById('shot-button').addEventListener('click', function () {
    if (M.calledRun && M._zenkWebPrintScreen()) M.zenkFiles.store(listFiles);
    canvas.focus();
  });
  // The site's files kept for offline use; a new version of the site, fetched on a visit with
  // a network, takes over at the next reload.
  if (navigator.serviceWorker && !params.has('batch')) {
    var earlier = navigator.serviceWorker.controller;
    navigator.serviceWorker.register('sw.js').catch(function () {
      // without a network the copy kept before goes on serving the page
    });
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (earlier) document.getElementById('notice').textContent =
        'ZENK was updated: the new version starts when the page is reloaded.';
    });
  }
  canvas.focus();
  return M;
})();
