"""Start-up: from exec to the first presented frame, measured from outside for any program."""

import os
import shutil
import subprocess
import time

from .process import MeasureError, stop


def _probed(programs, env, stamp):
    if stamp.exists():
        stamp.unlink()
    return dict(env, LD_PRELOAD=str(programs.probe), BINGO_FIRST_PRESENT_FILE=str(stamp))


def exec_to_first_present(programs, command, env):
    """Milliseconds from just before exec to the return of the program's first present."""
    stamp = programs.work / "first_present.txt"
    env = _probed(programs, env, stamp)
    started = time.monotonic_ns()
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if done.returncode != 0 or not stamp.exists():
        raise MeasureError(f"{' '.join(map(str, command))} presented no frame (exit code {done.returncode})")
    presented = int(stamp.read_text())
    return (presented - started) / 1e6


def window_to_first_present(programs, command, env, timeout=20.0):
    """The same for a program that keeps its window open: it is closed once its first frame shows."""
    stamp = programs.work / "first_present.txt"
    env = _probed(programs, env, stamp)
    started = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + timeout
        while not (stamp.exists() and stamp.read_text().endswith("\n")):
            if process.poll() is not None or time.monotonic() > deadline:
                raise MeasureError(f"{' '.join(map(str, command))} showed no frame (exit code {process.poll()})")
            time.sleep(0.002)
        return (int(stamp.read_text()) - started) / 1e6
    finally:
        stop(process)


def forget_pictures(prefs):
    """A first start: no preference file and no picture store beside it."""
    prefs.unlink(missing_ok=True)
    shutil.rmtree(prefs.with_suffix(".pictures"), ignore_errors=True)


def one_core():
    """A command prefix that runs a program on one processor only (the first this one may use)."""
    cpu = min(os.sched_getaffinity(0))
    return ["taskset", "-c", str(cpu)]
