#!/usr/bin/env python3
"""Tampered values never crash: every key of the progress store is set, one at a time and then all
together, to boundary values (of either kind, whatever kind the key normally holds). With each
store the game starts headless under --autoplay, opens every page of the menu through its buttons,
loads the game scene, plays, pauses and resumes, and comes back to the menu. A crash, a sanitizer
report, a failed command or a missing page fails the case.

    tampered_values.py --bingo build/asan/bin/bingo              # whole games for the all-together cases
    tampered_values.py --bingo build/asan/bin/bingo --games all  # a whole game in every case
    tampered_values.py --bingo build/asan/bin/bingo --all-together-only --games short
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

import bingo_session
from bingo_session import Session

INT_MIN = -2**31
INT_MAX = 2**31 - 1
MEGABYTE = "7" * (1024 * 1024)
VALUES = [INT_MIN, -1, 0, 1, 5, 99, INT_MAX, "", "TRUE", MEGABYTE]
KEYS = bingo_session.INT_KEYS + [f"{bingo_session.STRING_KEY_PREFIX}{n}" for n in range(1, 4)]
# The statistics are tampered with all together only: each is one clamped read of the same kind.
STATS_KEYS = ["StatsGamesPlayed", "StatsGamesWithLine", "StatsRows", "StatsColumns", "StatsDiagonals",
              "StatsCorners", "StatsBestLines", "StatsCoinsWon", "StatsCoinsStaked", "StatsLongestRun",
              "StatsCurrentRun", "StatsFastestClaim"]

# Every page through the buttons a player taps, and the controls on it.
MENU_TOUR = [
    "wait 0.5",
    "tap MainPage/StoreButton", "tap StorePage/Panel/Pack500/FreeButton", "tap StorePage/Panel/BackButton",
    "tap MainPage/ThemesButton",
    *[f"theme {n}" for n in range(4)],
    "tap ThemesPage/Panel/StoreButton", "tap StorePage/Panel/BackButton",
    "tap MainPage/SettingsButton", "tap SettingsPage/Panel/SoundRow/SoundButton",
    "tap SettingsPage/Panel/SoundRow/SoundButton", "tap SettingsPage/Panel/PrivacyButton",
    "tap SettingsPage/Panel/BackButton",
    "tap MainPage/AchievementsButton", "tap AchievementsPage/Panel/BackButton",
    "tap MainPage/StatisticsButton", "tap StatisticsPage/Panel/ResetButton",
    "tap StatisticsPage/ResetConfirm/Panel/KeepButton", "tap StatisticsPage/Panel/BackButton",
    "tap MainPage/PlayButton",
    *[f"tap SetupPage/Panel/CardCounts/Cards{n}" for n in (4, 3, 2, 1)],
    "slider SetupPage/Panel/StakeSlider 1", "slider SetupPage/Panel/StakeSlider 0",
    "slider SetupPage/Panel/StakeSlider 0.5",
    "tap SetupPage/Panel/PlayButton",
    "wait 0.5",
]
ONE_CARD = "tap Pages/DialogSurface/CardCountDialog/Choices/OneCardButton"


def describe(value):
    if value == MEGABYTE:
        return "a 1 MB string"
    return repr(value)


def play_case(binary, workdir, name, values, whole_game):
    prefs = os.path.join(workdir, "prefs.db")
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(prefs + suffix):
            os.remove(prefs + suffix)
    bingo_session.write_store(prefs, values)
    session = Session(binary, prefs, workdir, autoplay=True, name="tampered")
    step = "start"
    try:
        session.run("frames 2")
        if session.dump("menu")["pages"]["setup"]:
            # Back from a game the setup page covers the main page, as a player would find it.
            step = "tap SetupPage/Panel/BackButton"
            session.run(step)
        for step in MENU_TOUR:
            if step.startswith("theme "):
                # The theme in use shows a tag, not a button.
                n = int(step.split()[1])
                step = f"tap ThemesPage/Panel/Theme{n}/Face/SelectButton"
                if session.dump("menu")["themes"][n]["inUse"]:
                    continue
            session.send(step)
        if session.dump("scene")["index"] != 1:
            # Not enough coins for the stake (or a stake that cannot be paid): start the scene directly.
            step = "load 1"
            session.run("load 1")
        step = "wait 1.5"
        session.run("wait 1.5")
        if session.dump("game")["dialogOpen"]:
            step = ONE_CARD
            session.run(ONE_CARD)
        for step in ["until /game/calling == true 30", "call PausePageHandler.OpenPausePage", "wait 2",
                     "call PausePageHandler.ResumeClick"]:
            session.run(step)
        if whole_game:
            step = "until /game/result/open == true 900"
            session.run(step)
            step = "call LevelCompletePageHandler.Continue"
            session.run(step)
        else:
            step = "wait 3"
            session.run(step)
            step = "load 0"
            session.run(step)
        step = "until /scene/index == 0 5"
        session.run(step)
        session.run("wait 1")
        code = session.finish()
        if code != 0:
            return f"exit code {code} after '{step}': {session.failure()}"
        # What the store holds is nobody's business but the game's: no log line repeats it.
        if any(MEGABYTE[:64] in line for line in session.log_lines()):
            return "a log line holds the stored 1 MB string"
    except bingo_session.SessionError as error:
        return f"at '{step}': {error}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bingo", required=True, help="the game binary (the asan build for sanitizer reports)")
    parser.add_argument("--games", choices=["short", "together", "all"], default="together",
                        help="which cases play a whole game: none, the all-together ones, or all")
    parser.add_argument("--keys", nargs="*", default=KEYS, help="only these keys")
    parser.add_argument("--all-together-only", action="store_true", help="skip the one-key cases")
    arguments = parser.parse_args()
    workdir = tempfile.mkdtemp(prefix="bingo-tampered-")
    started = time.monotonic()
    together = arguments.keys + (STATS_KEYS if arguments.keys == KEYS else [])
    cases = [(f"all keys = {describe(value)}", {key: value for key in together}, arguments.games != "short")
             for value in VALUES]
    if not arguments.all_together_only:
        cases += [(f"{key} = {describe(value)}", {key: value}, arguments.games == "all")
                  for key in arguments.keys for value in VALUES]
    failed = 0
    for name, values, whole_game in cases:
        problem = play_case(arguments.bingo, workdir, name, values, whole_game)
        if problem:
            failed += 1
            print(f"{name}: FAILED {problem}")
    print(f"{len(cases)} tampered stores, {failed} failed, {time.monotonic() - started:.1f} s")
    if failed:
        print(f"files kept in {workdir}")
    else:
        shutil.rmtree(workdir)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
