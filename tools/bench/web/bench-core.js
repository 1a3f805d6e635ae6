// The measurement of web-bench, the same in Node.js and in the page: every position of a
// corpus timed as one computer turn in the WebAssembly build, each turn its own task.
//   warm: the fastest of `passes` runs, after one pass to warm the code up;
//   cold: the first pass, right after the module was made and warmed up as the page
//         warms it while the menu shows (web/search_warm_up.cpp, a step a task), then
//         left alone for `settle` ms;
//   fresh: the slowest positions again, each the first turn of a module compiled anew
//         and warmed up the same way, as a player meets it;
//   unwarmed: the same, the module not warmed up.
// Every list is held to the expected one when a list file is given.
/* exported alignixWebBench */
async function alignixWebBench(makeModule, corpusText, listsText, options) {
  const passes = options.passes || 3;
  const freshCount = options.fresh || 10;
  const now = () => performance.now();
  const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

  const positions = [];
  for (const line of corpusText.split("\n")) {
    const t = line.trim();
    if (t === "" || t.startsWith("#")) continue;
    const v = t.split(/\s+/).map(Number);
    const [lo, la, nb, deg] = v;
    positions.push({ lo, la, nb, deg, cells: v.slice(4), name: `${lo}x${la}/${nb}/${deg}` });
  }
  const lists = listsText === null ? null
    : listsText.split("\n").filter((l) => !l.startsWith("#") && l.trim() !== "");

  const turn = (mod, p) => {
    for (let i = 0; i < p.cells.length; i++) mod._alignix_bench_cell(i, p.cells[i]);
    const start = now();
    mod._alignix_bench_turn(p.lo, p.la, p.nb, p.deg);
    return now() - start;
  };

  // As the page does it: one step a task, until the search says it is done.
  const warmSteps = [];
  const warmUp = async (mod) => {
    for (let step = 0, more = 1; more; step++) {
      const start = now();
      more = mod._alignix_warm_up(step);
      warmSteps.push(now() - start);
      await nextTask();
    }
    await new Promise((resolve) => setTimeout(resolve, options.settle || 0));
  };

  const made = now();
  const mod = await makeModule();
  const loadMs = now() - made;
  await warmUp(mod);
  const cold = [];
  const warm = positions.map(() => Infinity);
  const playStart = now();
  let wrong = 0;
  for (let k = 0; k < positions.length; k++) {
    cold.push(turn(mod, positions[k]));
    if (lists !== null && mod.UTF8ToString(mod._alignix_bench_list()) !== lists[k]) wrong++;
    await nextTask();
  }
  for (let pass = 0; pass < passes; pass++)
    for (let k = 0; k < positions.length; k++) {
      warm[k] = Math.min(warm[k], turn(mod, positions[k]));
      await nextTask();
    }
  const playEnd = now();
  const slowest = positions.map((p, k) => k).sort((a, b) => warm[b] - warm[a]).slice(0, freshCount);
  const fresh = [];
  const unwarmed = [];
  for (const k of slowest) {
    const m = await makeModule();
    unwarmed.push({ k, ms: turn(m, positions[k]) });
    await nextTask();
    const w = await makeModule();
    await warmUp(w);
    fresh.push({ k, ms: turn(w, positions[k]) });
    await nextTask();
  }

  const groups = new Map();
  positions.forEach((p, k) => {
    if (!groups.has(p.name)) groups.set(p.name, []);
    groups.get(p.name).push(k);
  });
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const settings = [];
  for (const [name, ks] of groups)
    settings.push({
      name,
      positions: ks.length,
      warmMedian: median(ks.map((k) => warm[k])),
      warmWorst: Math.max(...ks.map((k) => warm[k])),
      coldWorst: Math.max(...ks.map((k) => cold[k])),
    });
  return {
    positions: positions.length,
    loadMs,
    playStart,
    playEnd,
    wrongLists: lists === null ? null : wrong,
    warmWorst: Math.max(...warm),
    coldWorst: Math.max(...cold),
    freshWorst: Math.max(...fresh.map((f) => f.ms)),
    unwarmedWorst: Math.max(...unwarmed.map((f) => f.ms)),
    warmUpSteps: warmSteps.length / (1 + slowest.length),
    warmUpStepWorst: Math.max(...warmSteps),
    slowest: slowest.map((k) => ({ name: positions[k].name, warm: warm[k], cold: cold[k],
                                   fresh: fresh.find((f) => f.k === k).ms,
                                   unwarmed: unwarmed.find((f) => f.k === k).ms })),
    settings,
  };
}

if (typeof module !== "undefined") module.exports = { alignixWebBench };
