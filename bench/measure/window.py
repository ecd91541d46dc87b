"""Figures in a real window: an Xvfb server of our own, and the CPU a program burns while shown."""

import os
import random
import subprocess
import time
from contextlib import contextmanager

from .process import MeasureError, cpu_seconds, resident, stop, switches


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


class Watched:
    """What a program in a window did over `seconds`, after `settle` seconds (counted from its first
    line of output when `ready_line`: the end of a set-up script)."""

    def __init__(self, command, env, settle, seconds, ready_line=False, presents_file=None):
        if presents_file:
            presents_file.unlink(missing_ok=True)
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True)
        try:
            if ready_line and not process.stdout.readline():
                raise MeasureError(f"{command[0]} ended before its set-up was done (exit code {process.wait()})")
            time.sleep(settle)
            if process.poll() is not None:
                raise MeasureError(f"{command[0]} ended early (exit code {process.returncode})")
            self.rss_kb, self.threads, self.emulated_gpu_threads = resident(process.pid)
            cpu, woke, started = cpu_seconds(process.pid), switches(process.pid), time.monotonic()
            time.sleep(seconds)
            cpu, woke = cpu_seconds(process.pid) - cpu, switches(process.pid) - woke
            ended = time.monotonic()
            if process.poll() is not None:
                raise MeasureError(f"{command[0]} ended while measured (exit code {process.returncode})")
            elapsed = ended - started
            self.cpu_percent = 100 * cpu / elapsed
            self.wakeups_per_second = woke / elapsed
            self.presents_ns = []
            if presents_file and presents_file.exists():
                # Only the presents inside the measured stretch (monotonic clocks of the same machine).
                low, high = started * 1e9, ended * 1e9
                self.presents_ns = [int(line) for line in presents_file.read_text().split()
                                    if low <= int(line) <= high]
        finally:
            stop(process)


def cpu_percent(command, env, settle, seconds, ready_line=False):
    """Percent of one core the program uses over `seconds` (see Watched)."""
    return Watched(command, env, settle, seconds, ready_line).cpu_percent


def pacing_error(presents_ns, period_s):
    """How far each interval between presents is from a whole number of display periods, as a
    fraction of the period: 0 for a loop that presents on the display's schedule. Frames in which
    nothing changed present nothing, so an interval of several periods is on schedule too."""
    period_ns = period_s * 1e9
    errors = []
    for before, after in zip(presents_ns, presents_ns[1:]):
        interval = after - before
        periods = max(1, round(interval / period_ns))
        errors.append(abs(interval - periods * period_ns) / period_ns)
    return errors


def refresh_hz(display, fallback=60.0):
    """The display's refresh rate as its X server reports it (Xvfb: a 60 Hz mode)."""
    try:
        out = subprocess.run(["xrandr", "--display", display, "--current"], capture_output=True, text=True,
                             timeout=5).stdout
    except (FileNotFoundError, subprocess.TimeoutExpired):
        return fallback
    for line in out.splitlines():
        if "*" in line:
            for word in line.split():
                if word.endswith("*") or word.endswith("*+"):
                    try:
                        return float(word.rstrip("*+"))
                    except ValueError:
                        pass
    return fallback
