"""Frame costs: the game's busiest frame and its scene load, by the game's own `measure` command."""

import json
import time
from pathlib import Path

from .process import MeasureError, ScriptedGame, run_peak

SCRIPTS = Path(__file__).with_name("scripts")


def fresh_prefs(programs, name):
    path = programs.work / f"{name}.db"
    path.unlink(missing_ok=True)
    return path


def measured_line(out):
    """The last line of frame times the program printed."""
    for line in reversed(out.splitlines()):
        if line.startswith("{") and "frame_ms_median" in line:
            return json.loads(line)
    raise MeasureError("the game printed no measure line")


def measured_lines(out):
    """Every line of frame times the program printed, in order."""
    return [json.loads(line) for line in out.splitlines() if line.startswith("{") and "frame_ms_median" in line]


def busiest_frames(programs, seed, extra=()):
    """Every busiest game frame's time in ms (update and draw): each frame the script measured after
    its first, warming-up stretch. `extra`: more arguments (--redraw-all).

    Every frame is drawn (`--measure`), also those the script steps through between its timed
    stretches, as a player's screen draws them: otherwise a stretch's first frame would catch up
    on seconds of undrawn changes at once, which no player's frame does."""
    command = [str(programs.game), "--headless", "--measure", "--seed", str(seed), "--prefs",
               str(fresh_prefs(programs, "busiest")), *extra, "--script", str(SCRIPTS / "busiest.bingo")]
    out, _, _ = run_peak(command, env=programs.env())
    # The stretches' lines; --measure's own line for the whole run has no frame list.
    lines = [line for line in measured_lines(out) if "frame_ms" in line]
    if len(lines) < 2:
        raise MeasureError("the busiest-frame script printed no timed stretch after its warm-up")
    return [time for line in lines[1:] for time in line["frame_ms"]]


def percentile(times, percent):
    ordered = sorted(times)
    return ordered[(len(ordered) - 1) * percent // 100]


def scene_load(programs, seed):
    """Milliseconds from the request to load the game scene (from the menu) to its first presented frame."""
    command = [str(programs.game), "--headless", "--seed", str(seed), "--prefs",
               str(fresh_prefs(programs, "load")), "--script", "-"]
    game = ScriptedGame(command, env=programs.env())
    try:
        game.send("set-pref NumberOfCards 4\nframes 2\nmeasure 1")
        game.read_line()
        started = time.monotonic()
        game.send("load QuendalScene\nmeasure 1")
        game.read_line()
        return (time.monotonic() - started) * 1000
    finally:
        game.close()


def headless_measure(programs, arguments):
    """The JSON line of `bingo --headless --measure ...` (every frame drawn) and the peak memory."""
    command = [str(programs.game), "--headless", "--prefs", str(fresh_prefs(programs, "measure")), "--measure",
               *arguments]
    out, peak, _ = run_peak(command, env=programs.env())
    return measured_line(out), peak


def floor_measure(programs, arguments=()):
    """The floor's JSON line (headless, every frame drawn) and its peak memory."""
    out, peak, _ = run_peak([str(programs.floor), *arguments], env=programs.env())
    return measured_line(out), peak
