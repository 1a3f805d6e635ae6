// Plays the browser build in chromium: the page's screen, a Classique game's first
// move, the computer's answer and a help bubble, all checked by the canvas's pixels.
// Usage: node e2e.mjs SITE_DIR   (exit 0 passed, 1 failed)
import { chromium } from "playwright-core";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const TOTAL_TIMEOUT_MS = 120000;
const STEP_TIMEOUT_MS = 15000;

const LIGHTGRAY = [0xaa, 0xaa, 0xaa];
const BLACK = [0x00, 0x00, 0x00];
const LIGHTRED = [0xff, 0x55, 0x55];
const YELLOW = [0xff, 0xff, 0x55];

// The 3 x 3 board: cells of 31 pixels from these corners.
const CELL_X = [270, 305, 340];
const CELL_Y = [210, 245, 280];
const cellRect = (i) => [CELL_X[i % 3], CELL_Y[Math.floor(i / 3)],
                         CELL_X[i % 3] + 30, CELL_Y[Math.floor(i / 3)] + 30];
const CLASSIQUE = [70, 13];
const MOYEN = [70, 30];
const AWAY = [600, 450]; // black, far from all that is checked: the arrow goes there

let step = "start";
const started = Date.now();
const watchdog = setTimeout(() => {
  console.error(`FAIL: timed out after ${TOTAL_TIMEOUT_MS} ms at: ${step}`);
  process.exit(1);
}, TOTAL_TIMEOUT_MS);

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

function serve(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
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
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

// Installed in the page: how many pixels of `rgb` in the rectangle (edges included),
// or at the listed points.
function installCounters() {
  const same = (d, i, rgb) => d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2];
  const context = () => document.getElementById("screen").getContext("2d");
  window.countIn = ([x1, y1, x2, y2], rgb) => {
    const d = context().getImageData(x1, y1, x2 - x1 + 1, y2 - y1 + 1).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (same(d, i, rgb)) ++n;
    return n;
  };
  window.countAt = (points, rgb) => {
    const d = context().getImageData(0, 0, 640, 480).data;
    return points.filter(([x, y]) => same(d, (y * 640 + x) * 4, rgb)).length;
  };
  document.addEventListener("contextmenu", (e) => { window.contextMenuShown = !e.defaultPrevented; });
}

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log(`ok: ${what}`);
}

async function main() {
  const site = path.resolve(process.argv[2] || "");
  if (!fs.existsSync(path.join(site, "alignix.wasm"))) throw new Error(`no built site in ${site}`);
  const executablePath = findOnPath(["chromium", "chromium-browser"]);
  if (!executablePath) throw new Error("no chromium on the PATH");

  const server = await serve(site);
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath, args, timeout: STEP_TIMEOUT_MS });
  try {
    const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
    page.setDefaultTimeout(STEP_TIMEOUT_MS);
    const pageErrors = [];
    page.on("pageerror", (e) => pageErrors.push(String(e)));
    await page.addInitScript(installCounters);

    step = "loading the page";
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector("body[data-state=running]");

    step = "the screen's place";
    const box = await page.evaluate(() => {
      const c = document.getElementById("screen");
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height,
               rendering: getComputedStyle(c).imageRendering };
    });
    const scale = box.width / 640;
    check(scale === 2 && box.height === 480 * scale, `whole scale ${scale} in a 1400 x 1000 view`);
    check(Math.abs(box.left - (1400 - box.width - box.left)) <= 1 &&
          Math.abs(box.top - (1000 - box.height - box.top)) <= 1, "screen centred");
    check(box.rendering === "pixelated", "sharp pixels");

    const client = ([x, y]) => [box.left + (x + 0.5) * scale, box.top + (y + 0.5) * scale];
    const count = (rect, rgb) => page.evaluate(([r, c]) => window.countIn(r, c), [rect, rgb]);
    const waitCount = (rect, rgb, least) =>
      page.waitForFunction(([r, c, n]) => window.countIn(r, c) >= n, [rect, rgb, least],
                           { polling: 50 });

    step = "the menu";
    const classiqueButton = [7, 6, 142, 21];
    await waitCount(classiqueButton, LIGHTGRAY, 136 * 16 * 0.5);
    check(true, "menu drawn");

    step = "choosing Classique";
    await page.mouse.move(...client(CLASSIQUE));
    await page.mouse.click(...client(CLASSIQUE));
    await page.mouse.move(...client(AWAY));
    // The board's light grey frame: its left bar, Gray20 on black.
    const leftBar = [257, 173, 267, 322];
    await waitCount(leftBar, LIGHTGRAY, 11 * 150 * 0.4);
    await waitCount(cellRect(8), LIGHTGRAY, 31 * 31 * 0.7);
    check(true, "board drawn with its light grey frame");
    await page.waitForTimeout(400); // the computer's opening ring, when it opens
    const rings = async () => {
      let n = 0;
      for (let i = 0; i < 9; ++i) if (await count(cellRect(i), LIGHTRED) > 40) ++n;
      return n;
    };
    const opened = await rings();
    check(opened === 0 || (opened === 1 && await count(cellRect(4), LIGHTRED) > 40),
          `opening: ${opened === 1 ? "the computer's ring in the middle" : "the player's turn"}`);

    step = "playing the top left cell";
    const cross = [];
    for (let k = 0; k <= 26; ++k) cross.push([272 + k, 212 + k], [272 + k, 238 - k]);
    check(await page.evaluate(([p, c]) => window.countAt(p, c), [cross, BLACK]) === 0,
          "top left cell empty");
    await page.mouse.click(...client([285, 225]));
    await page.mouse.move(...client(AWAY));
    await page.waitForFunction(([p, c]) => window.countAt(p, c) === p.length, [cross, BLACK],
                               { polling: 50 });
    check(true, "black cross in the cell played");

    step = "the computer's answer";
    const ringDeadline = Date.now() + STEP_TIMEOUT_MS;
    while (await rings() < opened + 1 && Date.now() < ringDeadline) await page.waitForTimeout(50);
    check(await rings() === opened + 1, "the computer answered with one ring");

    step = "help bubble";
    await page.mouse.move(...client(MOYEN));
    await page.mouse.click(...client(MOYEN), { button: "right" });
    const bubble = [MOYEN[0] + 20, MOYEN[1] + 20, MOYEN[0] + 260, MOYEN[1] + 85];
    await waitCount(bubble, YELLOW, 241 * 66 * 0.5);
    check(true, "yellow help bubble at the pointer");
    check(await page.evaluate(() => window.contextMenuShown === false), "no context menu");
    await page.mouse.move(...client(AWAY));
    await page.waitForFunction((c) => window.countIn([0, 0, 639, 479], c) === 0, YELLOW,
                               { polling: 50 });
    check(await count(leftBar, LIGHTGRAY) >= 11 * 150 * 0.4, "bubble gone, the board as it was");

    step = "the pointer put back at (0, 0)";
    // The closed bubble moves the pointer to (0, 0); the real one cannot follow, so the
    // arrow is drawn there (its white body in column 1) until the real pointer moves.
    const arrowBody = [];
    for (let y = 2; y <= 10; ++y) arrowBody.push([1, y]);
    const WHITE = [0xff, 0xff, 0xff];
    await page.waitForFunction(([p, c]) => window.countAt(p, c) === p.length, [arrowBody, WHITE],
                               { polling: 50 });
    check(await count([AWAY[0], AWAY[1], AWAY[0] + 11, AWAY[1] + 18], WHITE) === 0,
          "arrow at (0, 0), none under the real pointer");
    await page.mouse.move(...client([AWAY[0] + 1, AWAY[1]]));
    await page.waitForFunction(([r, c]) => window.countIn(r, c) > 20,
                               [[AWAY[0] + 1, AWAY[1], AWAY[0] + 12, AWAY[1] + 18], WHITE],
                               { polling: 50 });
    check(await page.evaluate(([p, c]) => window.countAt(p, c), [arrowBody, WHITE]) === 0,
          "arrow back under the real pointer once it moves");

    check(pageErrors.length === 0, `no page errors${pageErrors.length ? ": " + pageErrors.join("; ") : ""}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(
  () => {
    clearTimeout(watchdog);
    console.log(`passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  },
  (e) => {
    console.error(`FAIL at ${step}: ${e.message}`);
    process.exit(1);
  });
