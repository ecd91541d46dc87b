// The browser build in headless Chromium on a phone's viewport, driven by touch and automation.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const h = require('./harness');

let server;
before(async () => {
  fs.mkdirSync(h.OutDir, { recursive: true });
  server = await h.Server.start();
});
after(async () => { await server.stop(); });

test('the menu shows its first frame on a phone', async () => {
  const browser = await h.launch();
  try {
    const page = await h.open(browser, server.url, { query: '?nosw' });
    const shot = await h.snapshot(page);
    assert.equal(shot.scene.index, 0);
    assert.equal(shot.menu.pages.main, true);
    assert.deepEqual(shot.menu.coins.slice(0, 1), ['1000']);
    // The canvas holds the device's pixels, and the page does not scroll.
    const size = await page.evaluate(() => [canvas.width, canvas.height, document.scrollingElement.scrollHeight]);
    assert.deepEqual(size, [844 * 3, 390 * 3, 390]);
    assert.ok(page.lines.some((line) => line.includes('Random seed')), 'the game logs its seed');
    await page.screenshot({ path: path.join(h.OutDir, 'phone-menu.png') });
  } finally {
    await browser.close();
  }
});

test('a whole game played by touch ends on the result page', async () => {
  const browser = await h.launch();
  try {
    const page = await h.open(browser, server.url, { query: '?nosw&scripted&seed=13' });
    await h.run(page, 'frames 2');
    // A new game's number depends on all the shared generator drew before PLAY; game 5 is one whose
    // card has a line complete by its last balls.
    await h.run(page, 'set-pref NextGameNumber 5');
    let shot = await h.snapshot(page);
    await h.touch(page, shot, 'MainPage/PlayButton');
    await h.run(page, 'frames 30');
    shot = await h.snapshot(page);
    assert.equal(shot.menu.pages.setup, true);
    await h.touch(page, shot, 'SetupPage/Panel/CardCounts/Cards1');
    await h.run(page, 'frames 30');
    shot = await h.snapshot(page);
    await h.touch(page, shot, 'SetupPage/Panel/PlayButton');
    await h.run(page, 'until /scene/name == "QuendalScene" 2');
    await h.run(page, 'until /game/calling == true 10');
    shot = await h.snapshot(page);
    assert.equal(shot.game.number, 5);
    const stake = shot.prefs.BetCoins;
    assert.equal(shot.prefs.Coins, 1000 - stake, 'the stake is paid');
    const numbers = shot.game.cards[0].numbers;
    await h.run(page, 'until /game/moves <= 1 300');
    shot = await h.snapshot(page);
    // The first of the card's lines whose numbers are all called: its cells are touched, then BINGO.
    const line = Lines.find((cells) => cells.every(([r, c]) => shot.game.called.includes(numbers[r][c])));
    assert.ok(line, 'a line is complete after the balls called: ' + shot.game.called);
    await tapCells(page, shot, line);
    await h.run(page, 'frames 5');
    shot = await h.snapshot(page);
    for (const [r, c] of line) assert.equal(shot.game.cards[0].marked[r][c], numbers[r][c]);
    await tapBingo(page, shot);
    await h.run(page, 'frames 5');
    shot = await h.snapshot(page);
    assert.equal(shot.game.cards[0].view, 'win');
    await h.run(page, 'until /game/result/open == true 30');
    shot = await h.snapshot(page);
    assert.ok(shot.game.totalBingos >= 1);
    // The page counts its numbers up before it shows them whole.
    const bingos = shot.game.totalBingos;
    await h.run(page, `until /game/result/total == "TOTAL :${stake + 100 * bingos}" 10`);
    shot = await h.snapshot(page);
    assert.equal(shot.game.result.bingos, `BINGO : 100 X ${bingos}`);
    assert.equal(shot.prefs.Coins, 1000 - stake + stake + 100 * shot.game.totalBingos);
  } finally {
    await browser.close();
  }
});

// The card's cells and button are found through the game's own layout: a cell's rectangle is the
// object whose text is its number under the card.
async function tapCells(page, shot, cells) {
  const card = shot.game.cards[0];
  for (const [row, column] of cells) {
    const number = String(card.numbers[row][column]);
    const cell = shot.objects.find((o) => o.active && o.kind === 'button' && o.path.includes('Card') &&
      shot.objects.some((t) => t.active && t.kind === 'text' && t.text === number && t.path.startsWith(o.path + '/')));
    assert.ok(cell, 'a cell button for ' + number);
    const point = await h.screenPoint(page, cell.rect);
    await page.touchscreen.tap(point.x, point.y);
    await h.run(page, 'frames 3');
  }
}

const Lines = (() => {
  const lines = [];
  for (let i = 0; i < 5; i++) {
    lines.push([0, 1, 2, 3, 4].map((c) => [i, c]));
    lines.push([0, 1, 2, 3, 4].map((r) => [r, i]));
  }
  lines.push([0, 1, 2, 3, 4].map((i) => [i, i]), [0, 1, 2, 3, 4].map((i) => [i, 4 - i]));
  return lines;
})();

async function tapBingo(page, shot) {
  const button = shot.objects.find((o) => o.active && o.kind === 'button' && o.path.endsWith('BingoCard/BingoButton'));
  assert.ok(button, 'the card has a BINGO button');
  const point = await h.screenPoint(page, button.rect);
  await page.touchscreen.tap(point.x, point.y);
}

test('coins after a stake survive a reload and a new browser', async () => {
  let browser = await h.launch();
  const profile = browser.userDataDir;
  try {
    let page = await h.open(browser, server.url, { query: '?nosw' });
    await h.run(page, 'tap MainPage/PlayButton');
    await h.run(page, 'tap SetupPage/Panel/PlayButton');
    await h.run(page, 'until /scene/name == "QuendalScene" 3');
    let shot = await h.snapshot(page);
    const coins = shot.prefs.Coins;
    assert.ok(coins < 1000, 'the stake was paid');
    // The copy to IndexedDB follows the commit within milliseconds; a reload comes after it.
    await page.evaluate(() => window.bingo.saved());
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.bingo && document.getElementById('loading') === null);
    shot = await h.snapshot(page);
    assert.equal(shot.prefs.Coins, coins, 'after a reload');
    await browser.close();
    browser = await h.launch({ userDataDir: profile });
    page = await h.open(browser, server.url, { query: '?nosw' });
    shot = await h.snapshot(page);
    assert.equal(shot.prefs.Coins, coins, 'in a new browser process');
  } finally {
    await browser.close();
  }
});

test('portrait shows the turn-your-phone view, landscape plays', async () => {
  const browser = await h.launch({ viewport: { ...h.Phone, width: 390, height: 844, isLandscape: false } });
  try {
    const page = await h.open(browser, server.url, { query: '?nosw' });
    const shown = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
    assert.equal(await shown(), 'flex');
    await page.screenshot({ path: path.join(h.OutDir, 'phone-portrait.png') });
    await page.setViewport(h.Phone);
    assert.equal(await shown(), 'none');
    const before = (await h.snapshot(page)).time.frame;
    await h.run(page, 'wait 0.5');
    const shot = await h.snapshot(page);
    assert.ok(shot.time.frame > before, 'the game runs in landscape');
    assert.equal(shot.menu.pages.main, true);
  } finally {
    await browser.close();
  }
});

test("the browser's Back is the game's back action", async () => {
  const browser = await h.launch();
  try {
    const page = await h.open(browser, server.url, { query: '?nosw' });
    await h.run(page, 'tap MainPage/PlayButton');
    await h.run(page, 'frames 30');
    assert.equal((await h.snapshot(page)).menu.pages.setup, true);
    await page.goBack();
    await h.run(page, 'frames 30');
    const shot = await h.snapshot(page);
    assert.equal(shot.menu.pages.setup, false, 'Back closed the setup page');
    assert.equal(shot.menu.pages.main, true);
    assert.equal(new URL(page.url()).pathname, '/', 'the page itself stayed');
  } finally {
    await browser.close();
  }
});

test('without IndexedDB, or with a damaged save, the game starts with an error line', async () => {
  const browser = await h.launch();
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new Error('storage is blocked'); } });
    });
    page.lines = [];
    page.on('console', (message) => page.lines.push(message.text()));
    await page.goto(server.url + '?nosw', { waitUntil: 'load' });
    await page.waitForFunction(() => window.bingo && document.getElementById('loading') === null, { timeout: 30000 });
    assert.equal((await h.snapshot(page)).menu.pages.main, true);
    assert.ok(page.lines.some((line) => line.startsWith('ERROR: Browser storage:')), page.lines.join('\n'));

    // A save that is not a store any more: set aside, and a fresh one in its place.
    const damaged = await h.open(browser, server.url, { query: '?nosw' });
    await h.run(damaged, 'set-pref Coins 123');
    await damaged.evaluate(async () => {
      FS.writeFile('/libsdl/Quendal/Bingo/prefs.db', 'not a database, not at all; '.repeat(200));
      try { FS.unlink('/libsdl/Quendal/Bingo/prefs.db-wal'); } catch (_) { /* none */ }
      window.bingo.save();
      await window.bingo.saved();
    });
    damaged.lines.length = 0;
    await damaged.reload({ waitUntil: 'load' });
    await damaged.waitForFunction(() => window.bingo && document.getElementById('loading') === null, { timeout: 30000 });
    const shot = await h.snapshot(damaged);
    assert.equal(shot.prefs.Coins, 1000, 'a fresh store with the first balance, not the 123 saved before');
    assert.equal(shot.menu.pages.main, true);
    assert.ok(damaged.lines.some((line) => line.startsWith('ERROR: Preference store')), damaged.lines.join('\n'));
  } finally {
    await browser.close();
  }
});

test('a file that fails to load shows the error with a retry', async () => {
  const browser = await h.launch();
  try {
    const page = await browser.newPage();
    await page.setRequestInterception(true);
    let blocked = true;
    page.on('request', (request) => {
      if (blocked && request.url().endsWith('/bingo.data')) request.abort();
      else request.continue();
    });
    await page.goto(server.url + '?nosw', { waitUntil: 'load' });
    await page.waitForSelector('#loading.failed #retry', { visible: true, timeout: 30000 });
    blocked = false;
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.tap('#retry')]);
    await page.waitForFunction(() => window.bingo && document.getElementById('loading') === null, { timeout: 30000 });
  } finally {
    await browser.close();
  }
});

test('sound starts with the first touch', async () => {
  const browser = await h.launch();
  try {
    const page = await h.open(browser, server.url, { query: '?nosw' });
    // Sound opens just after the first frame. Headless Chromium lets it start by itself; a phone's
    // browser holds it as this does.
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext, { timeout: 5000 });
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
    const shot = await h.snapshot(page);
    await h.touch(page, shot, 'MainPage/PlayButton');
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
    await h.run(page, 'frames 10');
    assert.equal((await h.snapshot(page)).menu.pages.setup, true, 'the touch also reached the game');
  } finally {
    await browser.close();
  }
});

// What a home screen shows: every icon the manifest and the page name, a PNG of the size it claims
// with a picture on it; a maskable one fills its square, since launchers cut their own shape.
test('the icons load as PNGs of their sizes with a picture on them', async () => {
  const browser = await h.launch();
  try {
    const page = await h.open(browser, server.url, { query: '?nosw' });
    const icons = await page.evaluate(async () => {
      const manifestUrl = document.querySelector('link[rel="manifest"]').href;
      const manifest = await (await fetch(manifestUrl)).json();
      const named = manifest.icons.map((icon) => ({ ...icon, src: new URL(icon.src, manifestUrl).href }));
      for (const link of document.querySelectorAll('link[rel~="icon"], link[rel="apple-touch-icon"]'))
        named.push({ src: link.href, sizes: link.getAttribute('sizes'), type: link.type || 'image/png', purpose: 'any' });
      const found = [];
      for (const icon of named) {
        const response = await fetch(icon.src);
        const bytes = new Uint8Array(await response.clone().arrayBuffer());
        const image = await createImageBitmap(await response.blob());
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        const colours = new Set();
        let clear = 0;
        let darkest = 255;
        let lightest = 0;
        for (let i = 0; i < pixels.length; i += 4) {
          colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
          if (pixels[i + 3] < 255) clear++;
          const light = (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
          if (pixels[i + 3] > 0) { darkest = Math.min(darkest, light); lightest = Math.max(lightest, light); }
        }
        found.push({ ...icon, status: response.status, contentType: response.headers.get('content-type'),
          signature: Array.from(bytes.slice(0, 8)), width: image.width, height: image.height,
          colours: colours.size, clear, spread: lightest - darkest });
      }
      return found;
    });
    const files = icons.map((icon) => new URL(icon.src).pathname.split('/').pop());
    for (const wanted of ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png'])
      assert.ok(files.includes(wanted), `${wanted} is not named by the manifest or the page`);
    assert.ok(icons.some((icon) => icon.purpose === 'maskable'), 'no maskable icon');
    for (const icon of icons) {
      const what = new URL(icon.src).pathname;
      assert.equal(icon.status, 200, what);
      assert.equal(icon.type, 'image/png', what);
      assert.match(icon.contentType, /^image\/png/, what);
      assert.deepEqual(icon.signature, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], `${what} is not a PNG`);
      assert.equal(`${icon.width}x${icon.height}`, icon.sizes, what);
      assert.ok(icon.colours > 200 && icon.spread > 100, `${what} is blank (${icon.colours} colours)`);
      if (icon.purpose === 'maskable' || what.endsWith('apple-touch-icon.png'))
        assert.equal(icon.clear, 0, `${what} has see-through pixels`);
    }
  } finally {
    await browser.close();
  }
});

test('the service worker serves the game with the server stopped', async () => {
  const own = await h.Server.start();
  const browser = await h.launch();
  try {
    const page = await h.open(browser, own.url);
    // Every file of the build is kept before the server goes.
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 7 &&
        navigator.serviceWorker.controller !== null;
    }, { timeout: 30000, polling: 200 });
    await own.stop();
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.bingo && document.getElementById('loading') === null, { timeout: 30000 });
    const shot = await h.snapshot(page);
    assert.equal(shot.menu.pages.main, true);
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      return Promise.all(manifest.icons.concat([{ src: 'apple-touch-icon.png' }])
        .map(async (icon) => [icon.src, (await fetch(icon.src)).status]));
    });
    assert.deepEqual(icons.filter(([, status]) => status !== 200), [], 'icons missing offline');
  } finally {
    await browser.close();
    await own.stop();
  }
});

// The same script in the browser and headless on the desktop: the pictures differ only where
// drawing smooths edges differently.
test('the menu and a four-card game look as they do on the desktop', async () => {
  const script = ['frames 2', 'screenshot menu.png', 'set-pref NumberOfCards 4', 'load QuendalScene',
    'until /game/calling == true 10', 'wait 2', 'screenshot game4.png'];
  const browser = await h.launch({ viewport: { ...h.Phone, width: 640, height: 360 } });
  try {
    const page = await h.open(browser, server.url, { query: '?nosw&scripted&seed=7' });
    for (const line of script) await h.run(page, line.replace(/(\w+\.png)$/, '/tmp/$1'));
    const native = process.env.BINGO_NATIVE || path.join(h.Root, 'build', 'default', 'bin', 'bingo');
    const nativeDir = fs.mkdtempSync(path.join(h.OutDir, 'native-'));
    const haveNative = fs.existsSync(native);
    if (haveNative) {
      execFileSync(native, ['--headless', '--seed', '7', '--prefs', path.join(nativeDir, 'p.db'), '--script', '-'],
        { input: script.join('\n') + '\n', cwd: nativeDir });
    }
    for (const name of ['menu.png', 'game4.png']) {
      const browserPng = await h.gameFile(page, '/tmp/' + name);
      fs.writeFileSync(path.join(h.OutDir, 'browser-' + name), browserPng);
      if (!haveNative) continue;
      const nativePng = fs.readFileSync(path.join(nativeDir, name));
      fs.copyFileSync(path.join(nativeDir, name), path.join(h.OutDir, 'native-' + name));
      const share = await h.pixelDifference(browser, browserPng, nativePng);
      fs.appendFileSync(path.join(h.OutDir, 'differences.txt'), `${name} ${(share * 100).toFixed(3)} %\n`);
      assert.ok(share < 0.01, `${name}: ${(share * 100).toFixed(2)} % of pixels differ`);
    }
  } finally {
    await browser.close();
  }
});
