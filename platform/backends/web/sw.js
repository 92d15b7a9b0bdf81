// The page's service worker: every file of the page is fetched from the network when it
// can be and kept in the cache, so that after one visit the page also runs offline. The
// network comes first, so that a new build is seen at once when online.
'use strict';
var kCache = 'zelph-page';
var kFiles = ['./', 'index.html', 'page.css', 'page.js', 'page_bar.js', 'page_notes.js', 'page_share.js', 'quorvex.js', 'quorvex.wasm', 'quorvex-size.json',
              'quorvex.hlp', 'zelph.png', 'manifest.webmanifest', 'icons/zelph-128.png', 'icons/zelph-256.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) { return cache.addAll(kFiles); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', function (event) {
  var request = event.request, url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The address's options (?script=...) belong to the page, not to the file.
  var key = request.mode === 'navigate' ? new Request(url.origin + url.pathname) : request;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(kCache).then(function (cache) { return cache.put(key, copy); });
    }
    return response;
  }, function () {
    return caches.match(key, { ignoreSearch: true }).then(function (kept) {
      return kept || Response.error();
    });
  }));
});
