#!/usr/bin/python3
"""Accuracy of the library's sin, cos and atan2 against mpmath.

Builds tools/frame_trig_accuracy.cpp with the library's elementary sources,
runs it on COUNT arguments per function (default 10^6) drawn as in
tools/frame_trig_fixture.py plus that script's hard cases, and prints per
function the largest error in ulps of the exact value, where it occurs, and
the share of results equal to the correctly rounded value.  It also checks
that sincos gives the bits of sin and cos.  Not part of the build or CI.

Command: /usr/bin/python3 tools/frame_trig_accuracy.py [COUNT]
"""
import math
import multiprocessing
import os
import random
import subprocess
import sys
import tempfile

import mpmath
from mpmath import mp, mpf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import frame_trig_fixture as fx  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = ["sin_cos.cpp", "reduce.cpp", "atan2.cpp"]


def build(tmp):
    exe = os.path.join(tmp, "trig_accuracy")
    cmd = ["g++", "-std=c++20", "-O2", "-ffp-contract=off", "-fno-fast-math", "-I", os.path.join(TOP, "src"),
           os.path.join(TOP, "tools", "frame_trig_accuracy.cpp")]
    cmd += [os.path.join(TOP, "src", "frame", "elementary", s) for s in SOURCES]
    subprocess.run(cmd + ["-o", exe], check=True)
    return exe


def run(exe, lines):
    out = subprocess.run([exe], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return out.stdout.split("\n")


def ulp_of(v):
    if v == 0:
        return mpf(2) ** -1074
    _, ex = mpmath.frexp(abs(v))
    return mpf(2) ** (max(int(ex) - 1, -1022) - 52)


def judge(task):
    """(error in ulps, correctly rounded) of computed value c against exact v."""
    kind, args, c = task
    if kind == "atan2":
        v = fx.exact_atan2(*args)
    else:
        s, co = fx.exact_sin_cos(args[0])
        v = s if kind == "sin" else co
    with mp.workprec(200):
        err = abs(mpf(c) - v)
        e_ulp = float(err / ulp_of(v))
        cr = all(err <= abs(mpf(n) - v) for n in (math.nextafter(c, math.inf), math.nextafter(c, -math.inf)))
    return e_ulp, cr


def report(name, tasks, pool):
    results = pool.map(judge, tasks, chunksize=2000)
    worst = max(range(len(results)), key=lambda i: results[i][0])
    good = sum(1 for _, cr in results if cr)
    print("%-6s n=%d  max %.4f ulp at %s  correctly rounded %.4f %% (%d not)" %
          (name, len(results), results[worst][0], tasks[worst][1], 100.0 * good / len(results), len(results) - good))
    sys.stdout.flush()


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 10 ** 6
    rng = random.Random(1234567)
    xs = fx.sincos_arguments(rng, count) + fx.near_half_pi_multiples()
    pairs = fx.atan2_arguments(rng, count) + fx.atan2_hard()
    with tempfile.TemporaryDirectory() as tmp:
        exe = build(tmp)
        lines = ["sin %016x" % fx.bits(x) for x in xs] + ["cos %016x" % fx.bits(x) for x in xs]
        lines += ["sincos %016x" % fx.bits(x) for x in xs]
        lines += ["atan2 %016x %016x" % (fx.bits(y), fx.bits(x)) for y, x in pairs]
        out = run(exe, lines)
    n = len(xs)
    sin_v = [fx.from_bits(int(w, 16)) for w in out[:n]]
    cos_v = [fx.from_bits(int(w, 16)) for w in out[n:2 * n]]
    joint = [w.split() for w in out[2 * n:3 * n]]
    atan_v = [fx.from_bits(int(w, 16)) for w in out[3 * n:3 * n + len(pairs)]]
    mismatch = sum(1 for j, s, c in zip(joint, sin_v, cos_v)
                   if int(j[0], 16) != fx.bits(s) or int(j[1], 16) != fx.bits(c))
    print("sincos differs from sin, cos in %d of %d" % (mismatch, n))
    with multiprocessing.Pool(8) as pool:
        report("sin", [("sin", (x,), v) for x, v in zip(xs, sin_v)], pool)
        report("cos", [("cos", (x,), v) for x, v in zip(xs, cos_v)], pool)
        report("atan2", [("atan2", p, v) for p, v in zip(pairs, atan_v)], pool)


if __name__ == "__main__":
    main()
