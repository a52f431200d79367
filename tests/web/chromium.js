// Headless Chromium (Debian's chromium on PATH) driven through its DevTools protocol, and the
// static server of the browser build: what the browser test and the browser benchmark share.
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const WebSocket = require('ws');  // Debian's node-ws, found through NODE_PATH=/usr/share/nodejs

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim();
    } catch (e) { /* not this one */ }
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

// Serves `dir` on localhost (on `port`, else a free one) with Debian's Python; resolves to
// {url, port, stop}.
function serve(dir, port) {
  return new Promise((resolve, reject) => {
    const script = 'import http.server, functools, sys\n' +
      'class Quiet(http.server.SimpleHTTPRequestHandler):\n' +
      '    def log_message(self, *a): pass\n' +
      'h = functools.partial(Quiet, directory=sys.argv[1])\n' +
      's = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), h)\n' +
      'print(s.server_address[1], flush=True)\n' +
      's.serve_forever()\n';
    const child = spawn('/usr/bin/python3', ['-c', script, dir, String(port || 0)], {stdio: ['ignore', 'pipe', 'inherit']});
    child.on('error', reject);
    child.stdout.once('data', (d) => resolve({
      url: 'http://127.0.0.1:' + String(d).trim() + '/',
      port: Number(String(d).trim()),
      stop: () => new Promise((ended) => {
        if (child.exitCode !== null || child.signalCode !== null) return ended();
        child.once('exit', ended);
        child.kill();
      })
    }));
  });
}

// Starts the browser with a fresh profile; resolves to a session on one page:
// {send(method, params), on(event, fn), evaluate(expr), close()}.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zenk-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--user-data-dir=' + profile, '--remote-debugging-port=0', 'about:blank'];
  if (process.geteuid && process.geteuid() === 0) args.unshift('--no-sandbox');
  const child = spawn(findChromium(), args, {stdio: ['ignore', 'ignore', 'pipe']});
  const wsUrl = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (d) => {
      text += d;
      const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error('chromium ended (' + code + '): ' + text)));
  });
  const ws = new WebSocket(wsUrl, {perMessageDeflate: false});
  await new Promise((resolve, reject) => { ws.once('open', resolve); ws.once('error', reject); });
  let next = 1;
  const pending = new Map(), listeners = [];
  ws.on('message', (data) => {
    const msg = JSON.parse(data);
    if (msg.id && pending.has(msg.id)) {
      const {resolve, reject} = pending.get(msg.id);
      pending.delete(msg.id);
      if (msg.error) reject(new Error(msg.error.message));
      else resolve(msg.result);
    } else if (msg.method) {
      for (const l of listeners) if (l.method === msg.method) l.fn(msg.params, msg.sessionId);
    }
  });
  const raw = (method, params, sessionId) => new Promise((resolve, reject) => {
    const id = next++;
    pending.set(id, {resolve, reject});
    ws.send(JSON.stringify({id, method, params: params || {}, sessionId}));
  });
  const {targetInfos} = await raw('Target.getTargets');
  const page = targetInfos.find((t) => t.type === 'page');
  const {sessionId} = await raw('Target.attachToTarget', {targetId: page.targetId, flatten: true});
  const session = {
    browser: (method, params) => raw(method, params),
    send: (method, params) => raw(method, params, sessionId),
    on: (method, fn) => listeners.push({method, fn}),
    async evaluate(expression) {
      const r = await raw('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true}, sessionId);
      if (r.exceptionDetails) throw new Error('in the page: ' + JSON.stringify(r.exceptionDetails));
      return r.result.value;
    },
    async close() {  // the browser ends itself, its helper processes with it
      const ended = new Promise((resolve) => child.once('exit', resolve));
      raw('Browser.close').catch(() => {});
      const late = setTimeout(() => child.kill(), 5000);
      await ended;
      clearTimeout(late);
      ws.close();
      try {  // the browser's helper processes may still be leaving
        fs.rmSync(profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 100});
      } catch (e) {
        console.error('zenk: the browser profile ' + profile + ' is left: ' + e.message);
      }
    }
  };
  await session.send('Page.enable');
  await session.send('Runtime.enable');
  return session;
}

// Polls `expr` in the page until it is true; fails after `ms`.
async function waitFor(session, expr, ms, what) {
  const end = Date.now() + ms;
  for (;;) {
    if (await session.evaluate(expr)) return;
    if (Date.now() > end) throw new Error('timed out waiting for ' + (what || expr));
    await new Promise((r) => setTimeout(r, 20));
  }
}

// Loads `url` and waits until its load event.
async function navigate(session, url) {
  const loaded = new Promise((resolve) => session.on('Page.loadEventFired', resolve));
  await session.send('Page.navigate', {url});
  await loaded;
}

module.exports = {launch, serve, waitFor, navigate};
