"""Start-up: from exec to the first presented frame, measured from outside for any program."""

import subprocess
import time

from .process import MeasureError


def exec_to_first_present(programs, command, env):
    """Milliseconds from just before exec to the return of the program's first SDL_RenderPresent."""
    stamp = programs.work / "first_present.txt"
    if stamp.exists():
        stamp.unlink()
    env = dict(env, LD_PRELOAD=str(programs.probe), BINGO_FIRST_PRESENT_FILE=str(stamp))
    started = time.monotonic_ns()
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if done.returncode != 0 or not stamp.exists():
        raise MeasureError(f"{' '.join(map(str, command))} presented no frame (exit code {done.returncode})")
    presented = int(stamp.read_text())
    return (presented - started) / 1e6
