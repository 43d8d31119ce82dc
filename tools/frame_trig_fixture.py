#!/usr/bin/python3
"""Reference values of sin, cos and atan2 for tests/native/frame_trig_test.cpp.

Arguments: a spread over the whole double range (random bits, moderate
ranges, subnormals) and hard cases: the doubles nearest to multiples of
pi/2 (small multiples, and in every binade the closest ones found from the
continued fraction of 2^(e+1)/pi), huge arguments such as 1e22 and 2^1023,
and for atan2 every octant, equal moduli and extreme ratios.  Each value
is written as the double nearest the exact one (hi) and the double nearest
the remainder (lo), from mpmath with enough bits for the argument's size.

Command: /usr/bin/python3 tools/frame_trig_fixture.py > tests/data/frame_trig.txt
The accuracy run over 10^6 arguments (tools/frame_trig_accuracy.py) uses
the same generators.
"""
import math
import random
import struct
import sys

import mpmath
from mpmath import mp, mpf

DBL_MAX = sys.float_info.max


def bits(v):
    return struct.unpack("<Q", struct.pack("<d", v))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def to_double(v):
    """v rounded to the nearest double, ties to even, subnormals included."""
    if v == 0:
        return 0.0
    sign = -1.0 if v < 0 else 1.0
    a = abs(v)
    _, ex = mpmath.frexp(a)
    q = max(int(ex) - 1, -1022) - 52
    n = mpmath.ldexp(a, -q)
    fl = int(mpmath.floor(n))
    rem = n - fl
    if rem > 0.5 or (rem == 0.5 and fl % 2 == 1):
        fl += 1
    if fl >= 2 ** 53 and q + 53 > 1024:
        return sign * math.inf
    return sign * math.ldexp(fl, q)


def random_double(rng, emin=-1074, emax=1023):
    """Random sign and significand, exponent uniform in [emin, emax]."""
    e = rng.randint(emin, emax)
    m = rng.getrandbits(52) | (1 << 52)
    if e < -1022:  # subnormal: fewer bits
        return rng.choice((-1, 1)) * math.ldexp(m >> (-1022 - e), -1074)
    return rng.choice((-1, 1)) * math.ldexp(m, e - 52)


def sincos_arguments(rng, count):
    out = []
    for _ in range(count):
        u = rng.random()
        if u < 0.3:
            out.append(rng.uniform(-8.0, 8.0))
        elif u < 0.5:
            out.append(rng.uniform(-1.6e6, 1.6e6))
        elif u < 0.9:
            out.append(random_double(rng, -30, 1023))
        else:
            out.append(random_double(rng, -1074, -30))
    return out


def near_half_pi_multiples():
    """Doubles nearest to k pi/2 and, per binade, the closest ones."""
    out = [1e22, -1e22, 2.0 ** 1023, DBL_MAX, -DBL_MAX, 6381956970095103 * 2.0 ** 797, 1e300, 1e15,
           2.0 ** 52, 2.0 ** 20, 1.5e6, 1.4999999999999998e6, math.pi / 4, -math.pi / 4]
    with mp.workprec(200):
        for k in list(range(1, 200)) + [2 ** j for j in range(8, 60, 3)] + [3 ** j for j in range(6, 33, 4)]:
            v = float(k * mp.pi / 2)
            out += [v, math.nextafter(v, 0.0), math.nextafter(v, math.inf), -v]
    with mp.workprec(1300):
        for e in range(-52, 972, 2):
            alpha = mpmath.frac(mpf(2) ** (e + 1) / mp.pi)
            # convergents p/q of alpha; the last q below 2^53 scaled into [2^52, 2^53)
            a, p0, q0, p1, q1 = alpha, 1, 0, 0, 1
            best = 1
            for _ in range(200):
                if a == 0:
                    break
                t = int(mpmath.floor(1 / a))
                a = 1 / a - t
                p0, q0, p1, q1 = p1, q1, t * p1 + p0, t * q1 + q0
                if q1 >= 2 ** 53:
                    break
                best = q1
            m = best * ((2 ** 53 - 1) // best)
            out.append(math.ldexp(m, e))
    return out


def atan2_arguments(rng, count):
    out = []
    for _ in range(count):
        u = rng.random()
        if u < 0.5:
            x = random_double(rng, -1000, 1000)
            r = math.ldexp(rng.random() + 0.5, rng.randint(-70, 70)) * rng.choice((-1, 1))
            y = x * r
            if math.isinf(y) or y == 0.0:
                y = x
        elif u < 0.8:
            x, y = random_double(rng), random_double(rng)
        else:
            x, y = rng.uniform(-1, 1), rng.uniform(-1, 1)
        out.append((y, x))
    return out


def atan2_hard():
    out = []
    for v in (1.0, 3.0, 1e-310, 5e-324, DBL_MAX, 1e300, 1e-300):
        for sy in (1, -1):
            for sx in (1, -1):
                out.append((sy * v, sx * v))
                out.append((sy * v, sx * math.nextafter(v, 0.0)))
    for y, x in ((5e-324, 1e300), (1e-300, 1e10), (1e300, 1e-300), (1.0, 2.0 ** 60), (1.0, 2.0 ** 61),
                 (2.0 ** -1022, 2.0 ** -1), (3e-320, 7e-321), (1.0, 1e-320), (-1e-308, -1.0),
                 (1.0, 64.0), (1.0, 128.0), (1.0, 127.0), (129.0, 128.0), (1e-20, -1.0)):
        out += [(y, x), (-y, x), (y, -x), (x, y)]
    with mp.workprec(200):
        for k in range(1, 64):  # tangents of the table's angles and their neighbours
            t = float(mpmath.tan(mpf(k) / 64))
            out += [(t, 1.0), (math.nextafter(t, 0.0), 1.0), (1.0, t), (-t, -1.0)]
    return out


def exact_sin_cos(x):
    _, e = mpmath.frexp(abs(x)) if x != 0 else (0, 0)
    with mp.workprec(140 + max(0, int(e))):
        xv = mpf(x)
        return +mpmath.sin(xv), +mpmath.cos(xv)


def exact_atan2(y, x):
    with mp.workprec(160):
        return +mpmath.atan2(mpf(y), mpf(x))


def pair(v):
    hi = to_double(v)
    with mp.workprec(200):
        lo = float(v - mpf(hi)) if not math.isinf(hi) else 0.0
    return hi, lo


def main():
    rng = random.Random(20270103)
    print("# Generated by tools/frame_trig_fixture.py; do not edit.")
    print("# Command: /usr/bin/python3 tools/frame_trig_fixture.py > tests/data/frame_trig.txt")
    print("# sincos X SIN_HI SIN_LO COS_HI COS_LO | atan2 Y X HI LO  (bits of doubles in hex)")
    for x in sincos_arguments(rng, 2000) + near_half_pi_multiples():
        s, c = exact_sin_cos(x)
        sh, sl = pair(s)
        ch, cl = pair(c)
        print("sincos %016x %016x %016x %016x %016x" % (bits(x), bits(sh), bits(sl), bits(ch), bits(cl)))
    for y, x in atan2_arguments(rng, 2000) + atan2_hard():
        a = exact_atan2(y, x)
        h, lo = pair(a)
        print("atan2 %016x %016x %016x %016x" % (bits(y), bits(x), bits(h), bits(lo)))


if __name__ == "__main__":
    main()
