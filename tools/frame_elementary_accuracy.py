#!/usr/bin/python3
"""Accuracy of the library's own exp, log and float modulus against mpmath.

Builds tools/frame_elementary_driver.cpp with the elementary functions
(g++, the library's floating-point flags), then
  * exp and log: N random arguments each over the whole range (the
    samplers of tools/frame_elementary_reference.py) plus its special and
    hard cases; prints the largest error in ulps, the share correctly
    rounded and the worst arguments;
  * exp and log of floats: runs over every float argument and lists those
    whose double result lies within two double places of a midpoint between
    floats (elsewhere the double result rounded to float, rounded once from
    the unrounded value within 2^-60 of the truth, is the correctly rounded
    one); checks each of them against mpmath, and counts the other floats
    whose float result is not that rounded double result;
  * the modulus: N random pairs of doubles against mpmath (largest error
    and share correctly rounded), N/10 random pairs of floats.
Not run by the build (several minutes).

Command: /usr/bin/python3 tools/frame_elementary_accuracy.py [N=1000000] [jobs=8]
"""
import math
import multiprocessing
import os
import random
import struct
import subprocess
import sys
import tempfile

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import frame_elementary_reference as ref  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def build(tmp):
    exe = os.path.join(tmp, "driver")
    el = os.path.join(TOP, "src", "frame", "elementary")
    srcs = [os.path.join(TOP, "tools", "frame_elementary_driver.cpp")] + [
        os.path.join(el, f) for f in ("exp.cpp", "log.cpp", "hypot.cpp")]
    subprocess.check_call(["g++", "-O2", "-std=c++20", "-ffp-contract=off", "-fno-fast-math",
                           "-I", os.path.join(TOP, "src")] + srcs + ["-o", exe])
    return exe


def errors_chunk(args):
    fn, pairs = args
    mpmath.mp.prec = 200
    out = []
    for x, y in pairs:
        v = ref.truth(fn, x)
        err = ref.ulp_error(v, y)
        cr = (y == ref.rounded(v)) or (math.isnan(y) and isinstance(v, float) and math.isnan(v))
        out.append((err, cr, x, y))
    return out


def driver_io(exe, tmp, fn, fmt, vals, n):
    """The driver's fn on vals (struct format fmt): its n results."""
    inp, outp = os.path.join(tmp, fn + ".in"), os.path.join(tmp, fn + ".out")
    with open(inp, "wb") as f:
        f.write(struct.pack(f"<{len(vals)}{fmt}", *vals))
    subprocess.check_call([exe, fn, inp, outp])
    with open(outp, "rb") as f:
        return struct.unpack(f"<{n}{fmt}", f.read())


def run_double(exe, tmp, fn, xs, pool, jobs):
    ys = driver_io(exe, tmp, fn, "d", xs, len(xs))
    pairs = list(zip(xs, ys))
    step = (len(pairs) + jobs * 8 - 1) // (jobs * 8)
    chunks = [(fn, pairs[i:i + step]) for i in range(0, len(pairs), step)]
    res = [r for part in pool.map(errors_chunk, chunks) for r in part]
    worst = max(res, key=lambda t: t[0])
    ncr = sum(1 for r in res if r[1])
    bad = sorted((r for r in res if not r[1]), key=lambda t: -t[0])[:5]
    print(f"{fn}: {len(res)} arguments, max error {worst[0]:.4f} ulp at x = {worst[2].hex()}, "
          f"correctly rounded {ncr} ({100.0 * ncr / len(res):.4f} %)")
    for err, _, x, y in bad:
        print(f"    {x.hex()} -> {y.hex()}  {err:.4f} ulp")


def check_floats(exe, tmp, fn):
    path = os.path.join(tmp, fn + ".mid")
    out = subprocess.check_output([exe, "midpoints", fn, path]).decode().strip()
    wrong = 0
    n = 0
    with open(path) as f:
        for line in f:
            x, d, y = (float.fromhex(t) for t in line.split())
            n += 1
            v = ref.truth(fn, x)
            if not isinstance(v, mpmath.mpf):
                continue
            cr = ref.round_float(v)
            if cr != y:
                wrong += 1
                print(f"    {fn}f({x.hex()}) = {y.hex()}, correctly rounded {cr.hex()}")
    print(f"{fn}(float): {out}; {n} near a float midpoint, {wrong} of them not correctly rounded")


def run_pairs(exe, tmp, fn, fmt, vals, chunk_fn, pool, jobs):
    """The driver's fn on the pairs vals[2i], vals[2i + 1] (struct format fmt);
    chunk_fn over (a, b, result) triples in parallel, a list per chunk."""
    n = len(vals) // 2
    ys = driver_io(exe, tmp, fn, fmt, vals, n)
    triples = [(vals[2 * i], vals[2 * i + 1], ys[i]) for i in range(n)]
    step = (n + jobs * 8 - 1) // (jobs * 8)
    return pool.map(chunk_fn, [triples[i:i + step] for i in range(0, n, step)])


def hypot_chunk(pairs):
    mpmath.mp.prec = 200
    bad = 0
    for a, b, y in pairs:
        v = mpmath.sqrt(mpmath.mpf(a) ** 2 + mpmath.mpf(b) ** 2)
        if (ref.round_float(v) if v > 0 else 0.0) != y:
            bad += 1
    return bad


def check_hypotf(exe, tmp, n, pool, jobs):
    rng = random.Random(7)
    vals = []
    for _ in range(n):
        for _ in range(2):
            bits = rng.randrange(0, 0x7F800000)
            vals.append(struct.unpack("<f", struct.pack("<I", bits))[0])
    for i in range(0, len(vals), 4):  # a quarter of the pairs of like size
        vals[i + 1] = vals[i] * rng.uniform(0.1, 10.0)
        vals[i + 1] = struct.unpack("<f", struct.pack("<f", min(vals[i + 1], 3.0e38)))[0]
    bad = sum(run_pairs(exe, tmp, "hypotf", "f", vals, hypot_chunk, pool, jobs))
    print(f"hypot(float): {n} pairs, {n - bad} correctly rounded")


def hypot_double_chunk(triples):
    mpmath.mp.prec = 200
    out = []
    for a, b, y in triples:
        v = ref.hypot_truth(a, b)
        out.append((ref.ulp_error(v, y), y == ref.rounded(v), a, b))
    return out


def check_hypot(exe, tmp, n, pool, jobs):
    """Double pairs: random bit patterns over the whole range, pairs of like
    size (within 2^+-30) over the whole range, and pairs of like size and of
    any sizes inside the fast path's range 2^-256 .. 2^256."""
    rng = random.Random(11)
    vals = []
    for i in range(n):
        kind = i % 4
        if kind == 0:
            a, b = (ref.b2d(rng.randrange(0, 0x7FF0000000000000)) for _ in range(2))
        else:
            e = rng.uniform(-1070, 1020) if kind == 1 else rng.uniform(-255, 255)
            a = 2.0 ** e * rng.uniform(1, 2)
            b = a * 2.0 ** rng.uniform(-30, 30) if kind != 3 else 2.0 ** rng.uniform(-255, 255)
        vals += [math.copysign(a, rng.random() - 0.5), math.copysign(min(b, 1.7e308), rng.random() - 0.5)]
    res = [r for part in run_pairs(exe, tmp, "hypot", "d", vals, hypot_double_chunk, pool, jobs)
           for r in part]
    worst = max(res, key=lambda t: t[0])
    ncr = sum(1 for r in res if r[1])
    print(f"hypot: {n} pairs, max error {worst[0]:.4f} ulp at ({worst[2].hex()}, {worst[3].hex()}), "
          f"correctly rounded {ncr} ({100.0 * ncr / n:.4f} %)")


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000000
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    rng = random.Random(12345)
    with tempfile.TemporaryDirectory() as tmp, multiprocessing.Pool(jobs) as pool:
        exe = build(tmp)
        for fn, gen in (("exp", ref.random_exp_args), ("log", ref.random_log_args)):
            xs = gen(rng, n) + ref.special_args(fn)
            run_double(exe, tmp, fn, xs, pool, jobs)
        check_hypot(exe, tmp, n, pool, jobs)
        check_hypotf(exe, tmp, n // 10, pool, jobs)
        for fn in ("exp", "log"):
            check_floats(exe, tmp, fn)


if __name__ == "__main__":
    main()
