// Keeps every file of the game for offline play. The build fills in the site's files and a
// version made from all of them. A new version installs in the background (its own cache,
// beside the old one) and waits; it takes over at the next launch, when the page asks it to
// before the game starts (offline.js), or when no page of the old one is left. The saved game
// lives in IndexedDB, which this never touches: only this worker's caches are replaced.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var PREFIX = 'yomika-';
var CACHE = PREFIX + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Asked of the server again (it answers "not modified" for what the browser already has),
    // so an old copy in the browser's HTTP cache never stands in for a new file.
    return cache.addAll(FILES.map(function (file) {
      return new Request(file, {cache: 'no-cache'});
    }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page's address may carry a query (?harness=1): it is the same page.
    return cache.match(request, {ignoreSearch: true}).then(function (kept) {
      if (kept) return kept;
      if (request.mode === 'navigate') {
        return cache.match('index.html').then(function (page) { return page || fetch(request); });
      }
      return fetch(request);
    });
  }));
});
