"""Binary size after stripping, as it would ship."""

import subprocess

from .process import MeasureError


def stripped_bytes(programs, program):
    target = programs.work / (program.name + ".stripped")
    if subprocess.run(["strip", "-o", str(target), str(program)]).returncode != 0:
        raise MeasureError(f"strip failed on {program}")
    return target.stat().st_size
