// The browser build's figures for bench/run, as one JSON line: cold and warm starts to the first
// frame, the compressed transfer of a first visit, the busiest game frame's times, and the longest
// main-thread task after the first frame while a four-card game plays in real time.
//     node bench.js [--runs N] [--play-seconds S]
'use strict';
const path = require('node:path');
const fs = require('node:fs');
const h = require('./harness');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

async function coldStart(server) {
  const browser = await h.launch();
  try {
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    let bytes = 0;
    session.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    const started = Date.now();
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.bingo && document.getElementById('loading') === null, { timeout: 60000 });
    const coldMs = Date.now() - started;
    // The service worker keeps every file before the next start.
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 7;
    }, { timeout: 60000, polling: 100 });
    await new Promise((resolve) => setTimeout(resolve, 500));
    const transferBytes = bytes;
    const warmStarted = Date.now();
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.bingo && document.getElementById('loading') === null, { timeout: 60000 });
    return { coldMs, warmMs: Date.now() - warmStarted, transferBytes };
  } finally {
    await browser.close();
  }
}

async function busiestFrames(server, seed) {
  const browser = await h.launch();
  try {
    const page = await h.open(browser, server.url, { query: `?nosw&scripted&seed=${seed}` });
    const script = fs.readFileSync(path.join(h.Root, 'bench', 'measure', 'scripts', 'busiest.bingo'), 'utf8');
    const stretches = [];
    for (const line of script.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'))) {
      const printed = await h.run(page, line);
      if (line.startsWith('measure')) stretches.push(JSON.parse(printed));
    }
    // The first stretch warms up, as on the desktop.
    return stretches.slice(1).flatMap((stretch) => stretch.frame_ms);
  } finally {
    await browser.close();
  }
}

async function longestTask(server, seconds) {
  const browser = await h.launch();
  try {
    const page = await h.open(browser, server.url, { query: '?nosw' });
    await page.evaluate(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => { for (const entry of list.getEntries()) window.longTasks.push(entry.duration); })
        .observe({ type: 'longtask' });
    });
    await h.run(page, 'set-pref NumberOfCards 4');
    await h.run(page, 'load QuendalScene');
    await h.run(page, `wait ${seconds}`);
    return await page.evaluate(() => Math.max(0, ...window.longTasks));
  } finally {
    await browser.close();
  }
}

(async () => {
  const runs = option('--runs', 3);
  const playSeconds = option('--play-seconds', 20);
  const server = await h.Server.start();
  try {
    const starts = [];
    const frames = [];
    for (let run = 0; run < runs; run++) {
      starts.push(await coldStart(server));
      frames.push(...await busiestFrames(server, 7 + run));
    }
    const longest = await longestTask(server, playSeconds);
    console.log(JSON.stringify({ starts, busiest_frame_ms: frames, longest_task_ms: longest, play_seconds: playSeconds }));
  } finally {
    await server.stop();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
