"""Figures in a real window: an Xvfb server of our own, and the CPU a program burns while shown."""

import os
import random
import subprocess
import time
from contextlib import contextmanager

from .process import MeasureError, cpu_seconds, stop


@contextmanager
def xvfb():
    """A private X server at 1920 x 1080; yields its DISPLAY."""
    for _ in range(20):
        number = random.randint(140, 900)
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            break
    else:
        raise MeasureError("no free X display number")
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
            if server.poll() is not None:
                raise MeasureError("Xvfb did not start")
            time.sleep(0.05)
        else:
            raise MeasureError("Xvfb did not open its socket")
        yield f":{number}"
    finally:
        stop(server)


def cpu_percent(command, env, settle, seconds, ready_line=False):
    """Percent of one core the program uses over `seconds`, after `settle` seconds (counted from
    its first line of output when `ready_line`: the end of a set-up script)."""
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    try:
        if ready_line and not process.stdout.readline():
            raise MeasureError(f"{command[0]} ended before its set-up was done (exit code {process.wait()})")
        time.sleep(settle)
        if process.poll() is not None:
            raise MeasureError(f"{command[0]} ended early (exit code {process.returncode})")
        before, started = cpu_seconds(process.pid), time.monotonic()
        time.sleep(seconds)
        after, ended = cpu_seconds(process.pid), time.monotonic()
        if process.poll() is not None:
            raise MeasureError(f"{command[0]} ended while measured (exit code {process.returncode})")
        return 100 * (after - before) / (ended - started)
    finally:
        stop(process)
