// Keeps the game playable offline: every file of the page is cached at
// install and served from the cache first. The cache's name changes with
// every build, so a new build's worker fetches the new files and drops the
// old cache once it takes over. It fetches them from the server itself: a
// host that lets browsers cache its files for a while would otherwise fill
// the new cache with the old build's files from the browser's HTTP cache.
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

self.addEventListener('fetch', (event) => {
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((cached) => cached || fetch(event.request)));
});
