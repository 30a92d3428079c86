// The site's service worker: it keeps the page's files so that the page
// opens and plays with the network gone. The build fills in the files and a
// version worked out from their contents, which names the cache: a new
// build is a new worker, which fills a cache of its own when it installs and
// removes the caches of the builds before when it takes over. Each kept file
// is answered from the cache at once and fetched again behind it, so that a
// file changed on the server is shown on the visit after the one that saw it.
const VERSION = '@YARNE_OFFLINE_VERSION@';
const FILES = '@YARNE_OFFLINE_FILES@'.split(' ');
const scope = self.registration.scope;
// Named by the site's address too: another site on the same origin keeps
// caches of its own.
const OURS = `yarne ${scope} `;
const CACHE = OURS + VERSION;
const PAGE = new URL('index.html', scope).href;
const KEPT = new Set(FILES.map((file) => new URL(file, scope).href));

// Installed, the worker fetches every file again (asking the server
// whether the browser's copy is still good) into its own cache.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(OURS) && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The address a request's answer is kept under, or null when it is not
// kept: the page is kept once, whatever the options in its address.
function keptAs(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  url.hash = '';
  if (request.mode === 'navigate') {
    url.search = '';
    if (url.href === scope) return PAGE;
  }
  return KEPT.has(url.href) ? url.href : null;
}

// From the cache at once, and fetched again behind it for the next visit;
// from the network when the cache does not have it.
self.addEventListener('fetch', (event) => {
  const key = keptAs(event.request);
  if (!key) return;
  const fresh = caches.open(CACHE).then((cache) =>
    fetch(key).then(async (response) => {
      if (response.ok) await cache.put(key, response.clone());
      return response;
    }),
  );
  event.waitUntil(fresh.catch(() => {}));
  event.respondWith(caches.match(key, { cacheName: CACHE }).then((cached) => cached || fresh));
});
