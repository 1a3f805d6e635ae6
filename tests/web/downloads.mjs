// The page's downloads when they go wrong, from a local server that sends the strict
// policy and can stall a file, cut it, withhold it, or serve another build's: every case
// ends in French words and a retry that brings the menu; the worker's spoiled copy is
// replaced; two builds in two folders keep each their own offline copy. Reports the
// page's figures: a first visit's bytes, the time to the menu here and over a slow link.
// Usage: node downloads.mjs SITE_DIR   (exit 0 passed, 1 failed)
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import {
  at, check, gameOn, newContext, runInChromium, STEP_TIMEOUT_MS, STRICT_POLICY, waitMenu,
} from "./e2e.mjs";

// With ALIGNIX_E2E_SHOTS=DIR, what the page says is saved there as PNGs to look at.
const shots = process.env.ALIGNIX_E2E_SHOTS;
const shoot = (page, name) => (shots ? page.screenshot({ path: path.join(shots, `${name}.png`) }) : null);

// The page must say a stalled download within this long of its last byte.
const STALL_SAID_MS = 20000;

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".png": "image/png", ".webmanifest": "application/manifest+json",
};
const sha256 = (data) => crypto.createHash("sha256").update(data).digest("hex");

// Every file of a built site, by its path in the site.
function readSite(dir) {
  const files = new Map();
  const walk = (sub) => {
    for (const entry of fs.readdirSync(path.join(dir, sub), { withFileTypes: true })) {
      const name = path.posix.join(sub, entry.name);
      if (entry.isDirectory()) walk(name);
      else files.set(name, fs.readFileSync(path.join(dir, name)));
    }
  };
  walk("");
  return files;
}

// Another build of the same site: its WebAssembly carries one more (custom, ignored)
// section, and the page's script and the worker know that copy and no other.
function anotherBuild(site) {
  const other = new Map(site);
  const wasm = site.get("alignix.wasm");
  const name = Buffer.from("another-build");
  const payload = Buffer.alloc(16, 7);
  const section = Buffer.concat([Buffer.from([0, name.length + 1 + payload.length, name.length]), name, payload]);
  const otherWasm = Buffer.concat([wasm, section]);
  other.set("alignix.wasm", otherWasm);
  const swap = (text, pairs) => pairs.reduce((t, [a, b]) => t.split(a).join(b), text);
  const page = swap(String(site.get("alignix-page.js")),
                    [[sha256(wasm), sha256(otherWasm)], [`, ${wasm.length}]`, `, ${otherWasm.length}]`]]);
  other.set("alignix-page.js", Buffer.from(page));
  const sw = String(site.get("alignix-sw.js"));
  const version = sw.match(/"alignix-" \+ "([0-9a-f]{16})"|CACHE_PREFIX \+ "([0-9a-f]{16})"/);
  other.set("alignix-sw.js", Buffer.from(swap(sw, [
    [sha256(wasm), sha256(otherWasm)],
    [sha256(site.get("alignix-page.js")), sha256(other.get("alignix-page.js"))],
    [version[1] || version[2], "feedfacefeedface"],
  ])));
  return other;
}

// Serves folders of builds (`folders`: "/a/" -> files) under the strict policy, with
// validators as a static server. `trouble(pathname)` may say what goes wrong with a file:
// "stall" (half of it, then nothing more, the connection left open), "cut" (half of it,
// then the connection closed), "withhold" (404), or a Buffer to send instead.
// `server.lastByteAt` is when the last byte of a stalled file left.
function troubleServer(folders, trouble = () => null) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const folder = Object.keys(folders).find((f) => url.pathname.startsWith(f));
    const name = folder && (url.pathname.slice(folder.length) || "index.html");
    let body = folder && folders[folder].get(name);
    if (!body) {
      res.writeHead(404).end();
      return;
    }
    const how = server.trouble(url.pathname);
    if (how === "withhold") {
      res.writeHead(404, { "Content-Security-Policy": STRICT_POLICY }).end();
      return;
    }
    if (Buffer.isBuffer(how)) body = how;
    const headers = { ETag: `"${sha256(body).slice(0, 16)}"`, "Content-Security-Policy": STRICT_POLICY,
                      "Content-Type": TYPES[path.extname(name)] || "application/octet-stream" };
    if (!how && req.headers["if-none-match"] === headers.ETag) {
      res.writeHead(304, headers).end();
      return;
    }
    res.writeHead(200, { ...headers, "Content-Length": body.length });
    if (how === "stall" || how === "cut") {
      res.write(body.subarray(0, body.length >> 1), () => { server.lastByteAt = Date.now(); });
      if (how === "cut") setTimeout(() => res.destroy(), 50);
      else server.stalled.push(res);
      return;
    }
    server.sent += body.length;
    res.end(body);
  });
  server.trouble = trouble;
  server.sent = 0; // bytes of the files served whole
  server.stalled = [];
  server.url = (folder) => `http://127.0.0.1:${server.address().port}${folder}`;
  server.shut = () => {
    for (const res of server.stalled) res.destroy();
    server.close();
    server.closeAllConnections();
  };
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function pageOf(context) {
  const page = await context.newPage();
  page.setDefaultTimeout(STEP_TIMEOUT_MS);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  return { page, errors };
}

// `body(page, errors)` on a page of `url` in a context of its own, without the worker:
// what is tried is the network and the HTTP cache.
async function withoutWorker(browser, url, body) {
  const context = await newContext(browser, { viewport: { width: 1000, height: 750 }, serviceWorkers: "block" });
  try {
    const { page, errors } = await pageOf(context);
    await page.goto(url);
    await body(page, errors);
  } finally {
    await context.close();
  }
}

async function said(page) {
  return page.evaluate(() => ({
    status: document.getElementById("status").innerText.replace(/\s+/g, " ").trim(),
    button: document.querySelector("#status button")?.textContent,
    page: document.body.innerText,
    violations: window.policyViolations,
  }));
}

// The retry brings the game: running, its menu drawn, nothing refused by the policy.
async function retryPlays(page, errors, what, click = "#status button") {
  await page.click(click);
  await page.waitForSelector("body[data-state=running]");
  await waitMenu(await gameOn(page, errors));
  const v = await page.evaluate(() => window.policyViolations);
  check(v.length === 0 && errors.length === 0,
        `${what}: the retry brings the menu${v.length + errors.length ? ": " + [...v, ...errors].join("; ") : ""}`);
}

// A download stalls halfway: the progress shows what came of the total, the page says
// so within 20 s of the last byte, and the retry, past the caches, plays.
async function stalled(browser, server) {
  at("a stalled download");
  server.trouble = (p) => (p === "/a/alignix.wasm" ? "stall" : null);
  await withoutWorker(browser, server.url("/a/"), async (page, errors) => {
    await page.waitForFunction(() => {
      const bar = document.querySelector("#status progress");
      return bar && bar.value > 0 && bar.value < bar.max;
    }, null, { polling: 50 });
    const progress = await said(page);
    await shoot(page, "download-progress");
    check(/^Téléchargement du jeu : \d+ ko sur \d+ ko$/.test(progress.status),
          `while it downloads: "${progress.status}", and a bar`);
    await page.waitForSelector("body[data-state=failed]", { timeout: STALL_SAID_MS + 5000 });
    const after = Date.now() - server.lastByteAt;
    await shoot(page, "download-stalled");
    const s = await said(page);
    check(/s'est arrêté/.test(s.status) && s.button === "Réessayer" && after < STALL_SAID_MS,
          `stalled: "${s.status}" ${(after / 1000).toFixed(1)} s after the last byte`);
    server.trouble = () => null;
    await retryPlays(page, errors, "stalled");
  });
}

// Files cut on the way (the connection closed halfway) or never served: words, a retry.
async function cutAndWithheld(browser, server) {
  for (const file of ["alignix.wasm", "alignix.js"]) {
    at(`${file} cut on the way`);
    server.trouble = (p) => (p === `/a/${file}` ? "cut" : null);
    await withoutWorker(browser, server.url("/a/"), async (page, errors) => {
      await page.waitForSelector("body[data-state=failed]");
      const s = await said(page);
      check(/n'a pas pu être téléchargé/.test(s.status) && s.button === "Réessayer" &&
            !/Error|fetch|wasm|\.js|HTTP/i.test(s.page), `${file} cut: "${s.status}"`);
      server.trouble = () => null;
      await retryPlays(page, errors, `${file} cut`);
    });
  }

  at("the page's script withheld");
  server.trouble = (p) => (p === "/a/alignix-page.js" ? "withhold" : null);
  await withoutWorker(browser, server.url("/a/"), async (page, errors) => {
    await page.waitForLoadState("load");
    const s = await said(page);
    await shoot(page, "download-no-page-script");
    check(/JavaScript/.test(s.status) && /rechargez la page/.test(s.status) && s.violations.length === 0,
          `no page script: the page still says "${s.status}"`);
    server.trouble = () => null;
    await retryPlays(page, errors, "the page's script withheld", "#status a");
  });
}

// The server holds another build's WebAssembly than the page's (the site updated under a
// page already loaded): said as such, not as a connection problem; once the server holds
// the whole new build, the retry takes its page and plays.
async function anotherBuildsFile(browser, server, other) {
  at("another build's WebAssembly");
  server.trouble = (p) => (p === "/a/alignix.wasm" ? other.get("alignix.wasm") : null);
  await withoutWorker(browser, server.url("/a/"), async (page, errors) => {
    await page.waitForSelector("body[data-state=failed]");
    const s = await said(page);
    await shoot(page, "download-another-build");
    check(/pas de la même version/.test(s.status) && !/connexion/.test(s.status) && s.button === "Réessayer",
          `another build's file: "${s.status}"`);
    server.trouble = (p) => (p.startsWith("/a/") ? other.get(p.slice(3) || "index.html") || null : null);
    await retryPlays(page, errors, "another build's file");
    server.trouble = () => null;
  });
}

// The worker's kept copies: a spoiled one is replaced from the network; two builds in two
// folders keep each their own cache, a new build of one replaces its own alone; offline,
// each folder plays from its copy.
async function offlineCopies(browser, server, folders) {
  const context = await newContext(browser, { viewport: { width: 1000, height: 750 } });
  try {
    const { page, errors } = await pageOf(context);
    const visit = async (folder) => {
      await page.goto(server.url(folder));
      await page.waitForSelector("body[data-state=running]");
      await page.waitForFunction(() => navigator.serviceWorker.controller?.state === "activated");
      await waitMenu(await gameOn(page, errors));
    };
    const kept = () => page.evaluate(async () => {
      const all = {};
      for (const name of await caches.keys()) {
        const wasm = await (await caches.open(name)).match(new URL("alignix.wasm", location).href);
        all[name] = wasm ? (await wasm.arrayBuffer()).byteLength : 0;
      }
      return all;
    });

    at("two builds in two folders");
    await visit("/a/");
    await visit("/b/");
    const both = await kept();
    const names = Object.keys(both);
    check(names.length === 2 && names.includes("alignix-feedfacefeedface"),
          `each folder's worker keeps its own cache: ${names.join(", ")}`);

    at("a spoiled copy in the worker's cache");
    const whole = folders["/b/"].get("alignix.wasm").length;
    await page.evaluate(async () => {
      const cache = await caches.open("alignix-feedfacefeedface");
      const url = new URL("alignix.wasm", location).href;
      const good = await (await cache.match(url)).arrayBuffer();
      await cache.put(url, new Response(good.slice(0, good.byteLength >> 1),
                                        { headers: { "Content-Type": "application/wasm" } }));
    });
    check((await kept())["alignix-feedfacefeedface"] < whole, "the cached WebAssembly cut in half");
    await page.reload();
    await page.waitForSelector("body[data-state=running]");
    await waitMenu(await gameOn(page, errors));
    check((await kept())["alignix-feedfacefeedface"] === whole, "the worker replaced it from the network: it plays");

    at("a new build in one folder");
    const bWorker = String(folders["/b/"].get("alignix-sw.js"));
    folders["/b/"].set("alignix-sw.js", Buffer.from(bWorker.split("feedfacefeedface").join("0123456789abcdef")));
    await page.evaluate(() => new Promise((done) => {
      navigator.serviceWorker.addEventListener("controllerchange", done);
      navigator.serviceWorker.getRegistration().then((r) => r.update());
    }));
    await page.waitForFunction(() => navigator.serviceWorker.controller?.state === "activated");
    const after = Object.keys(await kept()).sort();
    const aCache = names.find((n) => n !== "alignix-feedfacefeedface");
    check(same(after, [aCache, "alignix-0123456789abcdef"].sort()),
          `the new build replaced its folder's cache alone: ${after.join(", ")}`);

    at("both folders offline");
    await context.setOffline(true);
    for (const folder of ["/a/", "/b/"]) {
      const response = await page.goto(server.url(folder));
      check(response?.fromServiceWorker(), `${folder} from its worker, offline`);
      await page.waitForSelector("body[data-state=running]");
      await waitMenu(await gameOn(page, errors));
    }
    check(errors.length === 0 && (await page.evaluate(() => window.policyViolations)).length === 0,
          `offline copies kept: no page errors${errors.length ? ": " + errors.join("; ") : ""}`);
  } finally {
    await context.close();
  }
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// The page's figures, reported: the bytes of a first visit (the worker's copies
// included), and the time to the menu at full speed and over a slow link (the usual
// "slow 4G": 1.6 Mbit/s down, 150 ms round trips), without a worker.
async function figures(browser, server) {
  at("the first visit's bytes");
  server.trouble = () => null;
  let context = await newContext(browser, { viewport: { width: 1000, height: 750 } });
  let firstVisit;
  try {
    const { page, errors } = await pageOf(context);
    server.sent = 0;
    await page.goto(server.url("/a/"));
    await page.waitForFunction(() => navigator.serviceWorker.controller?.state === "activated");
    await waitMenu(await gameOn(page, errors));
    firstVisit = server.sent;
  } finally {
    await context.close();
  }
  const toMenu = async (link) => {
    context = await newContext(browser, { viewport: { width: 1000, height: 750 }, serviceWorkers: "block" });
    try {
      const { page, errors } = await pageOf(context);
      const cdp = await context.newCDPSession(page);
      await cdp.send("Network.enable");
      if (link) await cdp.send("Network.emulateNetworkConditions", { offline: false, ...link });
      const started = Date.now();
      await page.goto(server.url("/a/"), { timeout: 60000 });
      await page.waitForSelector("body[data-state=running]", { timeout: 60000 });
      await waitMenu(await gameOn(page, errors));
      return (Date.now() - started) / 1000;
    } finally {
      await context.close();
    }
  };
  at("the time to the menu");
  const fast = await toMenu(null);
  const slow = await toMenu({ latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
  console.log(`measured: a first visit downloads ${(firstVisit / 1024).toFixed(0)} KiB (the worker's ` +
              `copies included, uncompressed); the menu after ${fast.toFixed(2)} s here, ` +
              `${slow.toFixed(2)} s over a slow link (1.6 Mbit/s, 150 ms)`);
}

runInChromium(async (browser, site) => {
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const a = readSite(site);
  const b = anotherBuild(a);
  const folders = { "/a/": a, "/b/": b };
  const server = await troubleServer(folders);
  try {
    await cutAndWithheld(browser, server);
    await anotherBuildsFile(browser, server, b);
    await offlineCopies(browser, server, folders);
    await stalled(browser, server);
    await figures(browser, server);
  } finally {
    server.shut();
  }
});
