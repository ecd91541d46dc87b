"""Running the programs under measurement: peak memory, CPU time and line-by-line scripts."""

import os
import subprocess
import time


class MeasureError(RuntimeError):
    """A figure could not be measured (a program failed or printed something unexpected)."""


def run_peak(command, env=None, stdin_text=None):
    """Runs a command to its end; returns (stdout, its own peak resident kB, wall seconds)."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdin=subprocess.PIPE if stdin_text is not None else None,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if stdin_text is not None:
        process.stdin.write(stdin_text)
        process.stdin.close()
    out = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - started
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise MeasureError(f"{' '.join(command)} exited with {process.returncode}")
    return out, usage.ru_maxrss, wall


def cpu_seconds(pid):
    """CPU time of every live thread of a process, in seconds (nanosecond scheduler counters)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


def switches(pid):
    """Context switches of every live thread of a process so far: each is a wake-up or a preemption."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def resident(pid):
    """(resident kB, thread count, threads of an emulated GPU) of a live process."""
    with open(f"/proc/{pid}/status") as status:
        fields = dict(line.split(":", 1) for line in status if ":" in line)
    emulated = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                emulated += comm.read().startswith(("llvmpipe", "softpipe"))
        except (FileNotFoundError, ProcessLookupError):
            pass
    return int(fields["VmRSS"].split()[0]), int(fields["Threads"]), emulated


def stop(process, timeout=5):
    """Ends a program we started: a polite request first (SDL turns it into a quit), then a kill."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class ScriptedGame:
    """The game reading its script from standard input, one command at a time."""

    def __init__(self, command, env=None):
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, lines):
        self.process.stdin.write(lines if lines.endswith("\n") else lines + "\n")
        self.process.stdin.flush()

    def read_line(self):
        line = self.process.stdout.readline()
        if not line:
            code = self.process.wait()
            raise MeasureError(f"the game ended (exit code {code}) before answering")
        return line

    def close(self):
        if self.process.stdin and not self.process.stdin.closed:
            try:
                self.process.stdin.close()
            except BrokenPipeError:
                pass
        stop(self.process)
