"""A whole session: its peak memory, and how much faster than real time the bot plays a game headless."""

import json
import statistics
import time
from pathlib import Path

from .frames import fresh_prefs, measured_line
from .process import MeasureError, ScriptedGame, resident, run_peak

SCRIPTS = Path(__file__).with_name("scripts")


def session_peak(programs, seed):
    """Peak resident kB over menu, game, result and menu again, every screen drawn."""
    command = [str(programs.game), "--headless", "--autoplay", "--seed", str(seed), "--prefs",
               str(fresh_prefs(programs, "session")), "--script", str(SCRIPTS / "session.bingo")]
    _, peak, _ = run_peak(command, env=programs.env())
    return peak


def whole_game(programs, seed):
    """A whole game with every frame drawn (menu, setup, count-in, 40 balls, claims, result, menu):
    the game's --measure line (frame_ms_worst_after_first and the rest) and its peak resident kB."""
    command = [str(programs.game), "--headless", "--autoplay", "--measure", "--seed", str(seed), "--prefs",
               str(fresh_prefs(programs, "whole")), "--script", str(SCRIPTS / "whole.bingo")]
    out, peak, _ = run_peak(command, env=programs.env())
    return measured_line(out), peak


def _answer(game):
    """The next line that is not a `measure` line: the answer to a `dump -`."""
    while True:
        line = game.read_line()
        if "frame_ms_median" not in line:
            return json.loads(line)


def memory_over_games(programs, seed, games, settled=20, window=10):
    """Resident kB in the menu once `settled` games are played and after `games` games in one
    process, the bot playing four cards each time and a few frames drawn at every screen. Each is the
    median over `window` games (the `window` from the `settled`th on, and the last `window`): what the
    caches hold at the moment of one reading moves it by a few megabytes either way."""
    command = [str(programs.game), "--headless", "--autoplay", "--seed", str(seed), "--prefs",
               str(fresh_prefs(programs, "games")), "--script", "-"]
    game = ScriptedGame(command, env=programs.env())
    first = range(settled, min(settled + window, games + 1))
    last = range(max(games - window + 1, settled), games + 1)
    try:
        game.send("frames 2\nmeasure 2\nset-pref NumberOfCards 4")
        early, late = [], []
        for played in range(1, games + 1):
            # Never short of coins for the stake, however the games went.
            game.send("set-pref Coins 100000\ntap MainPage/PlayButton\nmeasure 2\n"
                      "tap SetupPage/Panel/CardCounts/Cards4\ntap SetupPage/Panel/PlayButton\nmeasure 2\ndump -")
            staked = _answer(game)["prefs"]["Coins"]
            # The result page's buttons show once its count has run.
            game.send(f"until /prefs/Coins != {staked} 600\nmeasure 2\nuntil /game/result/counting == false 600\n"
                      "tap Pages/ResultPage/Page/Panel/ContinueButton\nframes 2\nmeasure 2\ndump -")
            if not _answer(game).get("menu"):
                raise MeasureError(f"game {played} did not come back to the menu")
            if played in first or played in last:
                kb = resident(game.process.pid)[0]
                (early if played in first else late).append(kb)
                if played in first and played in last:
                    late.append(kb)
        return statistics.median(early), statistics.median(late)
    finally:
        game.close()


def autoplay_speed(programs, seed):
    """Game seconds per wall second from the menu's PLAY to the result page, bot playing, nothing drawn."""
    command = [str(programs.game), "--headless", "--autoplay", "--seed", str(seed), "--prefs",
               str(fresh_prefs(programs, "speed")), "--script", "-"]
    game = ScriptedGame(command, env=programs.env())
    try:
        game.send("frames 2\nset-pref NumberOfCards 4\ndump -")
        before = json.loads(game.read_line())["time"]["unscaledTime"]
        started = time.monotonic()
        game.send("tap MainPage/PlayButton\ntap SetupPage/Panel/CardCounts/Cards4\ntap SetupPage/Panel/PlayButton\n"
                  "dump -")
        staked = json.loads(game.read_line())["prefs"]["Coins"]
        # The result page pays as it opens. An `until` on the game's own section would take the
        # whole game's snapshot before every frame, costing more than the game and measuring the
        # checking; the store's coins are cheap to look at.
        game.send(f"until /prefs/Coins != {staked} 600\ndump -")
        snapshot = json.loads(game.read_line())
        wall = time.monotonic() - started
        if snapshot.get("game", {}).get("result", {}).get("open"):
            return (snapshot["time"]["unscaledTime"] - before) / wall
        raise MeasureError("the autoplayed game did not reach its result page")
    finally:
        game.close()


def floor_speed(programs, frames=600):
    """The floor's frames headless, drawing nothing after its first (as autoplay draws nothing), as
    game seconds (at 60 a second) per wall second."""
    _, _, wall = run_peak([str(programs.floor), "--no-draw", "--frames", str(frames)], env=programs.env())
    return frames / 60 / wall
