#!/usr/bin/env python3
"""A damaged store never stops the game: for each damaged file the game binary starts headless on it,
writes one error line about the store, keeps the damaged file aside under a new name (byte for
byte), and plays a whole game from the defaults. A file held by another process is left untouched
and the game plays on a store in memory.

    damaged_store_harness.py --bingo build/default/bin/bingo
"""

import argparse
import glob
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

import bingo_session
from bingo_session import Session

# From the defaults: the first run grants 1000 coins, a one-card game at the lowest stake is paid
# and played to its result page, and the menu comes back.
PLAY_FROM_DEFAULTS = """\
expect /prefs/Coins == 1000
expect /prefs/SetData == 1
call PlayersPageHandler.OpenGameScene 1
call PlayersPageHandler.PlayGame
until /scene/index == 1 5
until /game/result/open == true 900
load 0
until /scene/index == 0 5
expect /prefs/NumberOfCards == 1
quit
"""


def read(path):
    with open(path, "rb") as file:
        return file.read()


def write(path, data):
    with open(path, "wb") as file:
        file.write(data)


def valid_store(path):
    values = {key: 5 for key in bingo_session.INT_KEYS}
    values["Coins"] = 777
    values.update({f"ThemeUnlock{n}": "true" for n in range(1, 40)})
    values["Notes"] = "x" * 20000
    bingo_session.write_store(path, values)


def truncated(path):
    valid_store(path)
    write(path, read(path)[: os.path.getsize(path) // 2])


def wrong_table(path):
    connection = sqlite3.connect(path)
    connection.execute("CREATE TABLE scores(player TEXT, points INTEGER)")
    connection.execute("INSERT INTO scores VALUES('Coins', 777)")
    connection.commit()
    connection.close()


def random_bytes(path):
    write(path, random.Random(7).randbytes(16384))


DAMAGED = {
    "empty": lambda path: write(path, b""),
    "truncated": truncated,
    "zero-filled": lambda path: write(path, bytes(16384)),
    "random bytes": random_bytes,
    "not a database": lambda path: write(path, b"Coins=777\nTheme=2\n" * 50),
    "wrong table": wrong_table,
}


def asides(path):
    return sorted(name for name in glob.glob(path + ".damaged-*")
                  if not name.endswith(("-wal", "-shm", "-journal")))


def check_damaged(binary, workdir, name, make):
    path = os.path.join(workdir, name.replace(" ", "-") + ".db")
    make(path)
    before = read(path)
    code, log, stderr = bingo_session.run_script(binary, path, workdir, PLAY_FROM_DEFAULTS,
                                                 autoplay=True, name=name.replace(" ", "-"))
    problems = []
    if code != 0:
        problems.append(f"exit code {code}: {stderr.strip()[-500:]}")
    errors = [line for line in log if line.startswith("ERROR: Preference store")]
    if len(errors) != 1:
        problems.append(f"{len(errors)} store error lines: {errors}")
    kept = asides(path)
    if len(kept) != 1:
        problems.append(f"{len(kept)} damaged copies: {kept}")
    else:
        if read(kept[0]) != before:
            problems.append("the damaged copy differs from the damaged file")
        if errors and kept[0] not in errors[0]:
            problems.append(f"the error line does not name the copy: {errors[0]}")
    integrity, coins = bingo_session.integrity_and_coins(path)
    cards = bingo_session.stored_int(path, "NumberOfCards")
    if integrity != "ok" or coins is None or coins == 777 or cards != 1:
        problems.append(f"the fresh store: integrity {integrity}, Coins {coins}, NumberOfCards {cards}")
    return problems


def store_files(path):
    """The store and everything beside it that carries its name."""
    folder, name = os.path.split(path)
    return sorted(entry for entry in os.listdir(folder) if entry.startswith(name))


def holder_running_game(binary, path, workdir):
    """Another copy of the game, idle on the file."""
    holder = Session(binary, path, workdir, name="holder")
    holder.run("call StorePageHandler.InAppCoins 0")
    return holder


class OtherProgram:
    """A program that keeps a write transaction open on the file."""

    def __init__(self, path):
        self.process = subprocess.Popen(
            [sys.executable, "-c",
             "import sqlite3, sys\n"
             "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
             "c.execute('BEGIN EXCLUSIVE'); c.execute(\"UPDATE prefs SET int_value = 778 WHERE key = 'Coins'\")\n"
             "print('holding', flush=True); sys.stdin.readline(); c.execute('COMMIT')\n", path],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "holding":
            raise RuntimeError("the other program did not take the lock")

    def finish(self):
        self.process.stdin.write("\n")
        self.process.stdin.close()
        return self.process.wait(timeout=30)


def check_locked(binary, workdir, name, make_holder):
    path = os.path.join(workdir, name.replace(" ", "-") + ".db")
    valid_store(path)
    holder = make_holder(path)
    files_before = store_files(path)
    main_before = read(path)
    code, log, stderr = bingo_session.run_script(binary, path, workdir, PLAY_FROM_DEFAULTS,
                                                 autoplay=True, name=name.replace(" ", "-"))
    problems = []
    if code != 0:
        problems.append(f"exit code {code}: {stderr.strip()[-500:]}")
    errors = [line for line in log if line.startswith("ERROR: Preference store")]
    if len(errors) != 1 or "locked" not in errors[0]:
        problems.append(f"store error lines: {errors}")
    if store_files(path) != files_before or read(path) != main_before:
        problems.append(f"the held file was touched: {files_before} -> {store_files(path)}")
    finished = holder.finish()
    if finished != 0:
        problems.append(f"the holder ended with {finished}")
    integrity, coins = bingo_session.integrity_and_coins(path)
    if integrity != "ok" or coins not in (777, 778):
        problems.append(f"the holder's store after it ended: integrity {integrity}, Coins {coins}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bingo", required=True, help="the game binary")
    arguments = parser.parse_args()
    workdir = tempfile.mkdtemp(prefix="bingo-damaged-")
    failed = 0
    started = time.monotonic()
    cases = [(name, lambda n=name, m=make: check_damaged(arguments.bingo, workdir, n, m))
             for name, make in DAMAGED.items()]
    cases.append(("locked by a running game",
                  lambda: check_locked(arguments.bingo, workdir, "locked by a running game",
                                       lambda path: holder_running_game(arguments.bingo, path, workdir))))
    cases.append(("locked by another program",
                  lambda: check_locked(arguments.bingo, workdir, "locked by another program", OtherProgram)))
    for name, check in cases:
        problems = check()
        print(f"{name}: {'ok' if not problems else 'FAILED'}")
        for problem in problems:
            print(f"    {problem}")
        failed += bool(problems)
    print(f"{len(cases)} damaged stores, {failed} failed, {time.monotonic() - started:.1f} s")
    if failed:
        print(f"files kept in {workdir}")
    else:
        shutil.rmtree(workdir)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
