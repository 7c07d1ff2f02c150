// The game's service worker: after the first visit the game starts without the network.
//
// Every file of a version is named by its content (v/NAME.HASH.EXT), and the page names the files it loads, so
// the page decides the version and files of two versions never mix. The worker keeps one cache per version:
// it fills it whole before it takes over (a half-filled version is never used), serves from it first, and
// deletes the caches of other versions once it has. A new version is found when the browser checks this file
// at a start; it fills its cache beside the running game and takes over, so the next start runs it, while
// the running game goes on with the files it already has. The page itself is asked of the network first
// (a short revalidation), so that a new version is seen at once when there is a network, and comes from the
// cache when there is none.
'use strict';

const VERSION = '@VERSION@';
const CACHE = 'tilewise-' + VERSION;
const PRECACHE = @PRECACHE@;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page without the browser's own cache: the version's page, not one kept from an older visit.
    await cache.addAll(PRECACHE.map((url) => new Request(url, {cache: url.startsWith('v/') ? 'default' : 'no-cache'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('tilewise-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page: the network's answer when there is one (and it is kept), else the cached one.
async function page(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put('./', response.clone());
    return response;
  } catch (e) {
    const cached = await cache.match('./');
    if (cached) return cached;
    throw e;
  }
}

// A file named by its content never changes: the cache's copy when there is one, else the network's, kept.
async function file(request) {
  const cached = await caches.match(request, {ignoreSearch: true});
  if (cached) return cached;
  const response = await fetch(request);
  if (response.ok && new URL(request.url).pathname.includes('/v/')) {
    const cache = await caches.open(CACHE);
    await cache.put(request, response.clone());
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? page(request) : file(request));
});
