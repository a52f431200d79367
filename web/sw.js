// The page's service worker: the site's files are kept in a cache on the first visit, so that
// later visits start without a network. The version is a digest of the files: a new build is a
// new worker, which fetches the new files and drops the old cache (the page then says "updated").
'use strict';
const version = '@ZENK_SITE_VERSION@';
const cacheName = 'zenk-' + version;
const modelCache = 'zenk-models';  // models that links opened, for a visit without a network
const files = [
@ZENK_SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('zenk-') && n !== cacheName &&
      n !== modelCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the page whatever its query: ?model= links); anything
// else from the network, a model kept for when the network is gone.
self.addEventListener('fetch', (event) => {
  const request = event.request, url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = self.registration.scope;
  const page = url.pathname === new URL(scope).pathname || url.pathname === new URL('index.html', scope).pathname;
  const lookup = page ? caches.match('index.html', {cacheName}) : caches.match(request, {cacheName});
  event.respondWith(lookup.then((cached) => cached || fetch(request).then((response) => {
    if (response.ok && /\.zkm$/i.test(url.pathname)) {
      const copy = response.clone();
      caches.open(modelCache).then((cache) => cache.put(request, copy));
    }
    return response;
  }, (error) => caches.match(request, {cacheName: modelCache}).then((kept) => {
    if (kept) return kept;
    throw error;
  }))));
});
