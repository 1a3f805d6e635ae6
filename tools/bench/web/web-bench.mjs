// web-bench's driver: the hard corpus timed in the WebAssembly build of the search, in
// Node.js or in Debian's chromium (whose CPU DevTools can slow down), turn by turn.
//   node web-bench.mjs MODULE_DIR CORPUS [LISTS] [--chromium] [--throttle RATE]
// MODULE_DIR holds alignix-web-bench.js and .wasm; LISTS, the lists alignix-analyse
// gives on CORPUS, makes every turn's list checked too. Prints a report; exits 1 when a
// list differs, 0 otherwise (the times are for the reader, never a verdict).
import { chromium } from "playwright-core";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const flag = (name) => args.includes(name);
const value = (name, otherwise) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : otherwise;
};
const plain = args.filter((a, i) => !a.startsWith("--") && !(i > 0 && args[i - 1] === "--throttle"));
if (plain.length < 2) {
  console.error("usage: node web-bench.mjs MODULE_DIR CORPUS [LISTS] [--chromium] [--throttle RATE]");
  process.exit(2);
}
const moduleDir = path.resolve(plain[0]);
const corpus = fs.readFileSync(plain[1], "utf8");
const lists = plain[2] ? fs.readFileSync(plain[2], "utf8") : null;
const throttle = Number(value("--throttle", "1"));
// The warm-up is followed by a second of nothing, the least a player takes to start a game
// and play a first move, during which the browser finishes optimising in the background.
const options = { passes: 3, fresh: 10, settle: 1000 };

// Debian's chromium, as the shell finds it.
function chromiumPath() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"],
                        { encoding: "utf8" }).trim();
  } catch {
    return null;
  }
}

// The page and its scripts from two folders, on a port of the loopback.
function serve() {
  const files = {
    "/": [path.join(here, "bench.html"), "text/html"],
    "/bench-core.js": [path.join(here, "bench-core.js"), "text/javascript"],
    "/alignix-web-bench.js": [path.join(moduleDir, "alignix-web-bench.js"), "text/javascript"],
    "/alignix-web-bench.wasm": [path.join(moduleDir, "alignix-web-bench.wasm"), "application/wasm"],
  };
  const server = http.createServer((req, res) => {
    const f = files[new URL(req.url, "http://127.0.0.1").pathname];
    if (!f) return res.writeHead(404).end();
    res.writeHead(200, { "Content-Type": f[1], "Cache-Control": "no-store" });
    res.end(fs.readFileSync(f[0]));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function inNode() {
  const require = createRequire(import.meta.url);
  const { alignixWebBench } = require(path.join(here, "bench-core.js"));
  const factory = require(path.join(moduleDir, "alignix-web-bench.js"));
  // Given the bytes, as Node.js's fetch takes no file path; each module compiles them anew.
  const wasmBinary = fs.readFileSync(path.join(moduleDir, "alignix-web-bench.wasm"));
  const make = () => factory({ wasmBinary });
  // Each module made adds its own process listeners.
  process.setMaxListeners(0);
  return { result: await alignixWebBench(make, corpus, lists, options), longTasks: null };
}

async function inChromium() {
  const executablePath = chromiumPath();
  if (!executablePath) throw new Error("no chromium on the PATH");
  const server = await serve();
  const browser = await chromium.launch({
    executablePath, args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
  try {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
    const result = await page.evaluate(([c, l, o]) => window.runBench(c, l, o), [corpus, lists, options]);
    const all = await page.evaluate(() => window.longTasks);
    // Only the tasks of the turns: not the modules compiled for the fresh runs.
    const longTasks = all.filter(([start]) => start >= result.playStart && start <= result.playEnd)
      .map(([, d]) => d);
    return { result, longTasks };
  } finally {
    await browser.close();
    server.close();
  }
}

const where = flag("--chromium") ? `chromium, CPU throttled ${throttle}x` : `Node.js ${process.version}`;
const { result, longTasks } = flag("--chromium") ? await inChromium() : await inNode();
const ms = (x) => x.toFixed(x < 10 ? 2 : 1);
console.log(`${result.positions} positions in ${where}; module made in ${ms(result.loadMs)} ms`);
console.log("setting     positions  warm median  warm worst  cold worst   (ms)");
for (const s of result.settings)
  console.log(`${s.name.padEnd(12)}${String(s.positions).padStart(9)}${ms(s.warmMedian).padStart(13)}` +
              `${ms(s.warmWorst).padStart(12)}${ms(s.coldWorst).padStart(12)}`);
console.log(`worst turn: warm ${ms(result.warmWorst)} ms, cold ${ms(result.coldWorst)} ms,` +
            ` first turn of a fresh module ${ms(result.freshWorst)} ms (the ${result.slowest.length} slowest),` +
            ` not warmed up ${ms(result.unwarmedWorst)} ms`);
console.log(`warm-up: ${result.warmUpSteps} steps, a task each, the longest ${ms(result.warmUpStepWorst)} ms`);
console.log("slowest, warm / cold / fresh / not warmed up (ms): " +
            result.slowest.map((s) => [s.warm, s.cold, s.fresh, s.unwarmed].map(ms).join(" / ")).join(", "));
if (longTasks !== null)
  console.log(`main-thread tasks over 50 ms while the computer played: ${longTasks.length}` +
              (longTasks.length ? ` (longest ${ms(Math.max(...longTasks))} ms)` : ""));
if (result.wrongLists !== null) console.log(`lists different from the native search's: ${result.wrongLists}`);
process.exit(result.wrongLists ? 1 : 0);
