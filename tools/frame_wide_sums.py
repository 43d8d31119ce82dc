#!/usr/bin/python3
"""Reference values for the dot product and the Euclidean norm kernels.

The kernels' sums behave as a register with a 53-bit significand and an
unbounded exponent: every product, scaled value and partial sum is rounded
to 53 bits (to nearest, ties to even), and only the final result is rounded
to a double.  This script evaluates that model with exact rationals and
writes test vectors with their results as C99 hex floats.

Command: /usr/bin/python3 tools/frame_wide_sums.py > tests/data/frame_wide_sums.txt
"""
import math
import random
from fractions import Fraction


def round53(q):
    """q rounded to a 53-bit significand, exponent unbounded."""
    if q == 0:
        return Fraction(0)
    sign = -1 if q < 0 else 1
    a = abs(q)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    # now 2^e <= a < 2^(e+1); scale so the significand has 53 integer bits
    m = a * Fraction(2) ** (52 - e)
    fl = m.numerator // m.denominator
    rem = m - fl
    if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and fl % 2 == 1):
        fl += 1
    return sign * Fraction(fl) * Fraction(2) ** (e - 52)


def to_double(q):
    try:
        return float(q)  # correctly rounded, subnormals included
    except OverflowError:
        return math.inf if q > 0 else -math.inf


def model_dot(x, y):
    s = Fraction(0)
    for a, b in zip(x, y):
        s = round53(s + round53(Fraction(a) * Fraction(b)))
    return to_double(s)


R1 = 2.0 ** -485
R2 = 2.0 ** -537
R3 = 2.0 ** 537
R4 = math.sqrt(1.7976931348623157e308 * 2.0 ** -52)
R5 = R1 / R4
R6 = 1.0 / R5


def model_sumsq(c, x):
    s = Fraction(0)
    for a in x:
        u = round53(Fraction(c) * Fraction(a))
        s = round53(s + round53(u * u))
    return to_double(s)


def model_nrm2(x):
    s = Fraction(0)
    for a in x:
        s = round53(s + abs(Fraction(a)))
        if s > Fraction(R4):
            break
    if s > Fraction(R4):
        return R6 * math.sqrt(model_sumsq(R5, x))
    if len(x) * Fraction(R1) > s:
        return R2 * math.sqrt(model_sumsq(R3, x))
    return math.sqrt(model_sumsq(1.0, x))


def rnd(rng, lo, hi):
    """A random double with a random sign and binary exponent in [lo, hi]."""
    m = rng.getrandbits(52) | (1 << 52)
    v = math.ldexp(m, rng.randint(lo, hi) - 52)
    return -v if rng.random() < 0.5 else v


def hexs(v):
    return v.hex()


def main():
    rng = random.Random(20270101)
    out = []
    dots = []
    # products that overflow a double and cancel again: exactly in pairs,
    # and through the rounded partial sums
    for n in (1, 3, 8):
        x, y = [], []
        for _ in range(n):
            a, b = rnd(rng, 500, 620), rnd(rng, 500, 620)
            x += [a, -a]
            y += [b, b]
        x.append(rnd(rng, -2, 2))
        y.append(1.0)
        dots.append((x, y))
    for n in (2, 5, 9, 17):
        x = [rnd(rng, 508, 516) for _ in range(n)]
        y = [rnd(rng, 508, 516) for _ in range(n)]
        x += [-v for v in x]
        y += y
        x.append(rnd(rng, -2, 2))
        y.append(1.0)
        dots.append((x, y))
    # products below the normal range that add up to subnormals or more
    for n in (1, 4, 64, 300, 700):
        x = [abs(rnd(rng, -545, -530)) for _ in range(n)]
        y = [abs(rnd(rng, -545, -530)) for _ in range(n)]
        dots.append((x, y))
    # tiny terms first, then ordinary ones, then cancellation back to tiny
    for n in (8, 40, 520):
        x = [rnd(rng, -560, -500) for _ in range(n)] + [1.5, -1.5] + [rnd(rng, -560, -500) for _ in range(5)]
        y = [rnd(rng, -560, -500) for _ in range(n)] + [3.0, 3.0] + [rnd(rng, -560, -500) for _ in range(5)]
        dots.append((x, y))
    # an ordinary block, then a block with tiny products at its end
    x = [rnd(rng, -3, 3) for _ in range(256)] + [rnd(rng, -600, -520) for _ in range(10)]
    y = [rnd(rng, -3, 3) for _ in range(256)] + [rnd(rng, -600, -520) for _ in range(10)]
    dots.append((x, y))
    # ordinary ranges (the double loop itself)
    for n in (1, 2, 7, 255, 256, 257, 1000):
        x = [rnd(rng, -40, 40) for _ in range(n)]
        y = [rnd(rng, -40, 40) for _ in range(n)]
        dots.append((x, y))
    # the sum overflows for good
    dots.append(([2.0 ** 1000, 2.0 ** 1000], [2.0 ** 23, 2.0 ** 23]))
    for x, y in dots:
        out.append(" ".join(["dot", str(len(x))] + [hexs(v) for v in x] + [hexs(v) for v in y] +
                            [hexs(model_dot(x, y))]))

    norms = []
    for lo, hi in ((-20, 20), (480, 1023), (-1074, -1000), (-1060, -480), (-700, -500),
                   (-520, -470), (470, 520), (900, 1023)):
        for n in (1, 2, 5, 33, 300):
            norms.append([rnd(rng, lo, hi) if lo > -1022 else
                          math.ldexp(rng.getrandbits(40) + 1, rng.randint(lo, hi) - 40) for _ in range(n)])
    # huge elements with ordinary and tiny ones behind them
    norms.append([1e300, 1.0, 1e-300, -2e299])
    norms.append([3e-310, 1.0, 4e-320])
    norms.append([1.0] * 10 + [1e-200] * 3)
    for x in norms:
        out.append(" ".join(["nrm2", str(len(x))] + [hexs(v) for v in x] + [hexs(model_nrm2(x))]))
    print("# Dot products and norms under the 53-bit wide-exponent sum model.")
    print("# Generated by: /usr/bin/python3 tools/frame_wide_sums.py > tests/data/frame_wide_sums.txt")
    print("# dot N x(1..N) y(1..N) result | nrm2 N x(1..N) result   (C99 hex floats)")
    for line in out:
        print(line)


if __name__ == "__main__":
    main()
