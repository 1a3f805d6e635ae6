// Plays the browser build in chromium, checked by the canvas's pixels and by the pointer
// records the page hands to the program. With a mouse: the page around the screen, a
// Classique game's first move, the computer's answer, a help bubble, the arrow at the
// screen's edges, full screen. With a touch screen, at a sharp scale: a tap starts a game
// and plays, a long press opens a bubble. Offline: the service worker's copy plays.
// Usage: node e2e.mjs SITE_DIR   (exit 0 passed, 1 failed)
import { chromium } from "playwright-core";
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { pathToFileURL } from "node:url";

const TOTAL_TIMEOUT_MS = 150000;
const STEP_TIMEOUT_MS = 15000;

const LIGHTGRAY = [0xaa, 0xaa, 0xaa];
const BLACK = [0x00, 0x00, 0x00];
const LIGHTRED = [0xff, 0x55, 0x55];
const YELLOW = [0xff, 0xff, 0x55];
const WHITE = [0xff, 0xff, 0xff];
const BLUE = [0x00, 0x00, 0xaa];
const CYAN = [0x00, 0xaa, 0xaa];
// The symbols' colours, as the game names them (CROSS_COLOUR, RING_COLOUR).
const CROSS_COLOUR = BLACK;
const RING_COLOUR = LIGHTRED;

// The 3 x 3 board: cells of 31 pixels from these corners.
const CELL_X = [270, 305, 340];
const CELL_Y = [210, 245, 280];
const cellRect = (i) => [CELL_X[i % 3], CELL_Y[Math.floor(i / 3)],
                         CELL_X[i % 3] + 30, CELL_Y[Math.floor(i / 3)] + 30];
const CLASSIQUE = [70, 13];
const CLASSIQUE_CENTRE = [74, 13]; // where snapping puts the pointer
const MOYEN = [70, 30];
const TOP_LEFT_CELL = [285, 225];
const AWAY = [600, 450]; // black, far from all that is checked: the arrow goes there
// The board's light grey frame: its left bar, Gray20 on black.
const LEFT_BAR = [257, 173, 267, 322];
const BUBBLE = [MOYEN[0] + 20, MOYEN[1] + 20, MOYEN[0] + 260, MOYEN[1] + 85];
// The cross of the top left cell, point by point.
const CROSS = [];
for (let k = 0; k <= 26; ++k) CROSS.push([272 + k, 212 + k], [272 + k, 238 - k]);
// The arrow's white body, one column in from its tip.
const arrowBody = ([x, y]) => Array.from({ length: 9 }, (_, i) => [x + 1, y + 2 + i]);
// What the arrow, its tip at `tip`, leaves visible of `points`.
const besideArrow = (points, [x, y]) =>
  points.filter(([px, py]) => px < x || px > x + 12 || py < y || py > y + 19);

let step = "start";

function findOnPath(names) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  return null;
}

// The policy a careful site sends: the page must work and fill its view under it.
const STRICT_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'";

// Serves the site as a static server does, under the strict policy, with validators (an ETag, the file's time)
// that let a browser revalidate its copy: 304, nothing downloaded. `change(pathname,
// data)` may give other contents for a file; `server.downloads` counts, for each path,
// the answers that carried the file.
function serve(root, change = (pathname, data) => data) {
  const types = {
    ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
    ".png": "image/png", ".webmanifest": "application/manifest+json",
  };
  const downloads = {};
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const file = path.join(root, path.normalize(url.pathname === "/" ? "/index.html" : url.pathname));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      const body = change(url.pathname, data);
      const etag = `"${crypto.createHash("sha256").update(body).digest("hex").slice(0, 16)}"`;
      const headers = { ETag: etag, "Last-Modified": fs.statSync(file).mtime.toUTCString(),
                        "Content-Security-Policy": STRICT_POLICY };
      if (req.headers["if-none-match"] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      downloads[url.pathname] = (downloads[url.pathname] || 0) + 1;
      res.writeHead(200, { ...headers, "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      res.end(body);
    });
  });
  server.downloads = downloads;
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

// Installed in the page: how many pixels of `rgb` in the rectangle (edges included), or
// at the listed points, in screen pixels (the canvas may hold the screen enlarged a whole
// number of times); and a log of the pointer records the program takes.
function installHelpers() {
  window.policyViolations = [];
  document.addEventListener("securitypolicyviolation", (e) => {
    window.policyViolations.push(`${e.violatedDirective} ${e.blockedURI}`);
  });
  const same = (d, i, rgb) => d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2];
  const read = ([x1, y1, x2, y2]) => {
    const canvas = document.getElementById("screen");
    const k = canvas.width / 640;
    const w = (x2 - x1 + 1) * k;
    const d = canvas.getContext("2d").getImageData(x1 * k, y1 * k, w, (y2 - y1 + 1) * k).data;
    const at = (x, y) => (((y - y1) * k) * w + (x - x1) * k) * 4;
    at.d = d;
    return at;
  };
  window.countIn = (rect, rgb) => {
    const at = read(rect);
    let n = 0;
    for (let y = rect[1]; y <= rect[3]; ++y)
      for (let x = rect[0]; x <= rect[2]; ++x) if (same(at.d, at(x, y), rgb)) ++n;
    return n;
  };
  // Where the arrow's tip is on a black row below it: its first white pixel in row y + 6
  // is one right of the tip; -1 when the row shows none.
  window.arrowXAt = (y) => {
    const at = read([0, y + 6, 639, y + 6]);
    for (let x = 0; x < 640; ++x) if (same(at.d, at(x, y + 6), [255, 255, 255])) return x - 1;
    return -1;
  };
  // The pixels of a rectangle, as a text to compare.
  window.pixelsOf = (rect) => {
    const at = read(rect);
    let h = 2166136261;
    for (let i = 0; i < at.d.length; ++i) h = Math.imul(h ^ at.d[i], 16777619);
    return `${at.d.length}:${h >>> 0}`;
  };
  window.countAt = (points, rgb) => {
    const at = read([0, 0, 639, 479]);
    return points.filter(([x, y]) => same(at.d, at(x, y), rgb)).length;
  };
  // On the window, so after the page's own listeners: whether the browser's menu opens.
  window.addEventListener("contextmenu", (e) => { window.contextMenuShown = !e.defaultPrevented; });
  // Pointer records [x, y, buttons], as the program takes them.
  window.pointerRecords = [];
  window.recordPointer = () => {
    const screen = Module.alignixScreen;
    // The program's own runs: from a wait's end to the next wait (the search included).
  for (const name of ["nextFrame", "yieldTurn", "waitInput"]) {
    const wait = screen[name];
    screen[name] = (...args) => {
      const w = window.watch;
      if (w && !w.done && w.resumedAt !== undefined)
        w.longestRun = Math.max(w.longestRun, performance.now() - w.resumedAt);
      const waited = wait.apply(screen, args);
      waited.then(() => { if (window.watch) window.watch.resumedAt = performance.now(); });
      return waited;
    };
  }
  const take = screen.takeEvents;
    screen.takeEvents = (max) => {
      const taken = take.call(screen, max);
      for (let i = 0; i < taken.length; i += 4) {
        if (taken[i] === 1) window.pointerRecords.push(taken.slice(i + 1, i + 4));
        if (taken[i] === 6) window.letGoTaken = (window.letGoTaken || 0) + 1;
        if (taken[i] === 2) (window.keyRecords ??= []).push(taken.slice(i + 1, i + 4));
      }
      return taken;
    };
  };
}

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log(`ok: ${what}`);
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

async function newContext(browser, options) {
  const context = await browser.newContext(options);
  await context.addInitScript(installHelpers);
  return context;
}

// A page of the game in `context`, loaded and running, with its screen's place and the
// pixel and record helpers.
async function openGame(context, url) {
  const page = await context.newPage();
  page.setDefaultTimeout(STEP_TIMEOUT_MS);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForSelector("body[data-state=running]");
  await page.evaluate(() => window.recordPointer());
  return gameOn(page, errors);
}

async function gameOn(page, errors) {
  const box = await page.evaluate(() => {
    const c = document.getElementById("screen");
    const r = c.getBoundingClientRect();
    const s = document.getElementById("stage").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height,
             stage: { left: s.left, top: s.top, width: s.width, height: s.height },
             rendering: getComputedStyle(c).imageRendering, scaling: c.dataset.scaling,
             bufferWidth: c.width };
  });
  const scale = box.width / 640;
  const g = {
    page, box, scale, errors,
    client: ([x, y]) => [box.left + (x + 0.5) * scale, box.top + (y + 0.5) * scale],
    count: (rect, rgb) => page.evaluate(([r, c]) => window.countIn(r, c), [rect, rgb]),
    countAt: (points, rgb) => page.evaluate(([p, c]) => window.countAt(p, c), [points, rgb]),
    waitCount: (rect, rgb, least) =>
      page.waitForFunction(([r, c, n]) => window.countIn(r, c) >= n, [rect, rgb, least],
                           { polling: 50 }),
    waitAll: (points, rgb) =>
      page.waitForFunction(([p, c]) => window.countAt(p, c) === p.length, [points, rgb],
                           { polling: 50 }),
    // The last pointer record taken once it is `record`, and all those taken till then.
    waitRecord: async (record) => {
      await page.waitForFunction((r) => {
        const all = window.pointerRecords;
        return all.length > 0 && JSON.stringify(all[all.length - 1]) === JSON.stringify(r);
      }, record, { polling: 20 });
      return page.evaluate(() => window.pointerRecords.splice(0));
    },
    rings: async () => {
      let n = 0;
      for (let i = 0; i < 9; ++i) if (await g.count(cellRect(i), RING_COLOUR) > 40) ++n;
      return n;
    },
  };
  return g;
}

async function waitMenu(g) {
  step = "the menu";
  await g.waitCount([7, 6, 142, 21], LIGHTGRAY, 136 * 16 * 0.5);
  check(true, "menu drawn");
}

async function waitBoard(g) {
  await g.waitCount(LEFT_BAR, LIGHTGRAY, 11 * 150 * 0.4);
  await g.waitCount(cellRect(8), LIGHTGRAY, 31 * 31 * 0.7);
  check(true, "board drawn with its light grey frame");
}

// Ring count once the game reads the mouse: the pause before a game is over when the
// pointer shows again (the arrow for 50 ms, where a new game puts it or where the real
// pointer went); the computer's opening ring, if any, is in the middle.
async function opening(g) {
  await pauseOver(g);
  const opened = await g.rings();
  check(opened === 0 || (opened === 1 && await g.count(cellRect(4), RING_COLOUR) > 40),
        `opening: ${opened === 1 ? "the computer's ring in the middle" : "the player's turn"}`);
  return opened;
}

async function pauseOver(g) {
  step = "the pause before the game";
  await g.page.evaluate(() => { window.arrowSince = undefined; });
  await g.page.waitForFunction(([spots, white]) => {
    if (!spots.some((p) => window.countAt(p, white) === p.length)) {
      window.arrowSince = undefined;
      return false;
    }
    window.arrowSince ??= performance.now();
    return performance.now() - window.arrowSince >= 50;
  }, [[arrowBody([0, 0]), arrowBody(AWAY), arrowBody(TOP_LEFT_CELL)], WHITE], { polling: 10 });
}

async function waitAnswer(g, opened) {
  step = "the computer's answer";
  const deadline = Date.now() + STEP_TIMEOUT_MS;
  while (await g.rings() < opened + 1 && Date.now() < deadline) await g.page.waitForTimeout(50);
  check(await g.rings() === opened + 1, "the computer answered with one ring");
}

async function checkPage(page) {
  step = "the page around the screen";
  const p = await page.evaluate(async () => {
    const screen = document.getElementById("screen");
    const html = new DOMParser().parseFromString(await (await fetch("./")).text(), "text/html");
    const unscripted = html.getElementById("status");
    return {
      title: document.title,
      heading: document.querySelector("main h1")?.textContent,
      howTo: document.getElementById("how-to")?.textContent.replace(/\s+/g, " ") || "",
      inMain: screen.closest("main") !== null,
      label: screen.getAttribute("aria-label") || "",
      // What the page says before its script runs, and for good without it.
      unscripted: unscripted?.textContent.replace(/\s+/g, " ") || "",
      reload: unscripted?.querySelector("a")?.getAttribute("href"),
      inline: html.querySelectorAll("style, script:not([src]), [style]").length,
      violations: window.policyViolations,
    };
  });
  check(p.title === "Alignix" && p.heading === "Alignix", "title and heading");
  check(/clic gauche/i.test(p.howTo) && /clic droit/i.test(p.howTo) && /menu/.test(p.howTo),
        `how to play: "${p.howTo}"`);
  check(p.inMain && p.label !== "", `the screen in <main>, labelled "${p.label}"`);
  check(/JavaScript/.test(p.unscripted) && /rechargez la page/.test(p.unscripted) && p.reload === "./",
        `without its script, the page says: "${p.unscripted}"`);
  check(p.inline === 0 && p.violations.length === 0,
        `no inline script or style, nothing refused by the strict policy${p.violations.map((v) => ": " + v).join("")}`);

  step = "the manifest";
  const m = await page.evaluate(async () => {
    const link = document.querySelector("link[rel=manifest]");
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const img = new Image();
      img.src = new URL(icon.src, link.href);
      await img.decode();
      // What lies outside the circle that every mask keeps (40 % of the side round the
      // centre): the share of its pixels that are not black.
      const c = document.createElement("canvas");
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      let outside = 0, lit = 0;
      for (let y = 0; y < c.height; ++y)
        for (let x = 0; x < c.width; ++x) {
          if (Math.hypot(x + 0.5 - c.width / 2, y + 0.5 - c.height / 2) <= 0.4 * c.width) continue;
          ++outside;
          const i = (y * c.width + x) * 4;
          if (d[i] || d[i + 1] || d[i + 2]) ++lit;
        }
      icons.push({ sizes: icon.sizes, purpose: icon.purpose || "any",
                   loaded: `${img.naturalWidth}x${img.naturalHeight}`, litOutside: lit / outside });
    }
    return { manifest, icons };
  });
  check(m.manifest.name === "Alignix" && m.manifest.display === "standalone" &&
        m.manifest.background_color === "#000000" && m.manifest.theme_color === "#aaaaaa",
        "manifest: name, standalone, black background, light grey theme");
  check(m.manifest.id === "alignix" && m.manifest.orientation === "landscape",
        `manifest: id "${m.manifest.id}", orientation ${m.manifest.orientation}`);
  check(m.icons.every((i) => i.sizes === i.loaded), `icons of the declared sizes: ${m.icons.map((i) => i.loaded).join(", ")}`);
  const any = (side) => m.icons.some((i) => i.sizes === `${side}x${side}` && i.purpose === "any");
  check(any(192) && any(512), "icons of 192 and 512 pixels");
  const maskable = m.icons.filter((i) => i.purpose === "maskable");
  check(maskable.length === 1 && maskable[0].sizes === "512x512" && maskable[0].litOutside === 0,
        "a maskable icon of 512 pixels, black outside the circle that masks keep");
}

// Whether the browser's menu opens on a right click at a point of the page, and what is
// selected after a drag across it.
async function menuAndSelection(page, [x, y]) {
  await page.evaluate(() => { window.contextMenuShown = undefined; getSelection().removeAllRanges(); });
  await page.mouse.click(x, y, { button: "right" });
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + 300, y + 40, { steps: 5 });
  await page.mouse.up();
  return page.evaluate(() => ({ menu: window.contextMenuShown, selected: getSelection().toString() }));
}

async function withMouse(browser, url) {
  // Twice the screen and its ring fit, close to the largest 4:3 picture: the whole scale.
  // No room for the words beside it: they go below, and the screen's area is centred with
  // wide margins.
  const context = await newContext(browser, { viewport: { width: 1500, height: 980 } });
  try {
    step = "loading the page";
    const g = await openGame(context, url);
    const { page, box, scale, client } = g;
    await checkPage(page);

    step = "the screen's place";
    check(box.stage.top === 0 && Math.abs(box.stage.width - 980 * 4 / 3) < 0.5 && box.stage.height === 980,
          `the screen's area, 4:3, the view's height: ${box.stage.width} x ${box.stage.height}`);
    const words = await page.evaluate(() => document.getElementById("about").getBoundingClientRect().toJSON());
    check(words.top >= 980, `the words below it, from y ${words.top}`);
    check(scale === 2 && box.height === 480 * scale && box.bufferWidth === 640,
          `whole scale ${scale} in a ${box.stage.width} x ${box.stage.height} area`);
    const s = box.stage;
    check(Math.abs(box.left - s.left - (s.left + s.width - box.width - box.left)) <= 1 &&
          Math.abs(box.top - s.top - (s.top + s.height - box.height - box.top)) <= 1,
          "screen centred");
    check(box.rendering === "pixelated", "sharp pixels");

    await waitMenu(g);

    step = "choosing Classique";
    await page.mouse.move(...client(CLASSIQUE));
    await page.mouse.click(...client(CLASSIQUE));
    await page.mouse.move(...client(AWAY));
    await waitBoard(g);
    const opened = await opening(g);

    step = "playing the top left cell";
    check(await g.countAt(CROSS, CROSS_COLOUR) === 0, "top left cell empty");
    await page.mouse.move(...client(TOP_LEFT_CELL));
    await page.mouse.click(...client(TOP_LEFT_CELL));
    await page.mouse.move(...client(AWAY));
    await g.waitAll(CROSS, CROSS_COLOUR);
    check(true, "black cross in the cell played");
    const played = await g.waitRecord([...AWAY, 0]);
    const at = played.findIndex((r) => same(r, [...TOP_LEFT_CELL, 1]));
    check(at > 0 && same(played[at + 1], [...TOP_LEFT_CELL, 0]),
          "the click's press and release each a record at its own position");

    await waitAnswer(g, opened);

    step = "help bubble";
    await page.mouse.move(...client(MOYEN));
    await page.mouse.click(...client(MOYEN), { button: "right" });
    await g.waitCount(BUBBLE, YELLOW, 241 * 66 * 0.5);
    check(true, "yellow help bubble at the pointer");
    check(await page.evaluate(() => window.contextMenuShown === false), "no context menu");
    await page.mouse.move(...client(AWAY));
    await page.waitForFunction((c) => window.countIn([0, 0, 639, 479], c) === 0, YELLOW,
                               { polling: 50 });
    check(await g.count(LEFT_BAR, LIGHTGRAY) >= 11 * 150 * 0.4, "bubble gone, the board as it was");

    step = "the pointer put back at (0, 0)";
    // The closed bubble moves the pointer to (0, 0); the real one cannot follow, so the
    // arrow is drawn there until the real pointer moves.
    await g.waitAll(arrowBody([0, 0]), WHITE);
    check(await g.count([AWAY[0], AWAY[1], AWAY[0] + 11, AWAY[1] + 18], WHITE) === 0,
          "arrow at (0, 0), none under the real pointer");
    await page.mouse.move(...client([AWAY[0] + 1, AWAY[1]]));
    await page.waitForFunction(([r, c]) => window.countIn(r, c) > 20,
                               [[AWAY[0] + 1, AWAY[1], AWAY[0] + 12, AWAY[1] + 18], WHITE],
                               { polling: 50 });
    check(await g.countAt(arrowBody([0, 0]), WHITE) === 0,
          "arrow back under the real pointer once it moves");

    step = "the arrow at the screen's edge";
    await page.mouse.move(...client([40, 300]));
    await page.mouse.move(box.left - 30, client([0, 300])[1]); // beside the screen
    await g.waitRecord([0, 300, 0]);
    await g.waitAll(arrowBody([0, 300]), WHITE);
    check(true, "moved out beside the screen: the arrow stops at its left edge");

    step = "a drag out of the screen";
    await page.mouse.move(...client([400, 300]));
    await page.mouse.down();
    await page.mouse.move(20, client([0, 300])[1], { steps: 4 }); // far into the left margin
    await g.waitAll(arrowBody([0, 300]), WHITE);
    await page.mouse.up();
    const drag = await g.waitRecord([0, 300, 0]);
    const pressed = drag.findIndex((r) => same(r, [400, 300, 1]));
    check(pressed >= 0 && drag.slice(pressed + 1).every((r) => r[2] === 1 || same(r, [0, 300, 0])) &&
          same(drag.slice(-2), [[0, 300, 1], [0, 300, 0]]),
          "held out far to the left: pressed where it was pressed, the arrow at the left edge, " +
          "released there");
    await page.mouse.move(20, client([0, 100])[1]); // without a button, too far to follow
    await page.mouse.move(...client([200, 100]));
    const after = await g.waitRecord([200, 100, 0]);
    check(after.length === 1, "not followed far from the screen without a button");

    step = "a button held";
    // The game hides and shows the pointer on every poll while a button is down; every
    // frame must still show the arrow.
    await page.mouse.move(...client(AWAY));
    await g.waitAll(arrowBody(AWAY), WHITE);
    await page.mouse.down();
    const frames = await page.evaluate(([points, white]) => new Promise((done) => {
      let seen = 0, missing = 0;
      const frame = () => {
        ++seen;
        if (window.countAt(points, white) !== points.length) ++missing;
        if (seen < 30) requestAnimationFrame(frame); else done({ seen, missing });
      };
      requestAnimationFrame(frame);
    }), [arrowBody(AWAY), WHITE]);
    await page.mouse.up();
    check(frames.missing === 0, `a button held: the arrow in ${frames.seen - frames.missing} of ${frames.seen} frames`);

    step = "focus";
    const focus = () => page.evaluate(() => {
      const c = getComputedStyle(document.getElementById("screen"));
      return { id: document.activeElement?.id, outline: `${c.outlineStyle} ${c.outlineWidth}` };
    });
    let f = await focus();
    check(f.id === "screen" && f.outline === "solid 2px", `the screen has the keys and its ring: ${f.outline}`);
    await page.click("h1"); // scrolled to, below the screen
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.waitForFunction(() => window.scrollY === 0);
    f = await focus();
    check(f.id !== "screen" && f.outline.startsWith("none"), `the page's text clicked: no ring (${f.outline})`);
    await page.mouse.click(...client(AWAY));
    f = await focus();
    check(f.id === "screen" && f.outline === "solid 2px", "a click on the screen gives it the keys");

    step = "the margins";
    const margin = [box.left - 4, box.top + box.height / 2]; // beside the ring
    let m = await menuAndSelection(page, margin);
    check(m.menu === false && m.selected === "", `no menu nor selection on the margin: ${JSON.stringify(m)}`);
    m = await menuAndSelection(page, await page.evaluate(() => {
      const p = document.querySelector("#how-to p");
      p.scrollIntoView();
      const r = p.getBoundingClientRect();
      return [r.left + 2, r.top + 5];
    }));
    check(m.menu === true && m.selected !== "", "the page's text keeps its menu and can be selected");
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.waitForFunction(() => window.scrollY === 0);
    await page.mouse.click(...client(AWAY));

    step = "full screen";
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement === document.getElementById("stage"));
    const full = await page.evaluate(() => {
      const s = document.getElementById("stage").getBoundingClientRect();
      const c = document.getElementById("screen").getBoundingClientRect();
      return { stage: [s.left, s.top, s.width, s.height], screen: [c.left, c.top, c.width, c.height],
               focused: document.activeElement?.id };
    });
    check(full.stage[0] === 0 && full.stage[1] === 0 && full.stage[2] === 1500 && full.stage[3] === 980,
          `the screen's area alone fills the view: ${full.stage.join(" ")}`);
    check(same(full.screen, [110, 10, 1280, 960]) && full.focused === "screen",
          "at whole scale 2, centred, with the keys");
    m = await menuAndSelection(page, [80, 490]);
    check(m.menu === false && m.selected === "", `no menu nor selection on the margin in full screen: ${JSON.stringify(m)}`);
    // As a real key: the browser, not the page, leaves full screen on it, before the page
    // sees it; playwright's own key events reach the page alone.
    const cdp = await context.newCDPSession(page);
    for (const type of ["rawKeyDown", "keyUp"])
      await cdp.send("Input.dispatchKeyEvent", { type, key: "Escape", code: "Escape",
                                                 windowsVirtualKeyCode: 27, nativeVirtualKeyCode: 27 });
    await page.waitForFunction(() => document.fullscreenElement === null);
    check(true, "Escape leaves full screen");
    await page.waitForFunction(() => document.getElementById("stage").getBoundingClientRect().width < 1400);
    check(same((await gameOn(page, g.errors)).box, box), "the screen back in its place");

    check(g.errors.length === 0, `no page errors${g.errors.length ? ": " + g.errors.join("; ") : ""}`);
  } finally {
    await context.close();
  }
}

async function withTouch(browser, url) {
  // 2 x does not fit: the sharp scale.
  const context = await newContext(browser, { viewport: { width: 900, height: 720 }, hasTouch: true });
  try {
    step = "loading the page on a touch screen";
    const g = await openGame(context, url);
    const { page, box, client } = g;
    const s = box.stage;
    const fill = Math.min(s.width, s.height * 4 / 3) - 2 * 3 * 4 / 3; // less the ring
    check(box.scaling === "sharp" && box.bufferWidth === 1280 && box.rendering === "auto" &&
          Math.abs(box.width - fill) <= 2 && Math.abs(box.height - box.width * 3 / 4) <= 1,
          `sharp scale: enlarged twice, shown ${box.width} x ${box.height} in ${s.width} x ${s.height}`);
    check(Math.abs(box.left - s.left - (s.left + s.width - box.width - box.left)) <= 1 &&
          Math.abs(box.top - s.top - (s.top + s.height - box.height - box.top)) <= 1,
          "screen centred");
    const styles = await page.evaluate(() => {
      const c = getComputedStyle(document.getElementById("screen"));
      return { canvas: [c.touchAction, c.userSelect], page: getComputedStyle(document.body).touchAction,
               viewport: document.querySelector("meta[name=viewport]").content };
    });
    check(same(styles.canvas, ["none", "none"]), "no scrolling, zooming or selecting on the screen");
    check(styles.page === "auto" && !/user-scalable|maximum-scale/.test(styles.viewport),
          "the page elsewhere still zooms");
    await waitMenu(g);

    step = "a tap on Classique";
    await page.touchscreen.tap(...client(CLASSIQUE));
    await waitBoard(g);
    check(same((await g.waitRecord([...CLASSIQUE, 0])).slice(-3),
               [[...CLASSIQUE, 0], [...CLASSIQUE, 1], [...CLASSIQUE, 0]]),
          "a tap: the arrow moved there, then a left press and its release");
    const opened = await opening(g);

    step = "a tap on the top left cell";
    await page.touchscreen.tap(...client(TOP_LEFT_CELL));
    // The arrow stays where the finger was.
    await g.waitAll(besideArrow(CROSS, TOP_LEFT_CELL), CROSS_COLOUR);
    check(true, "black cross in the cell tapped");
    await waitAnswer(g, opened);

    step = "a long press on Moyen";
    const cdp = await context.newCDPSession(page);
    const [x, y] = client(MOYEN);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await g.waitCount(BUBBLE, YELLOW, 241 * 66 * 0.5);
    check(true, "yellow help bubble while the finger is held");
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    check(same((await g.waitRecord([...MOYEN, 0])).slice(-3), [[...MOYEN, 0], [...MOYEN, 2], [...MOYEN, 0]]),
          "a long press: the arrow moved there, then a right press and its release");
    check(await page.evaluate(() => window.contextMenuShown !== true), "no context menu");
    await page.touchscreen.tap(...client(AWAY));
    await page.waitForFunction((c) => window.countIn([0, 0, 639, 479], c) === 0, YELLOW,
                               { polling: 50 });
    check(await g.count(LEFT_BAR, LIGHTGRAY) >= 11 * 150 * 0.4 &&
          await g.countAt(besideArrow(CROSS, TOP_LEFT_CELL), CROSS_COLOUR) > 0,
          "bubble gone, the same game on");

    step = "a finger that moves";
    const from = client([500, 400]), to = client([520, 420]);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: from[0], y: from[1] }] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: to[0], y: to[1] }] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    check(same((await g.waitRecord([520, 420, 0])).slice(-4),
               [[500, 400, 0], [500, 400, 1], [520, 420, 1], [520, 420, 0]]),
          "a drag: pressed where the finger came down, released where it left");

    check(g.errors.length === 0, `no page errors${g.errors.length ? ": " + g.errors.join("; ") : ""}`);
  } finally {
    await context.close();
  }
}

// The browser's turns while the game answers a press: a task that posts itself again
// runs whenever the page's main thread is free, and the longest stretch between two of
// its runs, from a press on a cell until the computer's ring is in a picture presented,
// is how long the page was frozen. On "Moyen" and "Grand", at full speed and at four
// times slower (CDP's CPU throttling); the figures are reported, and the browser must
// have had its turns while the press was held for the program.
const STRETCH_SETTINGS = [
  { name: "Moyen", button: MOYEN, side: 5 },
  { name: "Grand", button: [70, 47], side: 6 },
];
const PRESSES_PER_SETTING = 4;

function installStretchWatch(ring) {
  // The rings' pixels on the board in a presented picture, 640 x 480 R G B A.
  const reds = (rgba, [x1, y1, x2, y2]) => {
    let n = 0;
    for (let y = y1; y <= y2; ++y)
      for (let x = x1; x <= x2; ++x) {
        const i = (y * 640 + x) * 4;
        if (rgba[i] === ring[0] && rgba[i + 1] === ring[1] && rgba[i + 2] === ring[2]) ++n;
      }
    return n;
  };
  const screen = Module.alignixScreen;
  const present = screen.present;
  const take = screen.takeEvents;
  screen.takeEvents = (max) => {
    const taken = take.call(screen, max);
    for (let i = 0; i < taken.length; i += 4)
      if (taken[i] === 1 && taken[i + 3] === 1 && window.watch) window.watch.pressTaken = true;
    return taken;
  };
  window.watch = null;
  screen.present = (rgba) => {
    const w = window.watch;
    if (w && !w.answered && reds(rgba, w.board) > w.redsBefore) w.answered = true;
    present.call(screen, rgba);
  };
  const channel = new MessageChannel();
  // The stretch in which the answer is presented ends at the next turn: it counts too.
  channel.port1.onmessage = () => {
    const w = window.watch;
    if (!w || w.done) return;
    const now = performance.now();
    w.longest = Math.max(w.longest, now - w.last);
    w.last = now;
    ++w.turns;
    if (w.pressTaken) ++w.turnsAfterPress;
    if (w.answered) w.done = true;
    else channel.port2.postMessage(0);
  };
  window.startWatch = (board) => {
    window.watch = { board, redsBefore: window.countIn(board, ring), answered: false,
                     done: false, pressTaken: false, turnsAfterPress: 0, longest: 0, turns: 0,
                     longestRun: 0, resumedAt: undefined,
                     last: performance.now() };
    channel.port2.postMessage(0);
  };
}

async function stretches(browser, url) {
  // At whole scale 2, the picture drawn as it is: the browser's own work for a frame is
  // small, and what is measured is the program's.
  const context = await newContext(browser, { viewport: { width: 1500, height: 980 } });
  const figures = [];
  try {
    step = "loading the page for the stretches";
    const g = await openGame(context, url);
    const { page, client } = g;
    await page.evaluate(installStretchWatch, RING_COLOUR);
    const cdp = await context.newCDPSession(page);
    await waitMenu(g);
    for (const rate of [1, 4]) {
      await cdp.send("Emulation.setCPUThrottlingRate", { rate });
      for (const setting of STRETCH_SETTINGS) {
        step = `${setting.name} at ${rate} x slower`;
        const n = setting.side;
        const first = 320 - ((n - 1) * 35 + 30) / 2 | 0;
        const top = 260 - ((n - 1) * 35 + 30) / 2 | 0;
        const board = [first, top, first + (n - 1) * 35 + 30, top + (n - 1) * 35 + 30];
        let longest = 0, longestRun = 0, turns = Infinity;
        // A new game for each press, so that no game ends meanwhile: the top left cell is
        // always free at the start.
        for (let k = 0; k < PRESSES_PER_SETTING; ++k) {
          await page.mouse.move(...client(setting.button));
          await page.mouse.click(...client(setting.button));
          await page.mouse.move(...client(AWAY));
          await g.waitCount([first - 12, top + 40, first - 2, top + 100], LIGHTGRAY, 11 * 61 * 0.4);
          await g.waitCount([first + 3, top + 3, first + 27, top + 27], LIGHTGRAY, 25 * 25);
          await pauseOver(g);
          await page.evaluate((b) => window.startWatch(b), board);
          await page.mouse.click(...client([first + 15, top + 15]));
          await page.waitForFunction(() => window.watch.done, null, { polling: 20 });
          const w = await page.evaluate(() => window.watch);
          longest = Math.max(longest, w.longest);
          longestRun = Math.max(longestRun, w.longestRun);
          turns = Math.min(turns, w.turnsAfterPress);
          await page.mouse.move(...client(AWAY));
        }
        check(turns >= 2, `${setting.name} at ${rate} x slower: the browser had its turns from the program's ` +
              `taking a press to its answer (${turns} at the fewest)`);
        figures.push(`${setting.name} ${rate} x slower: ${longest.toFixed(1)} ms ` +
                     `(the program's longest run ${longestRun.toFixed(1)} ms)`);
      }
    }
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    console.log(`measured: the longest stretch without a turn for the browser, press to answer ` +
                `(${PRESSES_PER_SETTING} presses each): ${figures.join(", ")}`);
    check(g.errors.length === 0, `no page errors${g.errors.length ? ": " + g.errors.join("; ") : ""}`);
  } finally {
    await context.close();
  }
}

// Where players meet the page, as first shown: phones both ways up, a tablet, a desktop
// page zoomed from 100 to 400 % (the same screen in fewer, larger CSS pixels). The game
// gets most of the largest 4:3 picture the view holds, all of it in view; on a touch
// screen alone the arrow waits for the first touch. With ALIGNIX_E2E_SHOTS=DIR, each
// view is saved there as a PNG to look at.
const MIN_SHARE = 0.85;
const VIEWS = [
  { name: "phone-portrait", width: 412, height: 915, scale: 2.625, touch: true },
  { name: "phone-landscape", width: 915, height: 412, scale: 2.625, touch: true },
  { name: "tablet", width: 1024, height: 768, scale: 2, touch: true },
  { name: "tablet-portrait", width: 768, height: 1024, scale: 2, touch: true },
  ...[1, 1.5, 2, 3, 4].map((zoom) => ({ name: `desktop-zoom-${zoom * 100}`, width: Math.round(1280 / zoom),
                                   height: Math.round(720 / zoom), scale: zoom, touch: false })),
];

async function views(browser, url) {
  const shots = process.env.ALIGNIX_E2E_SHOTS;
  if (shots) fs.mkdirSync(shots, { recursive: true });
  for (const v of VIEWS) {
    step = `the ${v.name} view`;
    const context = await newContext(browser, { viewport: { width: v.width, height: v.height },
                                                deviceScaleFactor: v.scale, isMobile: v.touch, hasTouch: v.touch });
    try {
      const g = await openGame(context, url);
      const { page, box } = g;
      await waitMenu(g);
      const fit = Math.min(v.width, v.height * 4 / 3);
      const share = box.width * box.height / (fit * fit * 3 / 4);
      const page_ = await page.evaluate(() => ({ scrollWidth: document.scrollingElement.scrollWidth,
                                                 scrollY: window.scrollY }));
      check(share >= MIN_SHARE && box.left >= 0 && box.top >= 0 && box.left + box.width <= v.width &&
            box.top + box.height <= v.height && page_.scrollY === 0 && page_.scrollWidth <= v.width,
            `${v.name} ${v.width}x${v.height}: the game ${box.width.toFixed(0)}x${box.height.toFixed(0)} ` +
            `at ${box.left.toFixed(0)},${box.top.toFixed(0)} (${box.scaling}), ${(share * 100).toFixed(1)} % ` +
            "of the largest 4:3 picture, all in view");
      const howTo = await page.evaluate(() => [...document.querySelectorAll("#how-to p")]
        .filter((p) => getComputedStyle(p).display !== "none").map((p) => p.textContent).join(" "));
      check(/toucher/i.test(howTo) && /clic/i.test(howTo) === !v.touch,
            `${v.name}: the how-to ${v.touch ? "of a touch screen alone" : "of the mouse and the keys"}`);
      if (v.touch) {
        // The arrow would be where the pointer starts, in the middle of the screen.
        check(await g.count([0, 60, 639, 479], WHITE) === 0, `${v.name}: no arrow before the first touch`);
        await page.touchscreen.tap(...g.client(AWAY));
        await g.waitAll(arrowBody(AWAY), WHITE);
        check(true, `${v.name}: the arrow under the first touch`);
      }
      if (shots) await page.screenshot({ path: path.join(shots, `${v.name}.png`) });
    } finally {
      await context.close();
    }
  }
}

// A download that fails says so in French with a button to try again, and no developer
// text; once the network is back, the button starts the game.
async function failedDownloads(browser, url, site) {
  const half = (file) => { const d = fs.readFileSync(path.join(site, file)); return d.subarray(0, d.length >> 1); };
  const cases = [
    ["alignix.wasm", "no network", (route) => route.abort("internetdisconnected")],
    ["alignix.wasm", "not found", (route) => route.fulfill({ status: 404, body: "Not found" })],
    ["alignix.wasm", "cut short",
     (route) => route.fulfill({ status: 200, contentType: "application/wasm", body: half("alignix.wasm") })],
    ["alignix.js", "no network", (route) => route.abort("internetdisconnected")],
    ["alignix.js", "cut short",
     (route) => route.fulfill({ status: 200, contentType: "text/javascript", body: half("alignix.js") })],
  ];
  for (const [file, how, fail] of cases) {
    step = `${file}: ${how}`;
    const context = await newContext(browser, { viewport: { width: 800, height: 600 } });
    try {
      const page = await context.newPage();
      page.setDefaultTimeout(STEP_TIMEOUT_MS);
      await context.route(`**/${file}*`, fail);
      await page.goto(url);
      await page.waitForSelector("body[data-state=failed]");
      const said = await page.evaluate(() => ({
        status: document.getElementById("status").innerText.replace(/\s+/g, " "),
        page: document.body.innerText,
        button: document.querySelector("#status button")?.textContent,
      }));
      check(/n'a pas pu être téléchargé/.test(said.status) && said.button === "Réessayer",
            `${file}, ${how}: "${said.status}"`);
      check(!/Error|Abort|fetch|wasm|\.js|HTTP/i.test(said.page), `${file}, ${how}: no developer text on the page`);
      await context.unroute(`**/${file}*`);
      await page.click("#status button");
      await page.waitForSelector("body[data-state=running]");
      await page.evaluate(() => window.recordPointer());
      await waitMenu(await gameOn(page, []));
      check(true, `${file}, ${how}: the network back, "Réessayer" plays`);
    } finally {
      await context.close();
    }
  }
}

async function offline(browser, site) {
  // A server of its own, shut down before going offline: nothing can come from it then.
  // Once `rebuilt`, it serves the service worker of another build: another version.
  let rebuilt = false;
  const NEXT_VERSION = "0123456789abcdef";
  const server = await serve(site, (pathname, data) => !rebuilt || pathname !== "/alignix-sw.js" ? data
    : Buffer.from(String(data).replace(/"[0-9a-f]{16}"/, `"${NEXT_VERSION}"`)));
  const context = await newContext(browser, { viewport: { width: 1400, height: 1100 } });
  try {
    step = "the first visit";
    const page = await context.newPage();
    page.setDefaultTimeout(STEP_TIMEOUT_MS);
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector("body[data-state=running]");
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const kept = () => page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, paths: (await cache.keys()).map((r) => new URL(r.url).pathname) };
    });
    const first = await kept();
    check(first.names.length === 1 && /^alignix-[0-9a-f]{16}$/.test(first.names[0]),
          `one cache, named with the build's version: ${first.names.join(", ")}`);
    // What chromium checks before it offers to install, but for the test's own private window.
    const missing = (await (await context.newCDPSession(page)).send("Page.getInstallabilityErrors"))
      .installabilityErrors.map((e) => e.errorId).filter((id) => id !== "in-incognito");
    check(missing.length === 0, `installable${missing.map((id) => ": " + id).join("")}`);
    const wanted = ["/", "/alignix-page.js", "/alignix-page.css", "/alignix.js", "/alignix.wasm", "/manifest.webmanifest",
                    "/icons/alignix-192.png", "/icons/alignix-512.png", "/icons/alignix-maskable-512.png"];
    check(wanted.every((p) => first.paths.includes(p)), `kept: ${first.paths.join(" ")}`);
    // The worker keeps the copies the page has just downloaded: revalidated, not again.
    const downloads = Object.entries(server.downloads).filter(([p]) => p !== "/alignix-sw.js");
    check(downloads.every(([, n]) => n === 1) && first.paths.every((p) => server.downloads[p] === 1),
          `the first visit downloads each file once: ${downloads.map(([p, n]) => `${p} ${n}`).join(", ")}`);

    step = "a new build";
    rebuilt = true;
    await page.evaluate(() => {
      navigator.serviceWorker.addEventListener("controllerchange", () => { window.replaced = true; });
      return navigator.serviceWorker.getRegistration().then((r) => r.update());
    });
    await page.waitForFunction(() => window.replaced && navigator.serviceWorker.controller.state === "activated",
                               null, { polling: 50 });
    const next = await kept();
    check(same(next.names, [`alignix-${NEXT_VERSION}`]) && wanted.every((p) => next.paths.includes(p)),
          `the new build's worker took over, its cache alone: ${next.names.join(", ")}`);

    step = "reloading offline";
    server.close();
    server.closeAllConnections();
    await context.setOffline(true);
    const response = await page.reload();
    check(response !== null && response.fromServiceWorker(), "the page from the service worker");
    await page.waitForSelector("body[data-state=running]");
    check(await page.evaluate(() => fetch("not-kept.txt").then(() => "got", () => "failed")) === "failed",
          "offline indeed: a file not kept cannot be had");
    await page.evaluate(() => window.recordPointer());
    const g = await gameOn(page, errors);

    await waitMenu(g);
    step = "choosing Classique offline";
    await page.mouse.move(...g.client(CLASSIQUE));
    await page.mouse.click(...g.client(CLASSIQUE));
    await page.mouse.move(...g.client(AWAY));
    await waitBoard(g);
    await opening(g);
    step = "playing offline";
    await page.mouse.move(...g.client(TOP_LEFT_CELL));
    await page.mouse.click(...g.client(TOP_LEFT_CELL));
    await page.mouse.move(...g.client(AWAY));
    await g.waitAll(CROSS, CROSS_COLOUR);
    check(true, "black cross in the cell played, offline");
    check(errors.length === 0, `no page errors${errors.length ? ": " + errors.join("; ") : ""}`);
  } finally {
    await context.close();
    server.close();
  }
}

// A whole Classique game with the keyboard alone: Ctrl+direction keys jump from button to
// button (down and right as far as they go end on the bottom right cell), Space clicks, the
// direction keys step a pixel.
async function withKeyboard(browser, url) {
  const context = await newContext(browser, { viewport: { width: 1400, height: 1100 } });
  try {
    step = "loading the page for the keyboard";
    const g = await openGame(context, url);
    const { page } = g;
    await waitMenu(g);
    const keys = async (...names) => {
      for (const k of names) await page.keyboard.press(k);
    };
    const toLastCell = () => keys(...Array(5).fill("Control+ArrowDown"),
                                  ...Array(3).fill("Control+ArrowRight"));
    const resultOpen = async () => await g.countAt([[258, 243], [259, 243], [290, 243]], LIGHTGRAY) === 3 &&
      await g.countAt([[190, 230]], [0x00, 0xaa, 0xaa]) === 1;
    const board = async () => {
      let b = "";
      for (let i = 0; i < 9; ++i) {
        const [x, y] = cellRect(i);
        if (await g.countAt([[x + 15, y + 15]], BLACK) === 1) b += "x";
        else if (await g.count(cellRect(i), RING_COLOUR) > 40) b += "o";
        else b += ".";
      }
      return b;
    };
    const count = (b, c) => b.split(c).length - 1;
    // Full, or a line of three: the result window comes after the last move's pause.
    const over = (b) => !b.includes(".") ||
      ["012", "345", "678", "036", "147", "258", "048", "246"].some(([p, q, r]) =>
        b[p] !== "." && b[p] === b[q] && b[p] === b[r]);

    step = "Classique by the keys";
    await keys(...Array(4).fill("Control+ArrowUp"), ...Array(3).fill("Control+ArrowLeft"), "Space");
    await waitBoard(g);
    const opened = await opening(g);
    const order = [4, 0, 8, 2, 6, 1, 3, 5, 7];
    for (let turn = 0; turn < 5 && !await resultOpen(); ++turn) {
      const b = await board();
      if (over(b)) break;
      const cell = order.find((i) => b[i] === ".");
      check(cell !== undefined, `a free cell on ${b}`);
      step = `cell ${cell} by the keys`;
      await toLastCell();
      await keys(...Array(2 - Math.floor(cell / 3)).fill("Control+ArrowUp"),
                 ...Array(2 - (cell % 3)).fill("Control+ArrowLeft"), "Space");
      const [x, y] = cellRect(cell);
      await g.waitAll([[x + 15, y + 15]], BLACK);
      step = `the answer to cell ${cell}`;
      const deadline = Date.now() + STEP_TIMEOUT_MS;
      for (;;) {
        const now = await board();
        if (await resultOpen() || count(now, "o") === count(now, "x") + opened) break;
        check(Date.now() < deadline, `the computer answered cell ${cell}: ${now}`);
        await page.waitForTimeout(50);
      }
    }
    step = "the result window";
    const deadline = Date.now() + STEP_TIMEOUT_MS;
    while (!await resultOpen() && Date.now() < deadline) await page.waitForTimeout(50);
    check(await resultOpen(), `the result window after ${await board()}`);
    const told = await page.evaluate(() => ({
      text: document.getElementById("said").textContent, live: document.getElementById("said").ariaLive,
    }));
    check(["Vous avez gagné !", "Partie nulle.", "Perdu : l'ordinateur a aligné ses ronds."].includes(told.text) &&
          told.live === "polite", `the screen reader told: "${told.text}"`);
    step = "the result's OK by the keys";
    await toLastCell();
    await keys("Control+ArrowLeft", "Control+ArrowUp", "Space");
    await page.waitForFunction(([rgb]) => window.countAt([[258, 243], [290, 243]], rgb) < 2,
                               [LIGHTGRAY], { polling: 50 });
    await opening(g);
    check(await board() !== "" && !await resultOpen(), "OK: a new game");

    step = "a key sent by the page's controls";
    check(await page.evaluate(() => Module.alignixSendKey(26)), "the page's controls may send a key");
    await page.waitForFunction(() => JSON.stringify(window.keyRecords?.at(-1)) === "[26,-1,-1]",
                               null, { polling: 20 });
    check(true, "the game took it as a console byte");

    step = "the direction keys' pixel steps";
    await keys(...Array(10).fill("ArrowRight"), ...Array(5).fill("Shift+ArrowDown"));
    await g.waitAll(arrowBody([10, 5]), WHITE);
    check(await g.countAt(arrowBody([0, 0]), WHITE) < arrowBody([0, 0]).length,
          "ten taps right and five down: the arrow at (10, 5)");

    step = "a gamepad";
    // The page reads it each frame: its d-pad jumps to the nearest button that way, A
    // clicks there ("Classique" again: a new game).
    await page.evaluate(() => {
      window.fakePad = { connected: true, mapping: "standard", axes: [0, 0, 0, 0],
                         buttons: Array.from({ length: 17 }, () => ({ pressed: false })) };
      Object.defineProperty(navigator, "getGamepads", { value: () => [window.fakePad] });
      // As the browser says when a pad is first used; from then on the page reads it.
      window.dispatchEvent(new Event("gamepadconnected"));
    });
    const padButton = (i, pressed) =>
      page.evaluate(([i, p]) => { window.fakePad.buttons[i] = { pressed: p }; }, [i, pressed]);
    await padButton(15, true);
    await g.waitAll(arrowBody(CLASSIQUE_CENTRE), WHITE);
    await padButton(15, false);
    check(true, "the d-pad's right: the arrow on \"Classique\"");
    await padButton(0, true);
    await g.waitAll(arrowBody([0, 0]), WHITE);
    await padButton(0, false);
    await opening(g);
    check(true, "A clicked it: a new game");

    step = "an arrow key held while the focus leaves the screen";
    // Its release goes to the page's button and is never the screen's: the arrow must
    // stop all the same, where it was when the focus left.
    await page.mouse.move(...g.client(AWAY));
    await g.waitAll(arrowBody(AWAY), WHITE);
    await page.evaluate(() => { window.letGoTaken = 0; });
    await page.keyboard.down("ArrowLeft");
    await page.waitForFunction((y) => { const x = window.arrowXAt(y); return x >= 0 && x < 500; },
                               AWAY[1], { polling: 10 });
    await page.keyboard.press("Tab");
    check(await page.evaluate(() => document.activeElement?.id) === "fullscreen",
          "Tab: the focus on the full-screen button");
    await page.keyboard.up("ArrowLeft");
    await page.waitForFunction(() => window.letGoTaken > 0, null, { polling: 10 });
    const frames = (n) => page.evaluate((n) => new Promise((done) => {
      const next = () => (--n > 0 ? requestAnimationFrame(next) : done());
      requestAnimationFrame(next);
    }), n);
    await frames(3); // the frame after the one that took it shows where it stopped
    const stoppedAt = await page.evaluate((y) => window.arrowXAt(y), AWAY[1]);
    await frames(30);
    const later = await page.evaluate((y) => window.arrowXAt(y), AWAY[1]);
    check(stoppedAt > 0 && later === stoppedAt,
          `the arrow stopped at x ${stoppedAt} once the focus left (${later} 30 frames later)`);
    await page.focus("#screen");
    check(g.errors.length === 0, `no page errors${g.errors.length ? ": " + g.errors.join("; ") : ""}`);
  } finally {
    await context.close();
  }
}

// The page's switches and the score beside the game, used as a player would: the marks
// on, a Classique game played to its end (the lowest empty cell each time), the score
// shown and kept across a reload, then forgotten; two players, the rings put by a click.
const RESULT_WINDOW = [180, 150, 400, 270];
async function cellOf(g, i) {
  if (await g.count(cellRect(i), RING_COLOUR) > 40) return 1;
  return await g.count(cellRect(i), CROSS_COLOUR) > 90 ? -1 : 0;
}
// The middle of a cell, where the last ring's dot is and no frame of a winning line.
const dotRect = (i) => [CELL_X[i % 3] + 11, CELL_Y[Math.floor(i / 3)] + 11,
                        CELL_X[i % 3] + 19, CELL_Y[Math.floor(i / 3)] + 19];
const resultShown = async (g) => await g.count(RESULT_WINDOW, CYAN) > 1000;

// Clicks the lowest empty cell and waits until it holds a symbol and, unless the game
// is over, the other side's answer (`answered`); true when the result window is open.
async function playLowest(g, answered) {
  let cell = 0;
  while (await cellOf(g, cell) !== 0) ++cell;
  await g.page.mouse.click(...g.client([CELL_X[cell % 3] + 15, CELL_Y[Math.floor(cell / 3)] + 15]));
  await g.page.mouse.move(...g.client(AWAY));
  const deadline = Date.now() + STEP_TIMEOUT_MS;
  for (;;) {
    if (await resultShown(g)) return true;
    if (await cellOf(g, cell) !== 0 && await answered()) return false;
    if (Date.now() > deadline) throw new Error(`cell ${cell} was not played`);
    await g.page.waitForTimeout(50);
  }
}

// A control below the game scrolls the page to it: back to the top, where the screen is.
const backToTheGame = (g) => g.page.evaluate(() => window.scrollTo(0, 0));

async function conveniences(browser, url) {
  const context = await newContext(browser, { viewport: { width: 1280, height: 800 } });
  try {
    let g = await openGame(context, url);
    await waitMenu(g);
    step = "the marks switch";
    check(!await g.page.isChecked("#show-marks") && !await g.page.isChecked("#two-players"),
          "the marks and two players are off at first");
    check(await g.page.textContent("#score") === "", "no score before a game");
    await g.page.check("#show-marks");
    await backToTheGame(g);
    await g.page.mouse.click(...g.client(CLASSIQUE));
    await g.page.mouse.move(...g.client(AWAY));
    await waitBoard(g);
    let rings = await opening(g);
    step = "the last ring marked";
    for (let over = false; !over;) {
      over = await playLowest(g, async () => await g.rings() === rings + 1);
      if (over) break;
      rings += 1;
      let dotted = 0;
      for (let i = 0; i < 9; ++i) if (await g.count(dotRect(i), BLUE) >= 20) ++dotted;
      check(dotted === 1, "one ring marked, the computer's last");
    }
    await g.page.screenshot({ path: "conveniences-result.png" });
    step = "the score beside the game";
    const score = await g.page.textContent("#score");
    check(/^3 x 3, 3 align\u00e9s, degr\u00e9 8 : 0 gagn\u00e9e, (1 nulle, 0 perdue|0 nulle, 1 perdue)$/.test(score),
          `the score shown beside the game: ${score}`);
    check((await g.page.title()).startsWith("Alignix \u2014 3 x 3"), "and in the page's title");
    await g.page.screenshot({ path: "conveniences-score.png" });

    step = "the score and the switches kept across a reload";
    await g.page.reload();
    await g.page.waitForSelector("body[data-state=running]");
    g = await gameOn(g.page, g.errors);
    await waitMenu(g);
    check(await g.page.isChecked("#show-marks"), "the marks switch remembered");
    await g.page.mouse.click(...g.client(CLASSIQUE));
    await g.page.mouse.move(...g.client(AWAY));
    await g.page.waitForFunction((s) => document.getElementById("score").textContent === s, score);
    check(true, "the score kept across the reload");
    await g.page.click("#reset-scores");
    await backToTheGame(g);
    check(await g.page.textContent("#score") === "", "the scores forgotten");
    await g.page.reload();
    await g.page.waitForSelector("body[data-state=running]");
    g = await gameOn(g.page, g.errors);
    await waitMenu(g);
    await g.page.mouse.click(...g.client(CLASSIQUE));
    await g.page.mouse.move(...g.client(AWAY));
    await waitBoard(g);
    await opening(g);
    check(await g.page.textContent("#score") === "" && await g.page.title() === "Alignix",
          "and still forgotten after a reload");

    step = "two players";
    await g.page.check("#two-players");
    await backToTheGame(g);
    await g.page.mouse.click(...g.client(CLASSIQUE));
    await g.page.mouse.move(...g.client(AWAY));
    await waitBoard(g);
    await opening(g);
    check(await g.rings() === 0, "nobody plays for the rings when two play");
    const symbols = async () => {
      let n = 0;
      for (let i = 0; i < 9; ++i) n += await cellOf(g, i) !== 0;
      return n;
    };
    let played = 0, byHand = 0;
    for (let over = false; !over;) {
      const before = await g.rings();
      over = await playLowest(g, async () => await symbols() === played + 1);
      played += 1;
      if (!over && await g.rings() === before + 1) ++byHand;
    }
    check(byHand >= 2, `the rings put by a click (${byHand} of them)`);
    await g.page.screenshot({ path: "conveniences-two-players.png" });
    check(g.errors.length === 0, `no page errors${g.errors.length ? ": " + g.errors.join("; ") : ""}`);
  } finally {
    await context.close();
  }
}

// The label "   Classique   " has its "C" in the fourth character's cell of its button,
// "    Classic    " a space: the black ink there tells the menu's language.
const FOURTH_CELL = [7 + 7 + 3 * 8, 11, 7 + 7 + 4 * 8 - 1, 18];
const menuIn = (g, lang) => g.page.waitForFunction(
  ([rect, black, french]) => (window.countIn(rect, black) > 0) === french,
  [FOURTH_CELL, BLACK, lang === "fr"], { polling: 50 });

// The page's words, as shown (innerText leaves the hidden language out).
const pageWords = (page) => page.evaluate(() => {
  const text = (id) => document.getElementById(id).innerText.replace(/\s+/g, " ");
  return {
    lang: document.documentElement.lang,
    pressed: [...document.querySelectorAll("#language button")].map((b) => b.getAttribute("aria-pressed")),
    howTo: text("how-to"), controls: text("controls"), status: text("status"),
    fullscreen: text("fullscreen") + " | " + document.getElementById("fullscreen").title,
    label: document.getElementById("screen").getAttribute("aria-label"),
    button: document.querySelector("#status button")?.textContent,
    description: document.querySelector("meta[name=description]").content,
  };
});

// The switch "Français / English": the page's words at once (a failed download's message
// and its button among them), the game's from its start, and the menu's at once while it
// runs; kept across a reload; French again with the other button.
async function languages(browser, url) {
  const context = await newContext(browser, { viewport: { width: 1280, height: 800 } });
  try {
    step = "the page in French at first, the download failed";
    const page = await context.newPage();
    page.setDefaultTimeout(STEP_TIMEOUT_MS);
    await context.route("**/alignix.wasm*", (route) => route.abort("internetdisconnected"));
    await page.goto(url);
    await page.waitForSelector("body[data-state=failed]");
    let w = await pageWords(page);
    check(w.lang === "fr" && same(w.pressed, ["true", "false"]) && /Clic gauche/.test(w.howTo) &&
          !/Left click/.test(w.howTo) && /Deux joueurs/.test(w.controls) &&
          /n'a pas pu/.test(w.status) && w.button === "R\u00e9essayer", `French at first: ${w.howTo}`);
    step = "switched to English";
    await page.click("#language button[data-lang=en]");
    w = await pageWords(page);
    check(w.lang === "en" && same(w.pressed, ["false", "true"]) && /Left click/.test(w.howTo) &&
          !/Clic|Alignez|souris/.test(w.howTo) && /Show the last move/.test(w.controls) &&
          !/Deux joueurs|Effacer/.test(w.controls) && /could not be downloaded/.test(w.status) &&
          w.button === "Try again" && w.label === "The Alignix game's screen" &&
          /line up your crosses/.test(w.description),
          `the page in English: ${w.howTo} / ${w.controls} / ${w.status}`);
    check(/^Full screen \| Escape/.test(w.fullscreen) || w.fullscreen.startsWith(" |"),
          `its full-screen button: ${w.fullscreen}`);
    await context.unroute("**/alignix.wasm*");
    await page.click("#status button");
    await page.waitForSelector("body[data-state=running]");
    await page.evaluate(() => window.recordPointer());
    let g = await gameOn(page, []);
    await waitMenu(g);
    await menuIn(g, "en");
    check(true, "the game starts in English");
    const told = await page.evaluate(() => {
      Module.alignixSay("hint 2 3");
      return document.getElementById("said").textContent;
    });
    check(told === "Hint: row 2, column 3.", `the screen reader told in English: "${told}"`);
    await backToTheGame(g);
    await page.screenshot({ path: "language-english.png", fullPage: true });

    step = "English kept across a reload";
    await page.reload();
    await page.waitForSelector("body[data-state=running]");
    g = await gameOn(page, []);
    await waitMenu(g);
    w = await pageWords(page);
    check(w.lang === "en" && /Left click/.test(w.howTo), "the page still in English");
    await menuIn(g, "en");
    check(true, "and the game too");

    step = "back to French while the game runs";
    await page.click("#language button[data-lang=fr]");
    await backToTheGame(g);
    await menuIn(g, "fr");
    w = await pageWords(page);
    check(w.lang === "fr" && /Clic gauche/.test(w.howTo) && !/Left click/.test(w.howTo),
          "the page and the game's menu in French again");
    const kept = await page.evaluate(() => localStorage.getItem("alignix.lang"));
    check(kept === "fr", `the choice kept in the browser's storage: ${kept}`);
  } finally {
    await context.close();
  }
}

// Taking back a move and a hint, by the page's buttons, the keys and a gamepad: the
// board's pixels as they were before the move, a cross blinking in one empty cell.
async function gameKeys(browser, url) {
  // Room for the words and the page's buttons beside the screen: a click on a button
  // scrolls nothing.
  const context = await newContext(browser, { viewport: { width: 1600, height: 900 } });
  try {
    step = "loading the page for the game's keys";
    const g = await openGame(context, url);
    const { page, client } = g;
    await waitMenu(g);
    const BOARD = [257, 163, 382, 322];
    const boardPixels = () => page.evaluate((r) => window.pixelsOf(r), BOARD);
    const waitBoardIs = (pixels) =>
      page.waitForFunction(([r, p]) => window.pixelsOf(r) === p, [BOARD, pixels], { polling: 20 });
    const CENTRES = Array.from({ length: 9 }, (_, i) => cellRect(i)).map(([x, y]) => [x + 15, y + 15]);
    const crosses = () => g.countAt(CENTRES, CROSS_COLOUR);
    const shots = process.env.ALIGNIX_E2E_SHOTS;

    step = "Classique";
    await page.mouse.move(...client(CLASSIQUE));
    await page.mouse.click(...client(CLASSIQUE));
    await page.mouse.move(...client(AWAY));
    await waitBoard(g);
    const opened = await opening(g);
    const start = await boardPixels();
    const cell = opened ? 0 : 4;
    const playCell = async () => {
      const [x, y] = cellRect(cell);
      await page.mouse.move(...client([x + 15, y + 15]));
      await page.mouse.click(...client([x + 15, y + 15]));
      await page.mouse.move(...client(AWAY));
      await g.waitAll([[x + 15, y + 15]], CROSS_COLOUR);
      await waitAnswer(g, opened);
    };
    const takeBacks = [
      ["the page's button \"Annuler le coup\"", () => page.click("#take-back")],
      ["Ctrl+Z", () => page.keyboard.press("Control+z")],
      ["Backspace", () => page.keyboard.press("Backspace")],
      ["the gamepad's Back", async () => {
        await page.evaluate(() => {
          window.fakePad = { connected: true, mapping: "standard", axes: [0, 0, 0, 0],
                             buttons: Array.from({ length: 17 }, () => ({ pressed: false })) };
          Object.defineProperty(navigator, "getGamepads", { value: () => [window.fakePad] });
          window.dispatchEvent(new Event("gamepadconnected"));
          window.fakePad.buttons[8] = { pressed: true };
        });
        await page.waitForFunction(() => window.keyRecords?.some((r) => r[0] === 26), null,
                                   { polling: 20 });
        await page.evaluate(() => { window.fakePad.buttons[8] = { pressed: false }; });
      }],
    ];
    for (const [what, takeBack] of takeBacks) {
      step = `a move taken back by ${what}`;
      await playCell();
      await page.evaluate(() => { window.keyRecords = []; });
      if (!what.startsWith("the page")) await page.focus("#screen");
      await takeBack();
      await waitBoardIs(start);
      check(await page.evaluate(() => document.activeElement?.id) === "screen",
            `${what}: the board as before the move, to the pixel, and the keys on the screen`);
    }
    await playCell();
    if (shots) await page.screenshot({ path: path.join(shots, "game-keys-before-hint.png") });

    const hints = [
      ["the page's button \"Conseil\"", () => page.click("#hint")],
      ["H", () => page.keyboard.press("h")],
      ["the gamepad's Y", () => page.evaluate(() => { window.fakePad.buttons[3] = { pressed: true }; })],
    ];
    for (const [what, hint] of hints) {
      step = `a hint by ${what}`;
      const before = await boardPixels();
      await page.focus("#screen");
      // Watched from the page itself, at every 5 ms: a blink shows for 170 ms, and the
      // first picture with it is kept.
      await page.evaluate(([p, c]) => {
        window.hintShot = undefined;
        window.hintWatch = setInterval(() => {
          if (window.hintShot === undefined && window.countAt(p, c) === 2)
            window.hintShot = document.getElementById("screen").toDataURL();
        }, 5);
      }, [CENTRES, CROSS_COLOUR]);
      await hint();
      await page.waitForFunction(() => window.hintShot !== undefined, null, { polling: 20 });
      const shot = await page.evaluate(() => { clearInterval(window.hintWatch); return window.hintShot; });
      if (shots && what === "H")
        fs.writeFileSync(path.join(shots, "game-keys-hint.png"), Buffer.from(shot.split(",")[1], "base64"));
      await waitBoardIs(before);
      // The blink is over when no cross has shown for longer than one of its pauses.
      await page.evaluate(() => { window.crossSince = performance.now(); });
      await page.waitForFunction(([r, p]) => {
        const now = performance.now();
        if (window.pixelsOf(r) !== p) window.crossSince = now;
        return now - window.crossSince > 400;
      }, [BOARD, before], { polling: 10 });
      check(await crosses() === 1 && await boardPixels() === before,
            `${what}: a cross blinked in one empty cell, then the board as it was`);
      const told = await page.evaluate(() => document.getElementById("said").textContent);
      check(/^Conseil : ligne [1-3], colonne [1-3]\.$/.test(told), `${what}: the screen reader told "${told}"`);
    }
    await page.evaluate(() => { window.fakePad.buttons[3] = { pressed: false }; });
    check(g.errors.length === 0, `no page errors${g.errors.length ? ": " + g.errors.join("; ") : ""}`);
  } finally {
    await context.close();
  }
}

async function main(browser, site) {
  const server = await serve(site);
  try {
    const url = `http://127.0.0.1:${server.address().port}/`;
    await views(browser, url);
    await withMouse(browser, url);
    await withTouch(browser, url);
    await withKeyboard(browser, url);
    await conveniences(browser, url);
    await stretches(browser, url);
    await languages(browser, url);
    await gameKeys(browser, url);
    await failedDownloads(browser, url, site);
    await offline(browser, site);
  } finally {
    server.close();
  }
}

// Runs `body(browser, site)` in chromium within `limit` ms, saying where it failed: the
// browser tests' main (downloads.mjs has its own).
export async function runInChromium(body, limit = TOTAL_TIMEOUT_MS) {
  const started = Date.now();
  const watchdog = setTimeout(() => {
    console.error(`FAIL: timed out after ${limit} ms at: ${step}`);
    process.exit(1);
  }, limit);
  try {
    const site = path.resolve(process.argv[2] || "");
    if (!fs.existsSync(path.join(site, "alignix.wasm"))) throw new Error(`no built site in ${site}`);
    const executablePath = findOnPath(["chromium", "chromium-browser"]);
    if (!executablePath) throw new Error("no chromium on the PATH");
    const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
    const browser = await chromium.launch({ executablePath, args, timeout: STEP_TIMEOUT_MS });
    try {
      await body(browser, site);
    } finally {
      await browser.close();
    }
    clearTimeout(watchdog);
    console.log(`passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  } catch (e) {
    console.error(`FAIL at ${step}: ${e.message}`);
    process.exit(1);
  }
}

// The step a failure is reported at.
export const at = (name) => { step = name; };

export { STEP_TIMEOUT_MS, STRICT_POLICY, LIGHTGRAY, check, newContext, gameOn, waitMenu };

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) runInChromium(main);
