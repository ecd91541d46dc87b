"""The browser rows: the web build (build/web/bin) in headless Chromium, phone viewport at dpr 3,
through tests/web/bench.js."""
import json
import statistics
import subprocess

from . import build, frames, table
from .process import MeasureError

WEB = build.ROOT / "tests" / "web"


def built():
    return (build.ROOT / "build" / "web" / "bin" / "bingo.wasm").is_file()


def measure(runs, play_seconds=20):
    if not built():
        raise MeasureError("no browser build: run scripts/build web first")
    if not (WEB / "node_modules").is_dir():
        subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--silent"], cwd=WEB, check=True)
    done = subprocess.run(["node", "bench.js", "--runs", str(runs), "--play-seconds", str(play_seconds)],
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
    return [
        table.Row("browser: cold start to the menu's first frame (empty cache, nothing stored)", "ms", "< 1500 ms",
                  lambda r: r.game < 1500, [s["coldMs"] for s in starts]),
        table.Row("browser: warm start (a reload, files from the service worker)", "ms", "< 500 ms",
                  lambda r: r.game < 500, [s["warmMs"] for s in starts]),
        table.Row("browser: transfer of a first visit, compressed", "bytes", "< 2 MB",
                  lambda r: r.game < 2e6, [s["transferBytes"] for s in starts]),
        table.Row("browser: busiest frame's median against the native busiest frame", "ms", "<= 4x native",
                  lambda r: r.ratio <= 4, [browser_busiest], native_busiest),
        table.Row(f"browser: longest main-thread task after the first frame ({figures['play_seconds']} s of a "
                  "four-card game, its load included)", "ms", "<= 100 ms", lambda r: r.game <= 100,
                  [figures["longest_task_ms"]]),
    ]
