"""Plays the game binary headless through its automation interface (docs/automation.md).

Shared by the reliability harnesses: a session is one `bingo --headless --script -` process that
takes script lines on its standard input and answers `dump -` with one line of JSON.
"""

import json
import os
import signal
import sqlite3
import subprocess

# The keys of the progress store, with the kind each is written as.
INT_KEYS = ["Coins", "SetData", "BetCoins", "NumberOfCards", "Theme", "Sound", "OpenThemes",
            "NumberOfRows", "NumberOfColumns", "Diagonal", "CornerNumber"]
STRING_KEY_PREFIX = "ThemeUnlock"

PREFS_TABLE = "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT, kind INTEGER)"


class SessionError(Exception):
    pass


class Session:
    """One game process. Standard error and the log go to files, so a chatty game never blocks."""

    def __init__(self, binary, prefs, workdir, seed=1, autoplay=False, name="session", extra=()):
        self.log_path = os.path.join(workdir, name + ".log")
        self.stderr_path = os.path.join(workdir, name + ".stderr")
        arguments = [os.path.abspath(binary), "--headless", "--seed", str(seed), "--prefs", prefs,
                     "--log", self.log_path, "--script", "-"]
        if autoplay:
            arguments.append("--autoplay")
        arguments.extend(extra)
        self._stderr = open(self.stderr_path, "wb")
        environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(arguments, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self._stderr, cwd=workdir, env=environment,
                                        text=True, bufsize=1)

    def send(self, line):
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            raise SessionError(f"the game ended before '{line}': {self.failure()}")

    def dump(self, section=None):
        """The snapshot once every line sent so far has run."""
        self.send("dump -")
        answer = self.process.stdout.readline()
        if not answer:
            raise SessionError(f"the game ended without answering: {self.failure()}")
        snapshot = json.loads(answer)
        return snapshot[section] if section else snapshot

    def run(self, line):
        """Sends a line and waits until it has run (a dump answers only after it)."""
        self.send(line)
        return self.dump("scene")

    def finish(self, timeout=120):
        """Quits and returns the exit code."""
        try:
            self.send("quit")
            self.process.stdin.close()
        except (SessionError, BrokenPipeError, OSError):
            pass
        try:
            return self.process.wait(timeout=timeout)
        finally:
            self._stderr.close()

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self._stderr.close()

    def failure(self):
        code = self.process.poll()
        with open(self.stderr_path, "rb") as stderr:
            tail = stderr.read()[-2000:].decode("utf-8", "replace")
        return f"exit code {code}, standard error ends: {tail}"

    def log_lines(self):
        if not os.path.exists(self.log_path):
            return []
        with open(self.log_path, "rb") as log:
            return log.read().decode("utf-8", "replace").splitlines()

    def store_errors(self):
        """The error lines the preference store wrote."""
        return [line for line in self.log_lines() if line.startswith("ERROR: Preference store")]


def run_script(binary, prefs, workdir, script, seed=1, autoplay=False, name="script", timeout=600, prefix=()):
    """Runs a whole script file; returns (exit code, log lines, standard error). `prefix` runs the game
    through another command (as another user, say)."""
    script_path = os.path.join(workdir, name + ".txt")
    with open(script_path, "w") as file:
        file.write(script)
    log_path = os.path.join(workdir, name + ".log")
    if os.path.exists(log_path):
        os.remove(log_path)
    arguments = list(prefix) + [os.path.abspath(binary), "--headless", "--seed", str(seed), "--prefs", prefs,
                                "--log", log_path, "--script", script_path]
    if autoplay:
        arguments.append("--autoplay")
    environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    result = subprocess.run(arguments, cwd=workdir, env=environment, capture_output=True,
                            timeout=timeout)
    with open(log_path, "rb") as log:
        lines = log.read().decode("utf-8", "replace").splitlines()
    return result.returncode, lines, result.stderr.decode("utf-8", "replace")


def write_store(path, values):
    """A store file as the game writes it, holding `values` (int or str per key)."""
    connection = sqlite3.connect(path)
    connection.execute(PREFS_TABLE)
    for key, value in values.items():
        if isinstance(value, int):
            connection.execute("INSERT INTO prefs VALUES(?, ?, NULL, 1)", (key, value))
        else:
            connection.execute("INSERT INTO prefs VALUES(?, NULL, ?, 2)", (key, value))
    connection.commit()
    connection.close()


def stored_int(path, key):
    """An integer of a closed store, None when absent."""
    connection = sqlite3.connect(path)
    try:
        row = connection.execute("SELECT int_value FROM prefs WHERE key = ? AND kind = 1", (key,)).fetchone()
        return row[0] if row else None
    finally:
        connection.close()


def stored_values(path):
    """Every value of a closed store as the game reads it: {key: int or str}."""
    connection = sqlite3.connect(path)
    try:
        rows = connection.execute(
            "SELECT key, kind, int_value, str_value FROM prefs WHERE typeof(key) = 'text'").fetchall()
    finally:
        connection.close()
    values = {}
    for key, kind, int_value, str_value in rows:
        if kind == 1 and isinstance(int_value, int):
            values[key] = max(-2**31, min(2**31 - 1, int_value))
        elif kind == 2 and isinstance(str_value, str):
            values[key] = str_value
    return values


def integrity_and_coins(path):
    """PRAGMA integrity_check and the stored "Coins" (None when absent) of a closed store."""
    connection = sqlite3.connect(path)
    try:
        integrity = ";".join(row[0] for row in connection.execute("PRAGMA integrity_check"))
        row = connection.execute("SELECT int_value FROM prefs WHERE key = 'Coins' AND kind = 1").fetchone()
        return integrity, (row[0] if row else None)
    finally:
        connection.close()
