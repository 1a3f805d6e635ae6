// The page's service worker: keeps this build's files so that the game opens and plays
// offline. The build fills in the version and the list (web/service_worker.cmake); a new
// build is thus a new worker, which takes over at once and whose cache replaces the old
// one (alignix-page.js starts again a page caught loading meanwhile).
"use strict";

const CACHE_PREFIX = "alignix-";
const CACHE = CACHE_PREFIX + "@ALIGNIX_SITE_VERSION@";
// Each file's address and the SHA-256 of this build's copy.
const FILES = [@ALIGNIX_SITE_FILES@];

async function sha256(response) {
  const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

// The copy the page has just downloaded is in the HTTP cache: taken from there (or
// revalidated, which downloads nothing) when it is this build's, so that a first visit
// downloads each file once; a copy of another build is downloaded again.
async function thisBuilds([file, hash]) {
  for (const cache of ["default", "reload"]) {
    const response = await fetch(file, { cache });
    if (response.ok && await sha256(response) === hash) return response;
  }
  throw new Error(`${file}: the server has no copy of this build`);
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map(async (f) => cache.put(f[0], await thisBuilds(f)))))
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
