#!/usr/bin/python3
"""Writes the coefficient tables of the three embedded Runge-Kutta pairs of the
pair suite as a C++ header: Bogacki-Shampine 3(2) and 5(4) (first same as
last) and Prince-Dormand 8(7) (13 stages), from the exact rationals of two
coefficient files.

Usage (from the repository root; the data folder defaults to ../shared/data):
    /usr/bin/python3 tools/diffeq_mrk_table.py [DATA_DIR] > src/diffeq/pairs/mrk_table.h

Each double is the correctly rounded value of its rational (Fraction -> float
rounds to nearest), written with 17 significant digits so it reads back to the
same bits.  Before writing, the script checks in 40-digit arithmetic (mpmath)
the order conditions of both formulas of each pair (exactly satisfied by the
Bogacki-Shampine rationals, to 1e-16 by the published Prince-Dormand ones),
that the row sums are the nodes, and that the stage-pointer table never
overwrites a stage vector that a later stage or a weight still reads.
Only the stages of a step are written: the interpolation stages and the early
error estimate of the 5(4) pair serve paths this library does not build.
"""
import os
import sys
from fractions import Fraction

import mpmath

from diffeq_rk_common import fmt, gamma, read_values, trees

mpmath.mp.dps = 40

# name, file, section (None: whole file), stages, stage-pointer table, orders
# of the higher and the lower formula, tolerance of the order conditions.
PAIRS = [
    ('Bogacki-Shampine 3(2)', 'rk-bogacki-shampine.txt', 'BS32', 4,
     [0, 1, 2, 3], 3, 2, 1e-35),
    ('Bogacki-Shampine 5(4)', 'rk-bogacki-shampine.txt', 'BS54', 8,
     [0, 1, 2, 3, 4, 5, 6, 7], 5, 4, 1e-35),
    ('Prince-Dormand 8(7) (RK8(7)13M)', 'rk-prince-dormand87.txt', None, 13,
     [0, 1, 2, 1, 3, 2, 4, 5, 6, 7, 8, 9, 1], 8, 7, 2e-16),
]


def pair_table(vals, s):
    c = [vals[('c', i)] for i in range(1, s + 1)]
    a = [[vals.get(('a', i, j), Fraction(0)) for j in range(1, s + 1)] for i in range(1, s + 1)]
    b = [vals[('b', i)] for i in range(1, s + 1)]
    bh = [vals[('bhat', i)] for i in range(1, s + 1)]
    return c, a, b, bh


def check(name, c, a, b, bh, ptr, p, q, tol):
    s = len(c)
    am = [[mpmath.mpf(x.numerator) / x.denominator for x in row] for row in a]
    cache = {}

    def phi(t):
        if t not in cache:
            v = [mpmath.mpf(1)] * s
            for u in t:
                pu = phi(u)
                v = [v[i] * mpmath.fsum(am[i][j] * pu[j] for j in range(s)) for i in range(s)]
            cache[t] = v
        return cache[t]

    for i in range(s):
        assert all(a[i][j] == 0 for j in range(i, s)), (name, 'not explicit')
        assert abs(mpmath.fsum(am[i]) - (mpmath.mpf(c[i].numerator) / c[i].denominator)) < tol, \
            (name, 'row sum', i + 1)
    for w, order in ((b, p), (bh, q)):
        wm = [mpmath.mpf(x.numerator) / x.denominator for x in w]
        for n in range(1, order + 1):
            for t in trees(n):
                err = abs(gamma(t) * mpmath.fsum(wm[i] * phi(t)[i] for i in range(s)) - 1)
                assert err < tol, (name, order, t, err)
    # the lower formula must fail an order condition of the higher order
    bhm = [mpmath.mpf(x.numerator) / x.denominator for x in bh]
    assert any(abs(gamma(t) * mpmath.fsum(bhm[i] * phi(t)[i] for i in range(s)) - 1) > 1e-6
               for t in trees(q + 1)), (name, 'lower formula of higher order')
    # Stage j is written into block ptr[j]; stage 1 is Y' (block 0).  A block
    # may be overwritten (stage j reads its inputs before it is stored) only
    # when no later stage and no weight reads the stage it held.
    assert ptr[0] == 0
    holder = {}
    for j in range(s):
        blk = ptr[j]
        if blk in holder:
            old = holder[blk]
            assert all(a[i][old] == 0 for i in range(j + 1, s)), (name, 'stage', old + 1, 'overwritten')
            assert b[old] == 0 and bh[old] == 0, (name, 'weight of stage', old + 1, 'overwritten')
        holder[blk] = j


def emit_array(name, ctype, entries):
    print('inline constexpr %s %s[%d] = {' % (ctype, name, len(entries)))
    for k, (label, v) in enumerate(entries, 1):
        print('    %-24s  // %3d  %-9s = %s' % (fmt(v) + ',', k, label, v))
    print('};')


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else '../shared/data'
    tables = []
    for name, fname, section, s, ptr, p, q, tol in PAIRS:
        vals = read_values(os.path.join(data, fname), section)
        c, a, b, bh = pair_table(vals, s)
        check(name, c, a, b, bh, ptr, p, q, tol)
        tables.append((name, fname, s, ptr, c, a, b, bh, p, q))

    print('// Coefficients of the three embedded Runge-Kutta pairs of the pair suite, for')
    print('// METHOD 1, 2, 3: nodes c(i), stage coefficients a(i,j) packed row by row')
    print('// (a(i,j), j < i, at (i-1)(i-2)/2 + j - 1), higher-order weights b(i),')
    print('// lower-order weights bhat(i), and the stage-pointer table (the stage block')
    print('// that holds stage i; block 0 is Y\').')
    print('// Generated by: /usr/bin/python3 tools/diffeq_mrk_table.py ../shared/data')
    print('//   > src/diffeq/pairs/mrk_table.h   (order conditions, row sums and the stage')
    print('//   sharing checked in 40-digit arithmetic)')
    print('#pragma once')
    print()
    print('namespace zolm::mrk {')
    for m, (name, fname, s, ptr, c, a, b, bh, p, q) in enumerate(tables, 1):
        print()
        print('// METHOD %d: %s, %d stages, orders %d and %d (from %s).' % (m, name, s, p, q, fname))
        emit_array('kMrkC%d' % m, 'double', [('c(%d)' % i, c[i - 1]) for i in range(1, s + 1)])
        emit_array('kMrkA%d' % m, 'double',
                   [('a(%d,%d)' % (i, j), a[i - 1][j - 1]) for i in range(2, s + 1) for j in range(1, i)])
        emit_array('kMrkB%d' % m, 'double', [('b(%d)' % i, b[i - 1]) for i in range(1, s + 1)])
        emit_array('kMrkBhat%d' % m, 'double', [('bhat(%d)' % i, bh[i - 1]) for i in range(1, s + 1)])
        print('inline constexpr int kMrkPtr%d[%d] = {%s};' % (m, s, ', '.join(str(x) for x in ptr)))
    print()
    print('}  // namespace zolm::mrk')


if __name__ == '__main__':
    main()
