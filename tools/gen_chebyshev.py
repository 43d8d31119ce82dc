#!/usr/bin/python3
"""Chebyshev series of the special functions, computed with mpmath.

Each series c(0..n-1) is evaluated by dcsevl as
    c0/2 + sum_{k>=1} c_k T_k(t),   t in [-1, 1],
so c_k = (2/M) sum_j f(cos th_j) cos(k th_j) with th_j = pi (j + 1/2) / M, the
discrete cosine transform at M Chebyshev nodes (aliasing error ~ c_{2M-k}).
Every table is computed at two node counts and the script stops if they
disagree, then checks the number of terms that initds keeps at the tolerance
float(0.1 * 2^-53) against the expected count.

The function a series expands is written in terms of t through the argument
map of the routine that evaluates it.

Usage (from the repository root):
    /usr/bin/python3 tools/gen_chebyshev.py > src/functions/chebyshev_tables.cpp
"""

import struct
import sys

import mpmath as mp

mp.mp.dps = 50

HALF_PI = mp.pi / 2


def e1(x):
    """E1 on the real line: the exponential integral for x > 0 and the real
    value -Ei(-x) for x < 0."""
    x = mp.mpf(x)
    if x > 0:
        return mp.e1(x)
    return -mp.ei(-x)


def aux_f(x):
    # Si(x) = pi/2 - f(x) cos x - g(x) sin x
    return mp.ci(x) * mp.sin(x) - (mp.si(x) - HALF_PI) * mp.cos(x)


def aux_g(x):
    return -mp.ci(x) * mp.cos(x) - (mp.si(x) - HALF_PI) * mp.sin(x)


def alnr(t):
    # ln(1+x) = x (1 - x c(x/0.375)):  c = (x - ln(1+x)) / x^2
    x = mp.mpf("0.375") * t
    if x == 0:
        return mp.mpf(1) / 2
    return (x - mp.log1p(x)) / (x * x)


def si_series(t):
    # Si(x) = x (0.75 + c((x^2 - 8)/8)),  x^2 = 8 (t + 1)
    x = mp.sqrt(8 * (t + 1))
    if x == 0:
        return mp.mpf(1) - mp.mpf("0.75")
    return mp.si(x) / x - mp.mpf("0.75")


def erf_series(t):
    # erf(x) = x (1 + c(2x^2 - 1))
    x = mp.sqrt((t + 1) / 2)
    if x == 0:
        return 2 / mp.sqrt(mp.pi) - 1
    return mp.erf(x) / x - 1


def erc2(t):
    # erfc(y) = exp(-s)/y (0.5 + c((8/s - 5)/3)), s = y^2 in (1, 4]
    s = 8 / (3 * t + 5)
    y = mp.sqrt(s)
    return mp.erfc(y) * y * mp.exp(s) - mp.mpf("0.5")


def erfcc(t):
    # erfc(y) = exp(-s)/y (0.5 + c(8/s - 1)), s = y^2 > 4
    if t + 1 == 0:
        return 1 / mp.sqrt(mp.pi) - mp.mpf("0.5")
    s = 8 / (t + 1)
    y = mp.sqrt(s)
    return mp.erfc(y) * y * mp.exp(s) - mp.mpf("0.5")


def ae_tail(x):
    # E1(x) = exp(-x)/x (1 + c)
    return e1(x) * x * mp.exp(x) - 1


def ae10(t):
    if t == 1:
        return mp.mpf(0)
    return ae_tail(64 / (t - 1))            # t = 64/x + 1, x <= -32


def ae11(t):
    return ae_tail(64 / (3 * t - 5))        # t = (64/x + 5)/3, -32 < x <= -8


def ae12(t):
    return ae_tail(16 / (t - 3))            # t = 16/x + 3, -8 < x <= -4


def e11(t):
    x = (3 * t - 5) / 2                     # t = (2x + 5)/3, -4 < x <= -1
    return e1(x) + mp.log(-x)


def e12(t):
    # E1(x) = -ln|x| - 0.6875 + x + c(x), -1 < x <= 1
    x = mp.mpf(t)
    if x == 0:
        return -mp.euler + mp.mpf("0.6875")
    return e1(x) + mp.log(abs(x)) + mp.mpf("0.6875") - x


def ae13(t):
    return ae_tail(8 / (3 * t + 5))         # t = (8/x - 5)/3, 1 < x <= 4


def ae14(t):
    if t + 1 == 0:
        return mp.mpf(0)
    return ae_tail(8 / (t + 1))             # t = 8/x - 1, x > 4


def x_of_y1(t):
    # y = (1/x^2 - 0.04125)/0.02125, 4 <= x <= sqrt(50)
    return 1 / mp.sqrt(mp.mpf("0.02125") * t + mp.mpf("0.04125"))


def f1(t):
    x = x_of_y1(t)
    return x * aux_f(x) - 1


def g1(t):
    x = x_of_y1(t)
    return x * x * aux_g(x) - 1


def f2(t):
    # t = 100/x^2 - 1, x > sqrt(50)
    x = mp.sqrt(100 / (t + 1))
    return x * aux_f(x) - 1


def g2(t):
    # t = (10000/x^2 - 125)/75, sqrt(50) < x <= sqrt(200)
    x2 = 10000 / (75 * t + 125)
    return x2 * aux_g(mp.sqrt(x2)) - 1


def g3(t):
    # t = 400/x^2 - 1, x > sqrt(200)
    x2 = 400 / (t + 1)
    return x2 * aux_g(mp.sqrt(x2)) - 1


# name, length, expected initds count, function of t, what it serves
SERIES = [
    ("ALNRCS", 43, 23, alnr, "ln(1+x) = x (1 - x c(x/0.375)), |x| <= 0.375"),
    ("SICS", 18, 12, si_series, "Si(x) = x (0.75 + c((x*x - 8)/8)), |x| <= 4"),
    ("ERFCS", 21, 12, erf_series, "erf(x) = x (1 + c(2x*x - 1)), |x| <= 1"),
    ("ERC2CS", 49, 24, erc2, "erfc(y) = exp(-s)/y (0.5 + c((8/s - 5)/3)), s = y*y in (1, 4]"),
    ("ERFCCS", 59, 25, erfcc, "erfc(y) = exp(-s)/y (0.5 + c(8/s - 1)), s = y*y > 4"),
    ("AE10CS", 50, 17, ae10, "E1(x) = exp(-x)/x (1 + c(64/x + 1)), x <= -32"),
    ("AE11CS", 60, 30, ae11, "E1(x) = exp(-x)/x (1 + c((64/x + 5)/3)), -32 < x <= -8"),
    ("AE12CS", 41, 22, ae12, "E1(x) = exp(-x)/x (1 + c(16/x + 3)), -8 < x <= -4"),
    ("E11CS", 29, 18, e11, "E1(x) = -ln(-x) + c((2x + 5)/3), -4 < x <= -1"),
    ("E12CS", 25, 15, e12, "E1(x) = -ln|x| - 0.6875 + x + c(x), -1 < x <= 1"),
    ("AE13CS", 50, 25, ae13, "E1(x) = exp(-x)/x (1 + c((8/x - 5)/3)), 1 < x <= 4"),
    ("AE14CS", 64, 27, ae14, "E1(x) = exp(-x)/x (1 + c(8/x - 1)), x > 4"),
    ("F1CS", 43, 20, f1, "f(x) = (1 + c((1/x^2 - 0.04125)/0.02125))/x, 4 <= x <= sqrt(50)"),
    ("F2CS", 99, 31, f2, "f(x) = (1 + c(100/x^2 - 1))/x, x > sqrt(50)"),
    ("G1CS", 44, 22, g1, "g(x) = (1 + c((1/x^2 - 0.04125)/0.02125))/x^2, 4 <= x <= sqrt(50)"),
    ("G2CS", 44, 20, g2, "g(x) = (1 + c((10000/x^2 - 125)/75))/x^2, sqrt(50) < x <= sqrt(200)"),
    ("G3CS", 56, 19, g3, "g(x) = (1 + c(400/x^2 - 1))/x^2, x > sqrt(200)"),
]


def chebyshev(f, n, m):
    # cos(k th_j) = cos(pi k (2j + 1) / (2m)), read from one table
    table = [mp.cos(mp.pi * i / (2 * m)) for i in range(4 * m)]
    values = [f(table[2 * j + 1]) for j in range(m)]
    out = []
    for k in range(n):
        s = mp.fsum(values[j] * table[(k * (2 * j + 1)) % (4 * m)] for j in range(m))
        out.append(2 * s / m)
    return out


def to_float32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def initds_count(coefs, eta):
    s = 0.0
    i = len(coefs)
    for ii in range(1, len(coefs) + 1):
        i = len(coefs) + 1 - ii
        s += abs(to_float32(coefs[i - 1]))
        if s > eta:
            break
    return i


def main():
    eta = to_float32(0.1 * 2.0 ** -53)
    print("// Chebyshev series of the special functions (c0/2 + sum c_k T_k, the")
    print("// convention of dcsevl).  Generated, do not edit:")
    print("//     /usr/bin/python3 tools/gen_chebyshev.py > src/functions/chebyshev_tables.cpp")
    print("// Coefficients computed with mpmath at 50 digits by the discrete cosine")
    print("// transform at 512 Chebyshev nodes, checked against 768 nodes.")
    print('#include "functions/chebyshev_tables.h"')
    print()
    print("namespace zolm::cheb {")
    for name, length, expect, f, what in SERIES:
        a = chebyshev(f, length, 512)
        b = chebyshev(f, length, 768)
        worst = max(abs(x - y) for x, y in zip(a, b))
        if worst > mp.mpf("1e-40"):
            sys.exit("%s: node counts disagree by %s" % (name, mp.nstr(worst, 3)))
        if name == "ALNRCS":
            alnrcs = a
        used = initds_count(a, eta)
        if used != expect:
            sys.exit("%s: initds keeps %d terms, expected %d" % (name, used, expect))
        print()
        print("// %s" % what)
        print("const double k%s[%d] = {" % (name.capitalize(), length))
        for c in a:
            print("    %s," % mp.nstr(c, 40, min_fixed=1, max_fixed=0))
        print("};")
        sys.stderr.write("%-7s %3d coefficients, %2d used, last %s, node check %s\n"
                         % (name, length, used, mp.nstr(a[-1], 3), mp.nstr(worst, 2)))
    single = [to_float32(c) for c in alnrcs[:23]]
    used = initds_count(single, to_float32(0.1 * 2.0 ** -24))
    if used != 11:
        sys.exit("single ALNRCS: inits keeps %d terms, expected 11" % used)
    print()
    print("// The series of ln(1+x) rounded to single precision, first 23 terms.")
    print("const float kAlnrcsSingle[23] = {")
    for i in range(23):
        print("    %.9ef," % to_float32(alnrcs[i]))
    print("};")
    print()
    print("}  // namespace zolm::cheb")


if __name__ == "__main__":
    main()
