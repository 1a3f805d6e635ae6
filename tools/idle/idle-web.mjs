// How much of a core the page takes while it waits for the player, in Debian's chromium:
// at the menu, then during a player's turn in a Classique game, each over IDLE_SECONDS
// (20) of the processes' CPU time as chromium reports it (SystemInfo.getProcessInfo):
// the renderer that runs the page, the GPU process that composites its frames, and the
// browser; and the renderer's main-thread task time (Performance.getMetrics). A blank
// page is measured first: what the browser takes anyway.
// Usage: node idle-web.mjs SITE_DIR   (run by tools/idle/measure-idle-web)
import { chromium } from "playwright-core";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const seconds = Number(process.env.IDLE_SECONDS || 20);
const settleSeconds = Number(process.env.SETTLE_SECONDS || 45);
const site = path.resolve(process.argv[2] || "");
const types = { ".html": "text/html", ".css": "text/css", ".js": "text/javascript", ".wasm": "application/wasm",
                ".png": "image/png", ".webmanifest": "application/manifest+json" };
const server = http.createServer((req, res) => {
  const url = new URL(req.url, "http://127.0.0.1");
  const file = path.join(site, path.normalize(url.pathname === "/" ? "/index.html" : url.pathname));
  fs.readFile(file, (err, data) => {
    if (err || !file.startsWith(site + path.sep)) return res.writeHead(404).end();
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" }).end(data);
  });
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const watchdog = setTimeout(() => { console.error("measure-idle-web: timed out"); process.exit(1); },
                            (3 * seconds + settleSeconds + 120) * 1000);

const executablePath = ["/usr/bin/chromium", "/usr/bin/chromium-browser"].find((f) => fs.existsSync(f));
const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
const browser = await chromium.launch({ executablePath, args, timeout: 30000 });
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  page.setDefaultTimeout(30000);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const system = await browser.newBrowserCDPSession();
  const cpu = async () => {
    const { processInfo } = await system.send("SystemInfo.getProcessInfo");
    const sum = (type) => processInfo.filter((p) => p.type === type).reduce((t, p) => t + p.cpuTime, 0);
    const { metrics } = await cdp.send("Performance.getMetrics");
    return { wall: performance.now() / 1000, renderer: sum("renderer"), gpu: sum("GPU"), browser: sum("browser"),
             tasks: metrics.find((m) => m.name === "TaskDuration").value };
  };
  const pct = (a, b, key) => (100 * (b[key] - a[key]) / (b.wall - a.wall)).toFixed(2) + " %";
  const measure = async (what, settle) => {
    await page.waitForTimeout(settle * 1000);
    const a = await cpu();
    await page.waitForTimeout(seconds * 1000);
    const b = await cpu();
    console.log(`idle ${what}: renderer ${pct(a, b, "renderer")} of one core (its main thread's tasks ` +
                `${pct(a, b, "tasks")}), GPU process ${pct(a, b, "gpu")}, browser ${pct(a, b, "browser")}`);
  };

  await page.goto("about:blank");
  await measure("on a blank page, for comparison", 2);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector("body[data-state=running]");

  const grey = (rect, least) => page.waitForFunction(([[x1, y1, x2, y2], n]) => {
    const c = document.getElementById("screen");
    const k = c.width / 640;
    const d = c.getContext("2d").getImageData(x1 * k, y1 * k, (x2 - x1 + 1) * k, (y2 - y1 + 1) * k).data;
    let grey = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 0xaa && d[i + 1] === 0xaa && d[i + 2] === 0xaa) ++grey;
    return grey / (k * k) >= n;
  }, [rect, least], { polling: 100 });
  const box = await page.evaluate(() => document.getElementById("screen").getBoundingClientRect().toJSON());
  const at = ([x, y]) => [box.left + (x + 0.5) * box.width / 640, box.top + (y + 0.5) * box.height / 480];

  await grey([7, 6, 142, 21], 136 * 16 * 0.5);
  await page.mouse.move(...at([600, 450]));
  // A renderer does a spell of work of its own some 30 s after it starts (a blank page's
  // too): the menu is measured after it.
  await measure("at the menu", settleSeconds);

  await page.mouse.click(...at([70, 13]));
  await page.mouse.move(...at([600, 450]));
  await grey([257, 173, 267, 322], 11 * 150 * 0.4);
  await measure("in a game, the player's turn", 5); // the computer's opening, the pause
} finally {
  clearTimeout(watchdog);
  await browser.close();
  server.close();
}
