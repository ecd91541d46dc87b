#!/usr/bin/env python3
"""Kills lose nothing: a headless session that changes "Coins" as it plays is killed with SIGKILL at
seeded random moments, again and again on the same store. Half of the runs end on a purchase (a
theme, which takes the price and unlocks the theme) or a stake (which takes the coins and records
the stake), so that the kill falls inside it.

Every run sends a seeded list of commands, each followed by `dump -`, so the harness knows which
writes have returned. The last command is sent without its dump and the game is killed a seeded
moment later. The same commands are then replayed, from a copy of the store as the run found it and
with the same seed, to learn what each one writes. After the kill:
  - a copy of the killed files passes PRAGMA integrity_check;
  - the coins and what they bought ("Coins", "BetCoins" and the unlocked themes, together) are as
    after the last answered command, or as after the command in flight: never a mixture;
  - the next session opens the store without an error line and reads the same "Coins".

    kill_harness.py --bingo build/default/bin/bingo --runs 200 --seed 1
"""

import argparse
import os
import random
import shutil
import sys
import tempfile
import time

import bingo_session
from bingo_session import Session

COMPANIONS = ["", "-wal", "-shm", "-journal"]
OUTCOMES = ["kept", "in flight written", "in flight lost"]
THEMES = [1, 2, 3]


def copy_store(source, target):
    for suffix in COMPANIONS:
        if os.path.exists(target + suffix):
            os.remove(target + suffix)
        if os.path.exists(source + suffix):
            shutil.copyfile(source + suffix, target + suffix)


def commands_for(rng):
    """A seeded stretch of play in which "Coins" changes often, in several ways."""
    commands = []
    for _ in range(rng.randint(1, 6)):
        choice = rng.random()
        if choice < 0.4:
            commands.append(f"call StorePageHandler.InAppCoins {rng.randint(1, 900)}")
        elif choice < 0.65:
            commands.append(f"call AchivementPageHandler.GetCoins {rng.randint(1, 300)}")
        elif choice < 0.8:
            commands.append(f"call StorePageHandler.PruchaseByCoins {rng.randint(1, 50)}")
        elif choice < 0.92:
            # A whole game: the stake is paid, then the result page sets the balance.
            commands.append("call StorePageHandler.InAppCoins 2000")
            commands.append(f"call PlayersPageHandler.OpenGameScene {rng.randint(1, 4)}")
            commands.append("call PlayersPageHandler.PlayGame")
            commands.append(f"wait {rng.choice([2, 5, 20, 60])}")
            commands.append("until /game/result/open == true 900")
            commands.append("load 0")
        else:
            commands.append(f"wait {rng.choice([0.1, 0.5, 1])}")
    if rng.random() < 0.5:
        commands.extend(purchase_for(rng))
    return commands


def purchase_for(rng):
    """Commands that end on a purchase, the command the kill is meant to fall into."""
    commands = ["call StorePageHandler.InAppCoins 3000"]
    if rng.random() < 0.5:
        theme = rng.choice(THEMES)
        # Locked again, so that every run has something to buy.
        commands.append(f'set-pref ThemeUnlock{theme} ""')
        commands.append(f"call ThemesPageHandler.SelectTheme {theme}")
    else:
        commands.append(f"call PlayersPageHandler.OpenGameScene {rng.randint(1, 4)}")
        commands.append("call PlayersPageHandler.PlayGame")
    return commands


def state_of(prefs):
    """The coins and what they pay for: these change together or not at all."""
    themes = tuple(sorted(key for key, value in prefs.items()
                          if key.startswith(bingo_session.STRING_KEY_PREFIX) and value == "true"))
    return prefs.get("Coins"), prefs.get("BetCoins"), themes


def coins_of(snapshot):
    return state_of(snapshot["prefs"])


def play(binary, prefs, workdir, seed, commands, name, kill_after=None):
    """Runs the commands with a dump after each; returns the Coins seen after each one.
    With kill_after (seconds), the last command gets no dump and the game is killed that long after
    it was sent; the list then ends with the answered commands."""
    session = Session(binary, prefs, workdir, seed=seed, autoplay=True, name=name)
    seen = [coins_of(session.dump())]
    answered = commands if kill_after is None else commands[:-1]
    for command in answered:
        session.send(command)
        seen.append(coins_of(session.dump()))
    if kill_after is None:
        code = session.finish()
        if code != 0:
            raise bingo_session.SessionError(f"{name}: exit code {code}: {session.failure()}")
    else:
        session.send(commands[-1])
        time.sleep(kill_after)
        session.kill()
    return seen, session


def one_run(binary, prefs, workdir, run_seed):
    """One of OUTCOMES, or what went wrong."""
    rng = random.Random(run_seed)
    commands = commands_for(rng)
    # Mostly within a few milliseconds of sending, where the write itself is; sometimes much later.
    kill_after = rng.uniform(0, 0.004) if rng.random() < 0.7 else rng.uniform(0, 0.5)
    before = os.path.join(workdir, "before.db")
    copy_store(prefs, before)

    seen, killed = play(binary, prefs, workdir, run_seed, commands, "killed", kill_after)
    if killed.store_errors():
        return f"the store reported an error while opening: {killed.store_errors()}"

    replayed, _ = play(binary, before, workdir, run_seed, commands, "replay")
    if replayed[:len(seen)] != seen:
        return f"the replay is not the same game: killed run saw {seen}, replay saw {replayed}"
    allowed = {seen[-1], replayed[len(seen)]}

    copy = os.path.join(workdir, "copy.db")
    copy_store(prefs, copy)
    integrity, _ = bingo_session.integrity_and_coins(copy)
    if integrity != "ok":
        return f"integrity_check says {integrity}"
    coins = state_of(bingo_session.stored_values(copy))
    if coins not in allowed:
        return (f"the store holds (Coins, BetCoins, themes) {coins}; the last answered command left "
                f"{seen[-1]}, the one in flight ({commands[-1]}) writes {replayed[len(seen)]}")

    restart = Session(binary, prefs, workdir, seed=run_seed, name="restart")
    reopened = coins_of(restart.dump())
    code = restart.finish()
    if code != 0 or restart.store_errors():
        return f"the restart failed: exit code {code}, store errors {restart.store_errors()}"
    if reopened != coins:
        return f"the restarted game reads {reopened}, the file holds {coins}"
    if seen[-1] == replayed[len(seen)]:
        return "kept"
    return "in flight written" if coins == replayed[len(seen)] else "in flight lost"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bingo", required=True, help="the game binary")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1, help="seed of the kill schedule")
    parser.add_argument("--keep", action="store_true", help="keep the working folder")
    arguments = parser.parse_args()

    workdir = tempfile.mkdtemp(prefix="bingo-kill-")
    prefs = os.path.join(workdir, "prefs.db")
    failures = 0
    outcomes = {}
    started = time.monotonic()
    for run in range(arguments.runs):
        run_seed = arguments.seed * 100003 + run
        problem = one_run(arguments.bingo, prefs, workdir, run_seed)
        if problem in OUTCOMES:
            outcomes[problem] = outcomes.get(problem, 0) + 1
        else:
            failures += 1
            print(f"run {run} (seed {run_seed}): {problem}")
            # Later runs would only repeat the damage; keep the evidence.
            arguments.keep = True
            break
    print(f"{arguments.runs if not failures else run + 1} runs, {failures} failed, "
          f"{time.monotonic() - started:.1f} s, folder {workdir}")
    # How the kills fell: after a command that left Coins alone, or with a change of Coins in flight.
    print("  " + ", ".join(f"{name}: {outcomes.get(name, 0)}" for name in OUTCOMES))
    if not arguments.keep:
        shutil.rmtree(workdir)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
