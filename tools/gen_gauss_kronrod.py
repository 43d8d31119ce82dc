#!/usr/bin/python3
"""Computes Gauss-Kronrod and Gauss-Legendre nodes and weights and writes the
C++ tables of the quadrature subsystem.

    /usr/bin/python3 tools/gen_gauss_kronrod.py            # writes both files
    /usr/bin/python3 tools/gen_gauss_kronrod.py --check    # prints the samples

Outputs (paths relative to the repository root):
  src/quadrature/gauss_kronrod_tables.cpp   the 15/21/31/41/51/61-point pairs
  src/quadrature/gauss_legendre_tables.cpp  the 2, 4, ..., 256-point rules

Method (60 significant digits, mpmath):
  * Gauss-Legendre abscissae: Newton's method on P_n (three-term recurrence)
    from the asymptotic first guesses; weights 2 / ((1 - x^2) P_n'(x)^2).
  * Kronrod extension of the n-point rule: the n + 1 new abscissae are the
    zeros of the Stieltjes polynomial E_{n+1} = P_{n+1} + sum c_j P_j, fixed by
    int P_n E_{n+1} P_k = 0 (k = 0..n); the triple-product integrals are
    computed exactly with a Gauss-Legendre rule of sufficient degree.  The
    zeros interlace with the Gauss abscissae, so each is bracketed.
  * Kronrod weights: the symmetric moment equations sum w_i P_k(x_i) =
    2 delta_k0 for even k = 0..2n (n + 1 equations, n + 1 weights).
Values are rounded to the nearest double (mpf -> float) and written with the
shortest representation that reads back to the same double.
"""
import os
import sys

import mpmath as mp

mp.mp.dps = 60

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COMMAND = "/usr/bin/python3 tools/gen_gauss_kronrod.py"


def legendre_all(nmax, x):
    """[P_0(x), ..., P_nmax(x)]."""
    p = [mp.mpf(1), x]
    for k in range(1, nmax):
        p.append(((2 * k + 1) * x * p[k] - k * p[k - 1]) / (k + 1))
    return p[: nmax + 1]


def legendre_and_derivative(n, x):
    p0, p1 = mp.mpf(1), x
    for k in range(1, n):
        p0, p1 = p1, ((2 * k + 1) * x * p1 - k * p0) / (k + 1)
    dp = n * (x * p1 - p0) / (x * x - 1)
    return p1, dp


_gauss_cache = {}


def gauss_legendre(n):
    """Positive abscissae in decreasing order (0 last when n is odd) and weights."""
    if n in _gauss_cache:
        return _gauss_cache[n]
    xs, ws = [], []
    for i in range(1, n // 2 + 1):
        x = mp.cos(mp.pi * (i - mp.mpf(1) / 4) / (n + mp.mpf(1) / 2))
        for _ in range(100):
            p, dp = legendre_and_derivative(n, x)
            dx = p / dp
            x -= dx
            if abs(dx) < mp.mpf(10) ** (-mp.mp.dps + 5):
                break
        p, dp = legendre_and_derivative(n, x)
        xs.append(x)
        ws.append(2 / ((1 - x * x) * dp * dp))
    if n % 2 == 1:
        x = mp.mpf(0)
        p, dp = legendre_and_derivative(n, x)
        xs.append(x)
        ws.append(2 / (dp * dp))
    _gauss_cache[n] = (xs, ws)
    return xs, ws


def full_rule(n):
    xs, ws = gauss_legendre(n)
    nodes, weights = [], []
    for x, w in zip(xs, ws):
        if x == 0:
            nodes.append(x)
            weights.append(w)
        else:
            nodes += [x, -x]
            weights += [w, w]
    return nodes, weights


def kronrod(n):
    """The 2n+1-point Kronrod extension of the n-point Gauss rule.

    Returns (xgk, wgk, wg): xgk the n + 1 non-negative abscissae in decreasing
    order (0 last), wgk their Kronrod weights, wg the Gauss weights of
    xgk[1], xgk[3], ... (with the centre weight last when n is odd)."""
    # Stieltjes polynomial coefficients: E = P_{n+1} + sum_j c_j P_j,
    # j = n-1, n-3, ... >= 0; conditions for odd k <= n (the even ones hold
    # by parity).
    js = list(range(n - 1, -1, -2))
    ks = [k for k in range(0, n + 1) if k % 2 == 1]
    assert len(js) == len(ks)
    m = (3 * n + 3) // 2 + 2  # degree 2m-1 >= 3n+1
    qx, qw = full_rule(m)
    tables = [legendre_all(n + 1, x) for x in qx]

    def tri(a, b, c):
        return mp.fsum(w * t[a] * t[b] * t[c] for w, t in zip(qw, tables))

    mat = mp.matrix(len(ks), len(js))
    rhs = mp.matrix(len(ks), 1)
    for r, k in enumerate(ks):
        rhs[r] = -tri(n, n + 1, k)
        for c, j in enumerate(js):
            mat[r, c] = tri(n, j, k)
    coef = mp.lu_solve(mat, rhs) if js else []

    def stieltjes(x):
        p = legendre_all(n + 1, x)
        return p[n + 1] + mp.fsum(coef[c] * p[j] for c, j in enumerate(js))

    gx, gw = gauss_legendre(n)
    gpos = [x for x in gx if x > 0]  # decreasing
    # Kronrod-only abscissae: one in (g_1, 1), one between neighbouring
    # positive Gauss abscissae, and (n even) the centre 0 or (n odd) one in
    # (0, smallest positive Gauss abscissa).
    brackets = [(gpos[0], mp.mpf(1))]
    for i in range(len(gpos) - 1):
        brackets.append((gpos[i + 1], gpos[i]))
    kpos = []
    for lo, hi in brackets:
        kpos.append(mp.findroot(stieltjes, (lo, hi), solver="anderson"))
    if n % 2 == 1:
        kpos.append(mp.findroot(stieltjes, (mp.mpf(0), gpos[-1]), solver="anderson"))
    # merge: Kronrod-only at odd positions (1, 3, ...), Gauss at even ones
    xgk = []
    gall = list(gx)  # Gauss, decreasing, 0 last when n odd
    for i in range(n + 1):
        if i % 2 == 0:
            xgk.append(kpos[i // 2] if i // 2 < len(kpos) else mp.mpf(0))
        else:
            xgk.append(gall[i // 2])
    if n % 2 == 0:
        assert len(kpos) == n // 2 and xgk[-1] == 0
    else:
        assert gall[-1] == 0 and xgk[-1] == 0
    for i in range(n):
        assert xgk[i] > xgk[i + 1]
    # Kronrod weights from the even moments.
    size = n + 1
    mat = mp.matrix(size, size)
    rhs = mp.matrix(size, 1)
    rhs[0] = 2
    for r in range(size):
        k = 2 * r
        for c, x in enumerate(xgk):
            pk = legendre_all(k, x)[k] if k > 0 else mp.mpf(1)
            mat[r, c] = pk if x == 0 else 2 * pk
    wgk = list(mp.lu_solve(mat, rhs))
    wg = list(gw)
    return xgk, wgk, wg


def verify_kronrod(n, xgk, wgk):
    """Exactness for x^d, d <= 3n+1 (n even) or 3n+2 (n odd)."""
    deg = 3 * n + 1 if n % 2 == 0 else 3 * n + 2
    worst = mp.mpf(0)
    for d in range(0, deg + 1, 2):
        s = mp.fsum((w if x == 0 else 2 * w) * x ** d for x, w in zip(xgk, wgk))
        worst = max(worst, abs(s - mp.mpf(2) / (d + 1)))
    assert worst < mp.mpf(10) ** -40, (n, worst)
    return worst


def dbl(x):
    v = float(x)
    s = repr(v)
    if "e" not in s and "." not in s:
        s += ".0"
    return s


def write_array(out, name, values, per_line=3):
    out.append("const double %s[%d] = {" % (name, len(values)))
    for i in range(0, len(values), per_line):
        out.append("    " + ", ".join(dbl(v) for v in values[i : i + per_line]) + ",")
    out.append("};")


def gen_kronrod_file():
    out = [
        "// Generated by tools/gen_gauss_kronrod.py; do not edit.  Command:",
        "//   " + COMMAND,
        "// Gauss-Kronrod pairs on [-1, 1]: the Kronrod extensions of the 7-, 10-, 15-,",
        "// 20-, 25- and 30-point Gauss-Legendre rules, computed with mpmath at 60",
        "// digits and rounded to the nearest double.  xgk: Kronrod abscissae, positive",
        "// half in decreasing order, 0 last; wgk: their weights; wg: weights of the",
        "// Gauss abscissae xgk[1], xgk[3], ... (centre last for an odd Gauss rule).",
        "// kWg15i: the 7-point Gauss weights spread over the eight positions of the",
        "// 15-point rule, 0 at the Kronrod-only ones (the infinite-range rule).",
        '#include "quadrature/gauss_kronrod.h"',
        "",
        "namespace zolm::quad {",
        "namespace {",
        "",
    ]
    entries = []
    wg15i = None
    for n in (7, 10, 15, 20, 25, 30):
        xgk, wgk, wg = kronrod(n)
        verify_kronrod(n, xgk, wgk)
        pts = 2 * n + 1
        write_array(out, "kXgk%d" % pts, xgk)
        write_array(out, "kWgk%d" % pts, wgk)
        write_array(out, "kWg%d" % pts, wg)
        out.append("")
        entries.append("    {%d, %d, kXgk%d, kWgk%d, kWg%d}," % (n, n + 1, pts, pts, pts))
        if n == 7:
            wg15i = [mp.mpf(0) if i % 2 == 0 else wg[i // 2] for i in range(8)]
    out.append("const GkTable kTables[6] = {")
    out += entries
    out.append("};")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    write_array(out, "kWg15i", wg15i)
    out += [
        "",
        "const GkTable& gk_table(int key) {",
        "  if (key < 1) key = 1;",
        "  if (key > 6) key = 6;",
        "  return kTables[key - 1];",
        "}",
        "",
        "}  // namespace zolm::quad",
        "",
    ]
    return "\n".join(out)


def gen_legendre_file():
    nodes, weights = [], []
    for k in range(1, 9):
        n = 2 ** k
        xs, ws = gauss_legendre(n)
        nodes += xs
        weights += ws
    assert len(nodes) == 255
    out = [
        "// Generated by tools/gen_gauss_kronrod.py; do not edit.  Command:",
        "//   " + COMMAND,
        "// Gauss-Legendre rules of n = 2, 4, ..., 256 points on [-1, 1], computed with",
        "// mpmath at 60 digits and rounded to the nearest double.  Entries n/2 .. n-1",
        "// (counted from 1) hold the n/2 positive abscissae of the n-point rule in",
        "// decreasing order and their weights.",
        '#include "quadrature/gauss_legendre.h"',
        "",
        "namespace zolm::quad {",
        "",
    ]
    write_array(out, "kGlNode", nodes)
    out.append("")
    write_array(out, "kGlWght", weights)
    out += ["", "}  // namespace zolm::quad", ""]
    return "\n".join(out)


def main():
    if "--check" in sys.argv:
        for n in (10, 30):
            xgk, wgk, wg = kronrod(n)
            print(n, dbl(xgk[0]), dbl(wgk[0]), dbl(wgk[-1]), dbl(wg[0]))
        return
    with open(os.path.join(ROOT, "src/quadrature/gauss_kronrod_tables.cpp"), "w") as f:
        f.write(gen_kronrod_file())
    with open(os.path.join(ROOT, "src/quadrature/gauss_legendre_tables.cpp"), "w") as f:
        f.write(gen_legendre_file())


if __name__ == "__main__":
    main()
