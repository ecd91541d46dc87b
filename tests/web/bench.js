// The browser build's figures for bench/run, as one JSON line: first visits (a fresh profile each:
// empty cache, nothing stored, no service worker) to the menu's first frame, unthrottled and under 4x
// CPU throttling, a warm start, what a first visit transfers (the page's requests and its service
// worker's), the busiest game frame's times, and the main thread's long tasks after the first frame
// while a whole four-card game plays in real time.
//     node bench.js [--runs N]
'use strict';
const path = require('node:path');
const fs = require('node:fs');
const h = require('./harness');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

function scriptLines(name) {
  return fs.readFileSync(path.join(h.Root, 'bench', 'measure', 'scripts', name), 'utf8').split('\n')
    .map((line) => line.trim()).filter((line) => line && !line.startsWith('#'));
}

// A web host sends files it compressed beforehand, at the highest quality: the server compresses
// each once here, so that no timed visit waits for it.
async function compressAhead(server) {
  for (const file of fs.readdirSync(h.BuildDir)) {
    for (const encoding of ['br', 'gzip']) {
      const response = await fetch(server.url + file, { headers: { 'Accept-Encoding': encoding } });
      await response.arrayBuffer();
    }
  }
}

// A page that notes whether a service worker served it, before any of its scripts runs.
async function watchedPage(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.servedByWorker = navigator.serviceWorker.controller !== null;
  });
  return page;
}

// From the start of the navigation to the menu's first frame, by the page's own clock.
async function untilFirstFrame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.bingo && document.getElementById('loading') === null, { timeout: 120000 });
  const visit = await page.evaluate(() => ({
    firstFrameMs: performance.getEntriesByName('bingo-first-frame')[0].startTime,
    controlled: window.servedByWorker,
  }));
  return visit;
}

function bytesOf(entries) {
  return entries.reduce((sum, entry) => sum + entry.transferSize, 0);
}

async function firstVisit(server, { throttle = 1 } = {}) {
  const browser = await h.launch({ gpuCompositing: true });
  try {
    const page = await watchedPage(browser);
    const session = await page.createCDPSession();
    // A stand-in for a mid-range phone: the page's main thread four times slower.
    if (throttle !== 1) await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    const visit = await untilFirstFrame(page, server.url);
    if (visit.controlled) throw new Error('a first visit found a service worker');
    if (throttle !== 1) return { coldMs: visit.firstFrameMs };
    // The service worker keeps every file before the next start.
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && navigator.serviceWorker.controller !== null;
    }, { timeout: 60000, polling: 100 });
    const workerTarget = browser.targets().find((target) => target.type() === 'service_worker');
    const worker = await workerTarget.worker();
    const workerBytes = await worker.evaluate(() => performance.getEntriesByType('resource')
      .reduce((sum, entry) => sum + entry.transferSize, 0));
    const pageBytes = bytesOf(await page.evaluate(() => JSON.parse(JSON.stringify(
      performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))))));
    const warm = await untilFirstFrame(page, server.url);
    if (!warm.controlled) throw new Error('the reload was not served by the service worker');
    return { coldMs: visit.firstFrameMs, warmMs: warm.firstFrameMs, transferBytes: pageBytes + workerBytes,
      pageBytes, workerBytes };
  } finally {
    await browser.close();
  }
}

async function busiestFrames(server, seed) {
  const browser = await h.launch({ gpuCompositing: true });
  try {
    const page = await h.open(browser, server.url, { query: `?nosw&scripted&seed=${seed}` });
    const stretches = [];
    for (const line of scriptLines('busiest.bingo')) {
      const printed = await h.run(page, line);
      if (line.startsWith('measure')) stretches.push(JSON.parse(printed));
    }
    // The first stretch warms up, as on the desktop.
    return stretches.slice(1).flatMap((stretch) => stretch.frame_ms);
  } finally {
    await browser.close();
  }
}

// Every main-thread task over 50 ms (Chromium's long tasks) that began after the first frame, while
// the whole game of the desktop's whole-game row plays in real time.
async function longTasks(server) {
  const browser = await h.launch({ gpuCompositing: true });
  try {
    const page = await watchedPage(browser);
    await page.evaluateOnNewDocument(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.longTasks.push({ startMs: entry.startTime, ms: entry.duration });
      }).observe({ type: 'longtask', buffered: true });
    });
    await untilFirstFrame(page, server.url + '?nosw');
    const started = Date.now();
    // Each task is told with the script line that was running, to say which screen it held up.
    const steps = [];
    for (const line of scriptLines('whole.bingo')) {
      steps.push({ line, atMs: await page.evaluate(() => performance.now()) });
      await h.run(page, line);
    }
    const tasks = await page.evaluate(() => {
      const firstFrame = performance.getEntriesByName('bingo-first-frame')[0].startTime;
      return window.longTasks.filter((task) => task.startMs >= firstFrame)
        .map((task) => ({ atMs: Math.round(task.startMs), ms: Math.round(task.ms) }));
    });
    for (const task of tasks) task.during = steps.filter((step) => step.atMs <= task.atMs).map((step) => step.line).pop() || 'menu';
    return { seconds: (Date.now() - started) / 1000, tasks };
  } finally {
    await browser.close();
  }
}

(async () => {
  const runs = option('--runs', 3);
  const server = await h.Server.start(h.BuildDir, ['--brotli-quality', '11']);
  try {
    await compressAhead(server);
    const starts = [];
    const throttled = [];
    const frames = [];
    for (let run = 0; run < runs; run++) {
      starts.push(await firstVisit(server));
      throttled.push((await firstVisit(server, { throttle: 4 })).coldMs);
      frames.push(...await busiestFrames(server, 7 + run));
    }
    const game = await longTasks(server);
    console.log(JSON.stringify({ starts, throttled_start_ms: throttled, busiest_frame_ms: frames,
      long_tasks: game.tasks, longest_task_ms: Math.max(0, ...game.tasks.map((task) => task.ms)),
      game_seconds: game.seconds }));
  } finally {
    await server.stop();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
