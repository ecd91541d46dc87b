#!/usr/bin/env python3
"""Random input: a seeded monkey plays the game headless through its automation interface and the
game's invariants are checked after every action.

Actions: taps at the centre of any object on screen (buttons, cells, panels, backgrounds), cell
taps and claims, slider drags and drop-down choices with random values, pause and resume, back
buttons, scene loads and time jumps. After each one:
  - the called numbers are distinct and in 1..75,
  - every marked cell's number was called,
  - "Coins" is not below 0,
  - the tube holds at most six balls,
and the game is still running (a crash or a sanitizer report ends it).

    monkey.py --bingo build/asan/bin/bingo --seeds 20 --actions 20000 --jobs 4
"""

import argparse
import concurrent.futures
import random
import shutil
import sys
import tempfile
import os
import time

import bingo_session
from bingo_session import Session

MENU_BACKS = ["call PlayersPageHandler.BackBtnClick", "call StorePageHandler.BackBtnClick",
              "call ThemesPageHandler.BackBtnClick", "call SettingsPageHandler.BackBtnClick",
              "call AchivementPageHandler.BackBtnClick"]


def broken_invariants(snapshot):
    problems = []
    coins = snapshot.get("prefs", {}).get("Coins")
    if isinstance(coins, int) and coins < 0:
        problems.append(f"Coins is {coins}")
    game = snapshot.get("game")
    if not game:
        return problems
    called = game.get("called", [])
    if len(set(called)) != len(called) or any(not 1 <= n <= 75 for n in called):
        problems.append(f"called numbers {called}")
    calledSet = set(called)
    for index, card in enumerate(game.get("cards", [])):
        for row in range(5):
            for column in range(5):
                if card["marked"][row][column] != -1 and card["numbers"][row][column] not in calledSet:
                    problems.append(f"card {index} cell [{row}, {column}] ({card['numbers'][row][column]}) "
                                    f"is marked but was not called")
    if len(game.get("tube", [])) > 6:
        problems.append(f"the tube holds {len(game['tube'])} balls")
    return problems


def note(seen, snapshot):
    """What the monkey reached, so a run shows it played and did not only tap the menu."""
    game = snapshot.get("game")
    if not game:
        return
    seen["actions in game"] += 1
    seen["most called"] = max(seen["most called"], len(game.get("called", [])))
    marked = sum(cell != -1 for card in game.get("cards", []) for row in card["marked"] for cell in row)
    seen["most marked"] = max(seen["most marked"], marked)
    seen["results"] += bool(game.get("result", {}).get("open"))
    seen["paused"] += bool(game.get("paused"))


def choose_action(rng, snapshot):
    # A path that names several objects reaches only the first of them; cells of cards have tap-cell.
    counts = {}
    for entry in snapshot.get("objects", []):
        counts[entry["path"]] = counts.get(entry["path"], 0) + 1
    objects = [o for o in snapshot.get("objects", []) if o.get("active") and counts[o["path"]] == 1]
    game = snapshot.get("game")
    in_game = snapshot["scene"]["index"] == 1
    # The pause page is reached through the pause button, which the dialog and the result page cover;
    # calling it over them would make a screen no player can reach.
    covered = bool(game) and (game.get("dialogOpen") or game.get("result", {}).get("open"))
    # The setup page's number pad and the pause page's question before HOME are modal: a drop-down
    # under them takes no tap, as for a player.
    pad = ((snapshot.get("menu") or {}).get("setup") or {}).get("numberPad") or {}
    modal = bool(pad.get("open")) or any(o["path"].endswith("/HomeConfirm") for o in objects)
    if in_game and game and game.get("paused") and not covered and rng.random() < 0.5:
        # A player who paused comes back sooner or later; the game must go on afterwards.
        return "call PausePageHandler.ResumeClick"
    roll = rng.random()
    if roll < 0.35 and objects:
        buttons = [o for o in objects if o.get("kind") == "button" and o.get("interactable", True)]
        pool = buttons if buttons and rng.random() < 0.6 else objects
        return f"tap {rng.choice(pool)['path']}"
    # A card that shows its win or bad-claim panel hides its cells and its button for a second.
    showing = [i for i, card in enumerate(game.get("cards", []) if game else []) if card.get("view") == "numbers"]
    if roll < 0.60 and in_game and showing:
        card = rng.choice(showing)
        if rng.random() < 0.1:
            return f"claim {card}"
        called = set(game.get("called", []))
        numbers = game["cards"][card]["numbers"]
        # Half the taps go where a player would tap: on a number that was called.
        good = [(r, c) for r in range(5) for c in range(5) if numbers[r][c] in called]
        row, column = rng.choice(good) if good and rng.random() < 0.5 else (rng.randrange(5), rng.randrange(5))
        return f"tap-cell {card} {row} {column}"
    if roll < 0.63:
        sliders = [o for o in objects if o.get("kind") == "slider" and o.get("interactable", True)]
        if sliders:
            value = rng.choice([rng.uniform(-0.5, 1.5), rng.random(), 0, 1])
            return f"slider {rng.choice(sliders)['path']} {value:.4f}"
    if roll < 0.65 and not covered and not modal:
        dropdowns = [o for o in objects if o.get("kind") == "dropdown" and o.get("interactable", True)]
        if dropdowns:
            # The snapshot does not list the options; the game's one drop-down (difficulty) has three.
            return f"choose {rng.choice(dropdowns)['path']} {rng.randrange(3)}"
    if roll < 0.67 and in_game and not covered:
        return "call PausePageHandler.OpenPausePage"
    if roll < 0.72 and not in_game:
        return rng.choice(MENU_BACKS)
    if roll < 0.74:
        return f"load {rng.choice([0, 1, 1])}"
    if roll < 0.87:
        return f"frames {rng.randint(1, 30)}"
    return f"wait {rng.choice([0.5, 1, 2, 5, 15, 40])}"


def one_seed(binary, workdir, seed, actions, log_every):
    rng = random.Random(seed)
    prefs = os.path.join(workdir, f"prefs-{seed}.db")
    session = Session(binary, prefs, workdir, seed=seed, name=f"monkey-{seed}")
    history = []
    seen = {"actions in game": 0, "most called": 0, "most marked": 0, "results": 0, "paused": 0}
    try:
        snapshot = session.dump()
        for number in range(1, actions + 1):
            action = choose_action(rng, snapshot)
            history.append(action)
            session.send(action)
            snapshot = session.dump()
            note(seen, snapshot)
            problems = broken_invariants(snapshot)
            if problems:
                return f"after action {number} ({action}): {'; '.join(problems)}", history
            if log_every and number % log_every == 0:
                print(f"  seed {seed}: {number} actions, scene {snapshot['scene']['index']}", flush=True)
        code = session.finish()
        if code != 0:
            return f"exit code {code}: {session.failure()}", history
        print(f"  seed {seed}: " + ", ".join(f"{name} {value}" for name, value in seen.items()), flush=True)
    except bingo_session.SessionError as error:
        return f"after action {len(history)} ({history[-1] if history else '-'}): {error}", history
    return None, history


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bingo", required=True, help="the game binary (the asan build for sanitizer reports)")
    parser.add_argument("--seeds", type=int, default=2)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--actions", type=int, default=500)
    parser.add_argument("--progress", type=int, default=0, help="print progress every N actions")
    parser.add_argument("--jobs", type=int, default=1, help="seeds played at the same time")
    arguments = parser.parse_args()
    workdir = tempfile.mkdtemp(prefix="bingo-monkey-")
    started = time.monotonic()
    failed = 0
    seeds = range(arguments.first_seed, arguments.first_seed + arguments.seeds)
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        results = pool.map(lambda seed: (seed, *one_seed(arguments.bingo, workdir, seed, arguments.actions,
                                                         arguments.progress)), seeds)
        for seed, problem, history in results:
            if problem:
                failed += 1
                replay = os.path.join(workdir, f"monkey-{seed}-actions.txt")
                with open(replay, "w") as file:
                    file.write("\n".join(history) + "\n")
                print(f"seed {seed}: {problem}\n    its actions, to replay with --script: {replay}")
    print(f"{arguments.seeds} seeds x {arguments.actions} actions, {failed} failed, "
          f"{time.monotonic() - started:.1f} s")
    if not failed:
        shutil.rmtree(workdir)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
