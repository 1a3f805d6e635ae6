// The page's service worker: keeps this build's files so that the game opens and plays
// offline. The build fills in the version and the list (web/service_worker.cmake); a new
// build is thus a new worker, which takes over at once and whose cache replaces the old
// one (alignix-page.js starts again a page caught loading meanwhile).
"use strict";

const CACHE_PREFIX = "alignix-";
const CACHE = CACHE_PREFIX + "@ALIGNIX_SITE_VERSION@";
const FILES = [@ALIGNIX_SITE_FILES@];

self.addEventListener("install", (event) => {
  // Revalidated with the server, so that an old copy in the HTTP cache is never kept
  // under the new version.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: true }) ||
                 (request.mode === "navigate" ? await cache.match("./") : undefined);
    return kept || fetch(request);
  }));
});
