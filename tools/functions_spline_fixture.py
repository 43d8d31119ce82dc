#!/usr/bin/python3
"""Reference values of a not-a-knot cubic spline, computed independently.

The spline is found from its second derivatives at the knots (the moment
form, not the slope form the library uses): the interior continuity
equations plus continuity of the third derivative across the second and the
last-but-one knot, solved as a dense system in 60-digit arithmetic with
mpmath.  The data are doubles taken exactly; the values, first and second
derivatives at the evaluation points are rounded once to double.

Run:  /usr/bin/python3 tools/functions_spline_fixture.py > tests/data/functions_spline_notaknot.txt
"""
import math

import mpmath as mp

mp.mp.dps = 60


def lcg(seed):
    """Deterministic pseudo-random numbers in [0, 1)."""
    state = seed
    while True:
        state = (state * 6364136223846793005 + 1442695040888963407) % 2**64
        yield (state >> 11) / float(2**53)


def data_set():
    rnd = lcg(12345)
    n = 41
    xs = [float(i + 0.45 * math.sin(1.7 * i) + 0.1 * next(rnd)) for i in range(n)]
    fs = [float(3.0 + math.sin(0.8 * x) + 0.5 * math.cos(2.3 * x) + 0.05 * (next(rnd) - 0.5))
          for x in xs]
    # Present the data out of order: a fixed shuffle.
    order = list(range(n))
    for i in range(n - 1, 0, -1):
        j = int(next(rnd) * (i + 1))
        order[i], order[j] = order[j], order[i]
    return [xs[k] for k in order], [fs[k] for k in order]


def moments(x, y):
    n = len(x)
    h = [x[i + 1] - x[i] for i in range(n - 1)]
    d = [(y[i + 1] - y[i]) / h[i] for i in range(n - 1)]
    a = mp.zeros(n, n)
    b = mp.zeros(n, 1)
    # Not-a-knot on the left: (M1 - M0)/h0 = (M2 - M1)/h1.
    a[0, 0] = h[1]
    a[0, 1] = -(h[0] + h[1])
    a[0, 2] = h[0]
    for i in range(1, n - 1):
        a[i, i - 1] = h[i - 1]
        a[i, i] = 2 * (h[i - 1] + h[i])
        a[i, i + 1] = h[i]
        b[i] = 6 * (d[i] - d[i - 1])
    a[n - 1, n - 3] = h[n - 2]
    a[n - 1, n - 2] = -(h[n - 3] + h[n - 2])
    a[n - 1, n - 1] = h[n - 3]
    return mp.lu_solve(a, b)


def evaluate(x, y, m, t):
    n = len(x)
    i = 0
    while i < n - 2 and t >= x[i + 1]:
        i += 1
    h = x[i + 1] - x[i]
    a = x[i + 1] - t
    b = t - x[i]
    v = (m[i] * a**3 + m[i + 1] * b**3) / (6 * h) + (y[i] / h - m[i] * h / 6) * a \
        + (y[i + 1] / h - m[i + 1] * h / 6) * b
    d1 = (-m[i] * a**2 + m[i + 1] * b**2) / (2 * h) + (y[i + 1] - y[i]) / h \
        - (m[i + 1] - m[i]) * h / 6
    d2 = (m[i] * a + m[i + 1] * b) / h
    return v, d1, d2


def main():
    xd, fd = data_set()
    pairs = sorted(zip(xd, fd))
    x = [mp.mpf(p[0]) for p in pairs]
    y = [mp.mpf(p[1]) for p in pairs]
    m = moments(x, y)
    rnd = lcg(777)
    lo, hi = min(xd) - 1.5, max(xd) + 1.5
    points = [float(lo + (hi - lo) * next(rnd)) for _ in range(300)] + list(xd)
    print("# Not-a-knot cubic spline: data (d x f, in the order given) and values,")
    print("# first and second derivatives at points (e x v d1 d2).")
    print("# Made by: /usr/bin/python3 tools/functions_spline_fixture.py"
          " > tests/data/functions_spline_notaknot.txt")
    for a, b in zip(xd, fd):
        print("d %r %r" % (a, b))
    for t in points:
        v, d1, d2 = evaluate(x, y, m, mp.mpf(t))
        print("e %r %r %r %r" % (t, float(v), float(d1), float(d2)))


if __name__ == "__main__":
    main()
