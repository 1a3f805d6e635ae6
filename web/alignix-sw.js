// The page's service worker: keeps this build's files so that the game opens and plays
// offline. The build fills in the version and the list (web/service_worker.cmake); a new
// build is thus a new worker, which takes over at once and whose cache replaces the old
// one of its own folder (alignix-page.js starts again a page caught loading meanwhile).
// Every copy it answers with is this build's: checked against the list's SHA-256 first.
"use strict";

const CACHE_PREFIX = "alignix-";
const CACHE = CACHE_PREFIX + "@ALIGNIX_SITE_VERSION@";
// Each file's address and the SHA-256 of this build's copy.
const FILES = [@ALIGNIX_SITE_FILES@];
const HASHES = new Map(FILES.map(([file, hash]) => [new URL(file, location).href, hash]));
const HOME = new URL("./", location).href;

async function sha256(response) {
  const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

const isThisBuilds = async (url, response) =>
  response !== undefined && response.ok && await sha256(response) === HASHES.get(url);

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

// Another build's cache of this folder holds this folder's page; another folder's, served
// by its own worker, does not, and stays.
async function oursAndOld(name) {
  if (!name.startsWith(CACHE_PREFIX) || name === CACHE) return false;
  return await (await caches.open(name)).match(HOME) !== undefined;
}

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then(async (names) => {
      const old = [];
      for (const name of names) if (await oursAndOld(name)) old.push(name);
      return Promise.all(old.map((name) => caches.delete(name)));
    })
    .then(() => self.clients.claim()));
});

// A kept file from the cache when it is this build's copy, else (spoiled, or a retry that
// asks past every cache) from the network, which replaces it when that copy is this
// build's; with no network, the kept copy if it is good. Files the worker does not keep
// go to the network as they are.
async function answer(request) {
  const url = new URL(request.url);
  const key = request.mode === "navigate" ? HOME : url.href;
  if (!HASHES.has(key) || (request.mode !== "navigate" && url.search !== "")) return fetch(request);
  const cache = await caches.open(CACHE);
  const kept = await cache.match(key);
  const keptGood = await isThisBuilds(key, kept);
  const pastCaches = request.cache === "reload" || request.cache === "no-store";
  if (keptGood && !pastCaches) return kept;
  try {
    const fresh = await fetch(request.mode === "navigate" ? request : new Request(key, { cache: "reload" }));
    if (await isThisBuilds(key, fresh)) await cache.put(key, fresh.clone());
    else if (keptGood) return kept; // the server has another build: this one's page stays whole
    return fresh;
  } catch (e) {
    if (keptGood) return kept;
    throw e;
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(answer(request));
});
