// Keeps the game playable offline: every file of the page is cached at
// install, and served from the cache when the server cannot be reached.
// Online, each file comes from the server first, so that a visitor who
// comes back after a new build gets it on that visit, not on the next one:
// a worker answering from its cache would hand out the build it holds
// while the new worker installs. The server is asked itself, never the
// browser's HTTP cache, which a host may let keep the old build's files
// for a while. The cache's name changes with every build, so a new build's
// worker fills a new cache and drops the old one once it takes over.
const CACHE = 'tictactoe-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  const fresh = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The server's answer, whatever it is (a missing file stays missing); the
// cache's copy only when there is no answer. The cache is left as it was
// filled, one build's files together.
self.addEventListener('fetch', (event) => {
  event.respondWith(fetch(event.request, { cache: 'no-cache' })
    .catch((error) => caches.match(event.request, { ignoreSearch: true })
      .then((cached) => cached || Promise.reject(error))));
});
