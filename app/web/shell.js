// The page around the game: loading view, saved files on IndexedDB, the browser's Back, the first
// tap's full screen and sound, the offline cache, and window.bingo for automation.
'use strict';
(function () {
  const SaveFolder = '/libsdl';
  // A storage that never answers (some private modes) must not hold the game back.
  const StorageWaitMs = 4000;

  const loading = document.getElementById('loading');
  const bar = document.querySelector('#bar div');
  const status = document.getElementById('status');
  const log = [];
  let started = false;
  let storageFault = null;

  function fail(reason) {
    if (started) return;
    document.getElementById('reason').textContent = reason || 'The game could not be loaded.';
    loading.classList.add('failed');
  }
  document.getElementById('retry').addEventListener('click', () => location.reload());
  window.addEventListener('error', (event) => fail('The game could not be loaded (' + event.message + ').'));
  window.addEventListener('unhandledrejection', (event) => fail('The game could not be loaded (' + event.reason + ').'));

  // --- Saves: the preference store's folder lives in IndexedDB between visits. ---
  let saving = false;
  let saveAgain = false;
  let whenSaved = [];
  function reportStorage(what) {
    if (started) Module.ccall('BingoStorageFault', null, ['string'], [what]);
    else storageFault = what;
  }
  function save() {
    if (!Module.bingoStorage) return;
    if (saving) { saveAgain = true; return; }
    saving = true;
    FS.syncfs(false, (error) => {
      saving = false;
      if (error) reportStorage('saving failed (' + (error.message || error.name || error) + ')');
      if (saveAgain) { saveAgain = false; save(); return; }
      for (const resolve of whenSaved.splice(0)) resolve();
    });
  }
  // Settles once every write so far is in IndexedDB.
  function saved() {
    if (!saving) return Promise.resolve();
    return new Promise((resolve) => whenSaved.push(resolve));
  }
  function mountSaves() {
    FS.mkdir(SaveFolder);
    try {
      if (typeof indexedDB === 'undefined' || indexedDB === null) throw new Error('IndexedDB is not available');
      FS.mount(IDBFS, {}, SaveFolder);
    } catch (error) {
      storageFault = 'no IndexedDB (' + error.message + '); progress lasts for this visit only';
      return;
    }
    addRunDependency('bingo-saves');
    let done = false;
    const finish = (fault) => {
      if (done) return;
      done = true;
      if (fault) storageFault = fault;
      else Module.bingoStorage = true;
      removeRunDependency('bingo-saves');
    };
    const timer = setTimeout(() => finish('IndexedDB did not answer; progress lasts for this visit only'), StorageWaitMs);
    try {
      FS.syncfs(true, (error) => {
        clearTimeout(timer);
        finish(error ? 'reading saved files failed (' + (error.message || error.name || error) + ')' : null);
      });
    } catch (error) {
      clearTimeout(timer);
      finish('reading saved files failed (' + error.message + ')');
    }
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') save(); });
  window.addEventListener('pagehide', save);

  // --- Automation: one command at a time, each a promise of what it printed. ---
  const waiting = new Map();
  let nextId = 1;
  let queue = Promise.resolve();
  let resolveStarted;
  const startedPromise = new Promise((resolve) => { resolveStarted = resolve; });
  function runNow(line) {
    return new Promise((resolve, reject) => {
      const id = nextId++;
      waiting.set(id, { resolve, reject });
      Module.ccall('BingoRun', null, ['number', 'string'], [id, String(line)]);
    });
  }
  window.bingo = {
    log,
    started: startedPromise,
    run(line) {
      const result = queue.then(() => startedPromise).then(() => runNow(line));
      queue = result.catch(() => {});
      return result;
    },
    save,
    saved,
  };

  // --- The first touch: full screen, landscape, and sound (browsers keep it suspended until then). ---
  function firstTouch() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen && matchMedia('(pointer: coarse)').matches) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    }
  }
  for (const type of ['pointerup', 'touchend', 'keydown']) window.addEventListener(type, firstTouch, { capture: true });

  // --- The browser's Back reaches the game as its back key; the page stays. ---
  function holdBack() { history.pushState({ bingo: true }, ''); }
  window.addEventListener('popstate', () => {
    if (started) Module._BingoBack();
    holdBack();
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    preRun: [mountSaves],
    print: (text) => { log.push(text); console.log(text); },
    printErr: (text) => { log.push(text); console.error(text); },
    setStatus(text) {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (parts) bar.style.width = (100 * Number(parts[1]) / Number(parts[2])).toFixed(1) + '%';
      if (text) status.textContent = 'Loading…';
    },
    onAbort: (what) => fail('The game stopped (' + what + ').'),
    bingoSettle(id, ok, text) {
      const entry = waiting.get(id);
      if (!entry) return;
      waiting.delete(id);
      if (ok) entry.resolve(text); else entry.reject(new Error(text));
    },
    bingoSave: save,
    bingoStarted() {
      started = true;
      performance.mark('bingo-first-frame');
      bar.style.width = '100%';
      loading.remove();
      holdBack();
      if (storageFault) reportStorage(storageFault);
      resolveStarted();
    },
    bingoFailed: (what) => fail('The game could not start (' + what + ').'),
  };

  // --- Offline: every file of the build cached by the service worker; a new build is taken whole. ---
  function loadGame() {
    const script = document.createElement('script');
    script.src = 'bingo.js';
    script.onerror = () => fail('The game could not be loaded (bingo.js).');
    document.body.appendChild(script);
  }
  const offline = 'serviceWorker' in navigator && window.isSecureContext && !/[?&]nosw\b/.test(location.search);
  if (offline && navigator.serviceWorker.controller) {
    navigator.serviceWorker.register('sw.js').then((registration) => {
      // A new build waiting to take over does so before the game starts, then the page reloads
      // once, so that it runs on one build's files only.
      if (registration.waiting) {
        navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
        registration.waiting.postMessage('take-over');
        return;
      }
      loadGame();
    }, loadGame);
  } else {
    // A first visit: the worker comes after the first frame, so that it neither slows the start
    // nor fetches the files a second time while the page is still fetching them; it then finds
    // them in the browser's cache.
    if (offline) startedPromise.then(() => navigator.serviceWorker.register('sw.js')).catch(() => {});
    loadGame();
  }
})();
