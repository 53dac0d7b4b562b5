// Keeps every file of this build in the browser's cache, so that the game starts without a
// network. The build fills in its version (taken from the files' content) and its file list. A new
// build's worker is fetched when the page is opened online, fills its own cache beside the old one
// and takes over at the next launch, once no page of the old build is open; it then drops the old
// cache.
'use strict';

var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'skorrwind-' + VERSION;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('skorrwind-') === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }));
});

// The build's files come from its cache (the page's address may carry parameters: they choose what
// the game opens, not which file is served); anything else goes to the network.
self.addEventListener('fetch', function(event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function(kept) {
      return kept || fetch(event.request);
    });
  }));
});
