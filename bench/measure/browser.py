"""The browser rows: the web build (build/web/bin) in headless Chromium, phone viewport at dpr 3,
composited on the emulated GPU as a phone composites on its own, through tests/web/bench.js."""
import json
import statistics
import subprocess

from . import build, frames, table
from .process import MeasureError

WEB = build.ROOT / "tests" / "web"


def built():
    return (build.ROOT / "build" / "web" / "bin" / "bingo.wasm").is_file()


def measure(runs):
    if not built():
        raise MeasureError("no browser build: run scripts/build web first")
    if not (WEB / "node_modules").is_dir():
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--silent"], cwd=WEB, check=True)
    done = subprocess.run(["node", "bench.js", "--runs", str(runs)],
                          cwd=WEB, capture_output=True, text=True)
    if done.returncode != 0:
        raise MeasureError("tests/web/bench.js failed: " + done.stderr.strip()[-400:])
    return json.loads(done.stdout.strip().splitlines()[-1])


def rows(programs, runs, native_busiest=None):
    figures = measure(runs)
    if native_busiest is None:
        native_busiest = [frames.percentile(frames.busiest_frames(programs, 7 + run, ["--redraw-all"]), 50)
                          for run in range(runs)]
    starts = figures["starts"]
    browser_busiest = statistics.median(figures["busiest_frame_ms"])
    tasks = [task["ms"] for task in figures["long_tasks"]]
    game = "a whole four-card game in real time: menu, setup, 40 balls, claims, result, menu"
    return [
        table.Row("browser: first start on a first visit (fresh profile: empty cache, nothing stored, no service "
                  "worker) to the menu's first frame", "ms", "< 1500 ms", lambda r: r.game < 1500,
                  [s["coldMs"] for s in starts]),
        table.Row("browser: first start under 4x CPU throttling (Emulation.setCPUThrottlingRate), empty cache, to "
                  "the menu's first frame", "ms", "< 2500 ms", lambda r: r.game < 2500, figures["throttled_start_ms"]),
        table.Row("browser: warm start (a reload, files from the service worker)", "ms", "< 500 ms",
                  lambda r: r.game < 500, [s["warmMs"] for s in starts]),
        table.Row("browser: transfer of a first visit, compressed (the page's requests and its service worker's)",
                  "bytes", "< 2 MB", lambda r: r.game < 2e6, [s["transferBytes"] for s in starts]),
        table.Row("browser: busiest frame's median against the native busiest frame", "ms", "<= 4x native",
                  lambda r: r.ratio <= 4, [browser_busiest], native_busiest),
        table.Row(f"browser: longest main-thread task after the first frame ({game})", "ms", "<= 100 ms",
                  lambda r: r.game <= 100, [max(tasks, default=0)]),
        table.Row("browser: main-thread tasks over 100 ms after the first frame (the same game)", "tasks", "0",
                  lambda r: r.game == 0, [sum(1 for ms in tasks if ms > 100)]),
    ]
