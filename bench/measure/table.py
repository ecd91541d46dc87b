"""The rows of the figures table: medians of several runs, the ratio to the floor, and the goal."""

import json
import statistics


class Row:
    def __init__(self, name, unit, goal, met, game_runs, floor_runs=None, ratio_runs=None):
        self.name = name
        self.unit = unit
        self.goal = goal  # text, as in the issue
        self.game_runs = list(game_runs)
        self.floor_runs = list(floor_runs or [])
        self.game = statistics.median(self.game_runs)
        self.floor = statistics.median(self.floor_runs) if self.floor_runs else None
        self.ratio = (self.game / self.floor) if self.floor else None
        # Some goals hold each run against its own figure (a 99th percentile against its median).
        self.ratio_runs = list(ratio_runs or [])
        if self.ratio_runs:
            self.ratio = statistics.median(self.ratio_runs)
        self.met = met(self)

    def as_json(self):
        return {"row": self.name, "unit": self.unit, "game": self.game, "floor": self.floor, "ratio": self.ratio,
                "goal": self.goal, "met": self.met, "game_runs": self.game_runs, "floor_runs": self.floor_runs,
                **({"ratio_runs": self.ratio_runs} if self.ratio_runs else {})}


def number(value, unit):
    if value is None:
        return "-"
    if unit == "bytes":
        return f"{value / 1e6:.2f} MB"
    if unit == "kB":
        return f"{value / 1024:.1f} MB"
    if unit == "x real time":
        return f"{value:.0f}x"
    if unit == "% core":
        return f"{value:.2f} %"
    return f"{value:.2f} {unit}"


def markdown(rows):
    lines = ["| row | game | floor | ratio | goal | met |", "|---|---|---|---|---|---|"]
    for row in rows:
        ratio = "-" if row.ratio is None else f"{row.ratio:.2f}"
        lines.append(f"| {row.name} | {number(row.game, row.unit)} | {number(row.floor, row.unit)} | {ratio} | "
                     f"{row.goal} | {'yes' if row.met else 'NO'} |")
    return "\n".join(lines)


def as_json(rows, extra):
    return json.dumps({"rows": [row.as_json() for row in rows], **extra}, indent=2)
