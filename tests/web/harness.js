// What every browser test needs: the build served on a free port, Debian's Chromium with a phone's
// viewport and touch, and the game's automation and canvas coordinates from the page.
'use strict';
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const Root = path.resolve(__dirname, '..', '..');
const BuildDir = process.env.BINGO_WEB_DIR || path.join(Root, 'build', 'web', 'bin');
// Screenshots and other results of a run, kept as CI artifacts.
const OutDir = process.env.BINGO_WEB_OUT || path.join(Root, 'build', 'web', 'test-output');
const Phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const Canvas = { width: 1920, height: 1080 };

function chromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (_) { /* next */ }
  }
  throw new Error('No Chromium on PATH (Debian: apt-get install chromium)');
}

class Server {
  static async start(dir = BuildDir, options = []) {
    const server = new Server();
    server.process = spawn(path.join(Root, 'scripts', 'serve-web'), ['0', '--dir', dir, ...options],
      { env: { ...process.env, BINGO_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.url = await new Promise((resolve, reject) => {
      let text = '';
      server.process.stdout.on('data', (chunk) => {
        text += chunk;
        const found = /at (http:\/\/\S+)/.exec(text);
        if (found) resolve(found[1]);
      });
      server.process.on('exit', (code) => reject(new Error('serve-web ended with ' + code)));
    });
    return server;
  }
  async stop() {
    if (this.process.exitCode !== null || this.process.signalCode !== null) return;
    const ended = new Promise((resolve) => this.process.once('exit', resolve));
    this.process.kill('SIGTERM');
    await ended;
  }
}

async function launch(options = {}) {
  const userDataDir = options.userDataDir || fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-chromium-'));
  const args = ['--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required', '--mute-audio'];
  // Composited on the (emulated) GPU, as on a phone: otherwise every frame of the canvas is read
  // back to the processor on the page's main thread, a wait no phone has.
  if (options.gpuCompositing) args.push('--use-angle=swiftshader', '--ignore-gpu-blocklist', '--enable-gpu-rasterization');
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args, userDataDir,
    defaultViewport: options.viewport || Phone });
  browser.userDataDir = userDataDir;
  return browser;
}

// Opens the game and waits for its first frame; the page's log lines are kept on `page.lines`.
async function open(browser, url, { query = '', timeout = 30000 } = {}) {
  const page = await browser.newPage();
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.lines.push('pageerror: ' + error.message));
  const started = Date.now();
  await page.goto(url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.bingo && document.getElementById('loading') === null, { timeout });
  page.startMs = Date.now() - started;
  return page;
}

function run(page, line) {
  return page.evaluate((command) => window.bingo.run(command), line);
}

async function snapshot(page) {
  return JSON.parse(await run(page, 'dump -'));
}

// The centre of a canvas rectangle ([x, y, w, h], y up, origin at the centre) in page pixels.
async function screenPoint(page, rect) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  // The reference area fits the page; the canvas grows on the longer axis.
  const scale = Math.min(box.width / Canvas.width, box.height / Canvas.height);
  const x = rect[0] + rect[2] / 2;
  const y = rect[1] + rect[3] / 2;
  return { x: box.left + box.width / 2 + x * scale, y: box.top + box.height / 2 - y * scale };
}

function objectAt(shot, pathName) {
  const found = shot.objects.find((object) => object.path === pathName);
  if (!found) throw new Error('no object ' + pathName);
  return found;
}

async function touch(page, shot, pathName) {
  const point = await screenPoint(page, objectAt(shot, pathName).rect);
  await page.touchscreen.tap(point.x, point.y);
}

// A file the game wrote (a screenshot), read from its in-memory file system.
async function gameFile(page, file) {
  const base64 = await page.evaluate((name) => {
    const bytes = FS.readFile(name);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, file);
  return Buffer.from(base64, 'base64');
}

// The share of pixels (0-1) that differ by more than `tolerance` in a channel, compared in a page.
async function pixelDifference(browser, pngA, pngB, tolerance = 40) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b, limit) => {
      const load = async (data) => createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
      const [first, second] = [await load(a), await load(b)];
      if (first.width !== second.width || first.height !== second.height) return 1;
      const pixels = (image) => {
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height).data;
      };
      const [p, q] = [pixels(first), pixels(second)];
      let differing = 0;
      for (let i = 0; i < p.length; i += 4) {
        if (Math.abs(p[i] - q[i]) > limit || Math.abs(p[i + 1] - q[i + 1]) > limit || Math.abs(p[i + 2] - q[i + 2]) > limit) differing++;
      }
      return differing / (p.length / 4);
    }, pngA.toString('base64'), pngB.toString('base64'), tolerance);
  } finally {
    await page.close();
  }
}

module.exports = { Root, BuildDir, OutDir, Phone, Server, launch, open, run, snapshot, screenPoint, objectAt, touch,
  gameFile, pixelDifference };
