"""A whole session: its peak memory, and how much faster than real time the bot plays a game headless."""

import json
import time
from pathlib import Path

from .frames import fresh_prefs
from .process import MeasureError, ScriptedGame, run_peak

SCRIPTS = Path(__file__).with_name("scripts")


def session_peak(programs, seed):
    """Peak resident kB over menu, game, result and menu again, every screen drawn."""
    command = [str(programs.game), "--headless", "--autoplay", "--seed", str(seed), "--prefs",
               str(fresh_prefs(programs, "session")), "--script", str(SCRIPTS / "session.bingo")]
    _, peak, _ = run_peak(command, env=programs.env())
    return peak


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
    """The floor's frames drawn headless, as game seconds (at 60 a second) per wall second."""
    _, _, wall = run_peak([str(programs.floor), "--frames", str(frames)], env=programs.env())
    return frames / 60 / wall
