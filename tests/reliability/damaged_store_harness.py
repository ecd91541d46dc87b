#!/usr/bin/env python3
"""A damaged store never stops the game: for each damaged file the game binary starts headless on it,
writes one error line about the store, keeps the damaged file aside under a new name (byte for
byte), and plays a whole game from the defaults. A file held by another process is left untouched
and the game plays on a store in memory.

A sound file in a failing place (read-only file or folder, an unwritable -wal, a full disk, a
companion file that is a folder) is never moved: the game plays a whole game on its values in
memory, one error line says that nothing will be saved, and the folder is left byte for byte as it
was. The read-only cases run as an unprivileged user (nobody, through setpriv) when the harness runs
as root; the full disk is a small tmpfs that only root can mount. A case that cannot be set up here
is skipped with a message. A path that is a link to a device is refused before anything is opened,
and a key stored twice in different types reads as the game's own value everywhere.

    damaged_store_harness.py --bingo build/default/bin/bingo
"""

import argparse
import glob
import os
import random
import shutil
import sqlite3
import stat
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


def store_with(sql):
    """A valid store with something more written into the file."""
    def make(path):
        valid_store(path)
        connection = sqlite3.connect(path)
        connection.executescript(sql)
        connection.close()
    return make


def store_with_check(path):
    connection = sqlite3.connect(path)
    connection.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER CHECK(key <> 'Coins' OR "
                       "int_value = 777), str_value TEXT, kind INTEGER)")
    connection.execute("INSERT INTO prefs VALUES('Coins', 777, NULL, 1)")
    connection.commit()
    connection.close()


DAMAGED = {
    "empty": lambda path: write(path, b""),
    "truncated": truncated,
    "zero-filled": lambda path: write(path, bytes(16384)),
    "random bytes": random_bytes,
    "not a database": lambda path: write(path, b"Coins=777\nTheme=2\n" * 50),
    "wrong table": wrong_table,
    # A save would never return.
    "a looping trigger": store_with(
        "CREATE TRIGGER spin BEFORE UPDATE ON prefs BEGIN SELECT count(*) FROM (WITH RECURSIVE n(x) AS "
        "(SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n); END;"),
    # Every save of the coins would fail.
    "a CHECK on the coins": store_with_check,
    "an index and a view": store_with("CREATE INDEX by_kind ON prefs(kind); "
                                      "CREATE VIEW coins AS SELECT int_value FROM prefs;"),
}

# On a store holding 777 coins that cannot be saved: a whole game on those coins, in memory.
PLAY_ON_ITS_VALUES = """\
expect /prefs/Coins == 777
expect /menu/coins/0 == "777"
call PlayersPageHandler.OpenGameScene 1
call PlayersPageHandler.PlayGame
until /scene/index == 1 5
expect /prefs/Coins == 677
until /game/result/open == true 900
load 0
until /scene/index == 0 5
expect /prefs/NumberOfCards == 1
quit
"""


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


def play_checked(binary, path, workdir, script, expected_error, name, prefix=()):
    """Plays the script on the store; the problems with its exit code and with its store error lines:
    exactly one, holding `expected_error`, or none when that is None."""
    code, log, stderr = bingo_session.run_script(binary, path, workdir, script, autoplay=True, name=name,
                                                 prefix=prefix)
    problems = []
    if code != 0:
        problems.append(f"exit code {code}: {stderr.strip()[-500:]}")
    errors = [line for line in log if line.startswith("ERROR: Preference store")]
    if (errors if expected_error is None else len(errors) != 1 or expected_error not in errors[0]):
        problems.append(f"store error lines: {errors}")
    return problems


def check_locked(binary, workdir, name, make_holder):
    path = os.path.join(workdir, name.replace(" ", "-") + ".db")
    valid_store(path)
    holder = make_holder(path)
    files_before = store_files(path)
    main_before = read(path)
    problems = play_checked(binary, path, workdir, PLAY_FROM_DEFAULTS, "locked", name.replace(" ", "-"))
    if store_files(path) != files_before or read(path) != main_before:
        problems.append(f"the held file was touched: {files_before} -> {store_files(path)}")
    finished = holder.finish()
    if finished != 0:
        problems.append(f"the holder ended with {finished}")
    integrity, coins = bingo_session.integrity_and_coins(path)
    if integrity != "ok" or coins not in (777, 778):
        problems.append(f"the holder's store after it ended: integrity {integrity}, Coins {coins}")
    return problems


class Skip(Exception):
    pass


NOBODY = 65534


def as_unprivileged(binary):
    """The command prefix that runs the game as nobody when the harness is root; none otherwise."""
    if os.geteuid() != 0:
        return ()
    if not shutil.which("setpriv"):
        raise Skip("running as root and setpriv is missing")
    prefix = ("setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups")
    if subprocess.run(list(prefix) + ["test", "-x", os.path.abspath(binary)]).returncode != 0:
        raise Skip("the unprivileged user cannot run the game binary from where it is")
    return prefix


def folder_contents(folder):
    """Every entry with its bytes, leaving out the picture cache that the game keeps beside the store."""
    contents = {}
    for entry in sorted(os.listdir(folder)):
        full = os.path.join(folder, entry)
        if entry.endswith(".pictures"):
            continue
        if os.path.islink(full):
            contents[entry] = "-> " + os.readlink(full)
        elif os.path.isdir(full):
            contents[entry] = "<folder>"
        else:
            contents[entry] = read(full)
    return contents


def sound_store(path):
    """A store as the game leaves it (WAL mode, no -wal left), with 777 coins."""
    bingo_session.write_store(path, {"Coins": 777, "SetData": 1})
    connection = sqlite3.connect(path)
    connection.execute("PRAGMA journal_mode=WAL")
    connection.close()


class FullDisk:
    """A small tmpfs on the store's folder, filled up; root only."""

    def __init__(self, folder):
        self.folder = folder
        if os.geteuid() != 0:
            raise Skip("only root can mount the small tmpfs")
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=512k", "tmpfs", folder],
                          capture_output=True).returncode != 0:
            raise Skip("tmpfs cannot be mounted here")
        os.chmod(folder, 0o777)

    def fill(self):
        filler = os.open(os.path.join(self.folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
        try:
            while os.write(filler, bytes(4096)) > 0:
                pass
        except OSError:
            pass
        finally:
            os.close(filler)

    def close(self):
        subprocess.run(["umount", self.folder], check=False)


def read_only_file(store, path, binary):
    os.chmod(path, 0o444)
    return as_unprivileged(binary)


def read_only_folder(store, path, binary):
    os.chmod(path, 0o666)
    os.chmod(store, 0o755)
    return as_unprivileged(binary)


def unwritable_wal(store, path, binary):
    os.chmod(path, 0o666)
    write(path + "-wal", b"")
    os.chmod(path + "-wal", 0o444)
    if os.geteuid() != 0:
        raise Skip("an unwritable -wal of another user needs root to set up")
    return as_unprivileged(binary)


def companion_folder(suffix):
    def make(store, path, binary):
        os.mkdir(path + suffix)
        return ()
    return make


# Each makes the environment around a sound store and returns the command prefix to run the game with.
ENVIRONMENTS = {
    "read-only file": read_only_file,
    "read-only folder": read_only_folder,
    "unwritable -wal": unwritable_wal,
    "-wal is a folder": companion_folder("-wal"),
    "-journal is a folder": companion_folder("-journal"),
    "-shm is a folder": companion_folder("-shm"),
}


def case_folders(workdir, name):
    """A home for the script and log that any user may write, and the store's folder inside it."""
    home = os.path.join(workdir, name.replace(" ", "-").replace("/", ""))
    store = os.path.join(home, "store")
    os.makedirs(store)
    os.chmod(home, 0o777)
    os.chmod(store, 0o777)
    return home, store


def check_environment_run(binary, home, store, path, prefix, name, expected_error):
    before = folder_contents(store)
    problems = play_checked(binary, path, home, PLAY_ON_ITS_VALUES, expected_error, "game", prefix)
    if folder_contents(store) != before:
        problems.append(f"the store's folder changed: {sorted(before)} -> {sorted(folder_contents(store))}")
    return problems


def check_environment(binary, workdir, name, make):
    home, store = case_folders(workdir, name)
    path = os.path.join(store, "prefs.db")
    sound_store(path)
    try:
        prefix = make(store, path, binary)
        return check_environment_run(binary, home, store, path, prefix, name, "nothing will be saved")
    finally:
        os.chmod(store, 0o777)


def check_full_disk(binary, workdir, name):
    home, store = case_folders(workdir, name)
    disk = FullDisk(store)
    try:
        path = os.path.join(store, "prefs.db")
        sound_store(path)
        disk.fill()
        problems = check_environment_run(binary, home, store, path, (), name, "nothing will be saved")
        # A store that cannot be made leaves nothing that the next start would take for damage.
        fresh = os.path.join(store, "fresh.db")
        problems += [f"a fresh store on the full disk: {problem}"
                     for problem in play_checked(binary, fresh, home, PLAY_FROM_DEFAULTS, "cannot be created", "fresh")]
        left = [entry for entry in os.listdir(store) if entry.startswith("fresh.db")]
        if left:
            problems.append(f"a fresh store on the full disk left {left}")
        return problems
    finally:
        disk.close()


def check_device_link(binary, workdir, name, device):
    home, store = case_folders(workdir, name)
    path = os.path.join(store, "prefs.db")
    os.symlink(device, path)
    companions = {suffix: os.path.exists(device + suffix) for suffix in ("-wal", "-journal", "-shm")}
    problems = play_checked(binary, path, home, PLAY_FROM_DEFAULTS, "not a regular file", "game")
    if folder_contents(store) != {"prefs.db": "-> " + device}:
        problems.append(f"the store's folder holds {sorted(folder_contents(store))}")
    if {suffix: os.path.exists(device + suffix) for suffix in companions} != companions:
        problems.append(f"something was written beside {device}")
    if not stat.S_ISCHR(os.stat(device).st_mode):
        problems.append(f"{device} is no longer a device")
    return problems


def check_duplicate_key(binary, workdir, name):
    home, store = case_folders(workdir, name)
    path = os.path.join(store, "prefs.db")
    sound_store(path)
    connection = sqlite3.connect(path)
    connection.execute("INSERT INTO prefs VALUES(CAST('Coins' AS BLOB), 999999, NULL, 1)")
    connection.commit()
    connection.close()
    script = 'expect /prefs/Coins == 777\nexpect /menu/coins/0 == "777"\nquit\n'
    return play_checked(binary, path, home, script, None, "game")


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
    cases += [(name, lambda n=name, m=make: check_environment(arguments.bingo, workdir, n, m))
              for name, make in ENVIRONMENTS.items()]
    cases.append(("full disk", lambda: check_full_disk(arguments.bingo, workdir, "full disk")))
    cases += [(f"a link to {device}", lambda d=device: check_device_link(arguments.bingo, workdir,
                                                                         f"link to {d}", d))
              for device in ("/dev/null", "/dev/zero")]
    cases.append(("a key stored twice", lambda: check_duplicate_key(arguments.bingo, workdir, "key twice")))
    os.chmod(workdir, 0o755)
    skipped = 0
    for name, check in cases:
        try:
            problems = check()
        except Skip as reason:
            print(f"{name}: skipped ({reason})")
            skipped += 1
            continue
        print(f"{name}: {'ok' if not problems else 'FAILED'}")
        for problem in problems:
            print(f"    {problem}")
        failed += bool(problems)
    print(f"{len(cases)} stores, {failed} failed, {skipped} skipped, {time.monotonic() - started:.1f} s")
    if failed:
        print(f"files kept in {workdir}")
    else:
        shutil.rmtree(workdir)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
