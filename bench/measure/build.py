"""Builds what the benchmarks run: a Release build without sanitizers, and the start-up probe."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from .process import MeasureError

ROOT = Path(__file__).resolve().parents[2]
TARGETS = ["bingo", "bingo_floor", "bingo_bench"]


class Programs:
    def __init__(self, build_dir):
        self.build_dir = Path(build_dir)
        bin_dir = self.build_dir / "bin"
        self.game = bin_dir / "bingo"
        self.floor = bin_dir / "bingo_floor"
        self.suite = bin_dir / "bingo_bench"
        self.assets = self.build_dir / "assets"
        self.probe = self.build_dir / "bench-measure" / "libfirst_present.so"
        self.work = self.build_dir / "bench-measure" / "work"

    def env(self, display=None):
        env = dict(os.environ)
        env["BINGO_ASSETS"] = str(self.assets)
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("SDL_AUDIODRIVER", None)
        if display:
            env["DISPLAY"] = display
            # No sound card here; the window's figures are about drawing and waiting.
            env["SDL_AUDIODRIVER"] = "dummy"
        return env


def quietly(command, env):
    """Runs a build step; its output is shown only when it fails."""
    done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        print(done.stdout[-4000:], file=sys.stderr)
    return done.returncode == 0


def build(build_dir, jobs):
    """Configures (first time) and builds the programs; returns their paths."""
    programs = Programs(build_dir)
    env = dict(os.environ, CCACHE_NOHASHDIR="1")
    if not (programs.build_dir / "CMakeCache.txt").exists():
        configure = ["cmake", "-S", str(ROOT), "-B", str(programs.build_dir), "-DCMAKE_BUILD_TYPE=Release",
                     "-DBINGO_SANITIZE=OFF", "-DBINGO_BENCH=ON"]
        if shutil.which("ccache"):
            configure.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
        if not quietly(configure, env):
            raise MeasureError("cmake could not configure " + str(programs.build_dir))
    command = ["cmake", "--build", str(programs.build_dir), "-j", str(jobs), "--target", *TARGETS]
    if not quietly(command, env):
        raise MeasureError("the build failed: " + " ".join(command))
    build_probe(programs)
    return programs


def build_probe(programs):
    source = Path(__file__).with_name("first_present.c")
    programs.probe.parent.mkdir(parents=True, exist_ok=True)
    programs.work.mkdir(parents=True, exist_ok=True)
    if programs.probe.exists() and programs.probe.stat().st_mtime >= source.stat().st_mtime:
        return
    compiler = os.environ.get("CC") or shutil.which("cc") or "gcc"
    command = [compiler, "-O2", "-shared", "-fPIC", "-o", str(programs.probe), str(source), "-ldl"]
    if subprocess.run(command).returncode != 0:
        raise MeasureError("the start-up probe could not be built")
