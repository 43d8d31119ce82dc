#!/usr/bin/python3
"""Reference values of the special functions, computed with mpmath at 40
digits from the exact binary value of every argument.

Each line: NAME  re(arg)  im(arg)  re(value)  im(value)
Arguments are written as hexadecimal floats (exact); values in decimal with
30 significant digits, or inf / -inf.  Names: DCBRT ZCBRT ZARG DEXPRL CEXPRL
ZLOG10 DLNREL CLNREL DSI DEI DERF DERFC.  The arguments of CEXPRL and CLNREL
are single-precision numbers.  On the negative real axis, the sign of a zero
imaginary part chooses the side of the branch cut (argument +pi or -pi).

Usage (from the repository root):
    /usr/bin/python3 tools/gen_functions_reference.py > tests/data/functions_reference.txt
"""

import math
import random
import struct

import mpmath as mp

mp.mp.dps = 40
rng = random.Random(20270101)


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def num(v):
    v = mp.mpf(v)
    if mp.isinf(v):
        return "inf" if v > 0 else "-inf"
    return mp.nstr(v, 30, min_fixed=1, max_fixed=0)


def hexf(x):
    return float(x).hex()


def arg_of(re, im):
    """Argument with the sign of a zero imaginary part choosing the side of
    the cut, as atan2 does; 0 for 0.  re may be an mpf, im is a float."""
    if re == 0 and im == 0:
        return mp.mpf(0)
    if im == 0 and re < 0:
        return mp.pi if math.copysign(1.0, im) > 0 else -mp.pi
    return mp.atan2(mp.mpf(im), mp.mpf(re))


def log_uniform(lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


lines = []


def emit(name, re, im, vre, vim=0):
    lines.append("%s %s %s %s %s" % (name, hexf(re), hexf(im), num(vre), num(vim)))


def neighbours(x):
    return [math.nextafter(x, -math.inf), x, math.nextafter(x, math.inf)]


# ---- real functions ----
def e1_real(x):
    x = mp.mpf(x)
    return mp.e1(x) if x > 0 else -mp.ei(-x)


def real_cases(name, xs, f):
    for x in xs:
        emit(name, x, 0.0, f(mp.mpf(x)))


# DCBRT
xs = [2.0 ** -1074, 2.0 ** -1022, 1.7976931348623157e308, -8.0, 27.0, 0.125, -1.0, 1.0]
xs += [2.0 ** k for k in range(-1074, 1024, 37)]
xs += [s * log_uniform(1e-300, 1e300) for s in (1, -1) for _ in range(150)]
xs += [rng.uniform(0.5, 1.0) for _ in range(40)]
real_cases("DCBRT", xs, lambda x: mp.sign(x) * mp.cbrt(abs(x)))

# DEXPRL: the series on |x| <= 0.5, the formula beyond, the split near overflow
xs = neighbours(0.5) + neighbours(-0.5) + [0.5000001, 2.0 ** -52, -(2.0 ** -52), 1e-10, -1e-10]
xs += [rng.uniform(-0.5, 0.5) for _ in range(120)]
xs += [rng.uniform(-40, 40) for _ in range(100)]
xs += [rng.uniform(-745, -40) for _ in range(20)]
xs += [rng.uniform(600, 716.3) for _ in range(40)]
xs += neighbours(709.782712893384) + [710.0, 713.5, 716.0, 716.35]
real_cases("DEXPRL", xs, lambda x: mp.expm1(x) / x)

# DLNREL: the series on |x| <= 0.375, the logarithm beyond
xs = neighbours(0.375) + neighbours(-0.375) + [1e-300, -1e-300, 1e-20, -0.9, -0.999, 1e300]
xs += [rng.uniform(-0.375, 0.375) for _ in range(150)]
xs += [rng.uniform(-0.99, -0.375) for _ in range(60)]
xs += [log_uniform(0.375, 1e300) for _ in range(80)]
xs += [s * log_uniform(1e-300, 1e-3) for s in (1, -1) for _ in range(20)]
real_cases("DLNREL", xs, mp.log1p)

# DSI: series on |x| <= 4, f and g beyond, switches at sqrt(50), sqrt(200) and
# the large bound
s50, s200 = 7.0710678118654755, 14.142135623730951
xs = neighbours(4.0) + neighbours(s50) + neighbours(s200) + neighbours(94906265.62425156)
xs += [1e-9, 1.5e-8, 1e-300, 1e15, 1e100, 1e300]
xs += [rng.uniform(0, 4) for _ in range(100)]
xs += [rng.uniform(4, 200) for _ in range(120)]
xs += [log_uniform(200, 1e12) for _ in range(50)]
xs += [-x for x in xs[:60]]
real_cases("DSI", xs, mp.si)

# DEI(x) = -E1(-x): every interval of E1 and the split near overflow
xs = []
for b in (-32.0, -8.0, -4.0, -1.0, 1.0, 4.0, 8.0, 32.0):
    xs += neighbours(b)
xs += [rng.uniform(-1, 1) for _ in range(60)]
xs += [rng.uniform(1, 4) for _ in range(40)] + [rng.uniform(-4, -1) for _ in range(40)]
xs += [rng.uniform(4, 32) for _ in range(60)] + [rng.uniform(-32, -4) for _ in range(60)]
xs += [rng.uniform(32, 716) for _ in range(80)] + [rng.uniform(-700, -32) for _ in range(60)]
xs += [709.0, 709.78, 710.0, 712.0, 715.0, 716.0, -701.0, 1e-300, -1e-300, 1e-10, -1e-10]
root = 0.37250741078136663  # the zero of Ei
xs += neighbours(root) + [root + d for d in (-1e-3, -1e-6, 1e-9, 1e-4, 2e-2)]
real_cases("DEI", xs, lambda x: -e1_real(-x))

# DERF, DERFC
xbig = 6.0136873569177505
xs = neighbours(1.0) + neighbours(-1.0) + neighbours(xbig) + [1.49e-8, 1.5e-8, 1e-300, 2.0 ** -1074]
xs += [rng.uniform(-1, 1) for _ in range(100)] + [rng.uniform(-7, 7) for _ in range(150)]
xs += [-x for x in xs[:20]]
real_cases("DERF", xs, mp.erf)
xs = neighbours(1.0) + neighbours(-1.0) + neighbours(2.0) + [-6.0, 1e-9, 26.5, 20.0]
xs += [rng.uniform(-6, 6) for _ in range(100)] + [rng.uniform(2, 26.5) for _ in range(60)]
real_cases("DERFC", xs, mp.erfc)


# ---- complex functions ----
def quadrant_points(count, lo, hi, single=False):
    pts = []
    for _ in range(count):
        r = log_uniform(lo, hi)
        t = rng.uniform(-math.pi, math.pi)
        re, im = r * math.cos(t), r * math.sin(t)
        if single:
            re, im = f32(re), f32(im)
        pts.append((re, im))
    return pts


def axes(values):
    pts = []
    for v in values:
        pts += [(v, 0.0), (-v, 0.0), (0.0, v), (0.0, -v), (-v, -0.0)]
    return pts


# ZARG
pts = quadrant_points(80, 1e-300, 1e300) + axes([1.0, 3.5, 1e-300]) + [(0.0, 0.0), (-0.0, -0.0)]
pts += [(1e308, 1e-308), (-1e-308, 1e308), (-2.0, 1e-300), (-2.0, -1e-300)]
for re, im in pts:
    emit("ZARG", re, im, arg_of(re, im))

# ZCBRT
pts = quadrant_points(150, 1e-300, 1e300) + axes([8.0, 2.0, 1e-200, 1e200])
pts += [(1.5e308, 1.5e308), (-1.7e308, 1e308), (0.0, 0.0), (2.0 ** -1074, 0.0)]
for re, im in pts:
    r = mp.sqrt(mp.mpf(re) ** 2 + mp.mpf(im) ** 2)
    w = mp.cbrt(r) * mp.expj(arg_of(re, im) / 3)
    emit("ZCBRT", re, im, w.real, w.imag)

# ZLOG10
pts = quadrant_points(150, 1e-300, 1e300) + axes([1.0, 10.0, 1e-300, 1e300])
pts += [(1e308, 1e308), (1e-310, 1e-310), (1.0, 1e-10), (-1.0, 1e-10), (0.6, 0.8), (0.999, 0.01)]
pts += [(math.cos(t), math.sin(t)) for t in (0.1, 1.0, 2.0, 3.0, -1.0, -2.5)]
pts += [(rng.uniform(0.9, 1.1), rng.uniform(-0.3, 0.3)) for _ in range(40)]
for re, im in pts:
    r = mp.sqrt(mp.mpf(re) ** 2 + mp.mpf(im) ** 2)
    emit("ZLOG10", re, im, mp.log10(r), arg_of(re, im) / mp.log(10))

# CEXPRL (single): the series for |z| <= 0.5, the formula beyond, the split
# beyond e^88.7
pts = quadrant_points(120, 1e-3, 0.5, single=True) + quadrant_points(150, 0.5, 80, single=True)
pts += [(f32(rng.uniform(88.8, 93.0)), f32(rng.uniform(-50, 50))) for _ in range(30)]
pts += [(f32(0.5), 0.0), (f32(0.4), f32(0.3)), (f32(1e-8), 0.0), (0.0, f32(3.0)), (f32(-20.0), f32(-1.0))]
for re, im in pts:
    z = mp.mpc(re, im)
    w = mp.expm1(z) / z
    emit("CEXPRL", re, im, w.real, w.imag)

# CLNREL (single): the series for |z| <= 0.375, the logarithm beyond, the cut
pts = quadrant_points(150, 1e-6, 0.375, single=True) + quadrant_points(150, 0.375, 1e30, single=True)
pts += [(f32(-2.0), 0.0), (f32(-2.0), -0.0), (f32(-5.0), f32(1e-3)), (f32(0.375), 0.0), (0.0, f32(0.375))]
for re, im in pts:
    a, b = mp.mpf(1) + mp.mpf(re), mp.mpf(im)
    if a == 0 and b == 0:
        continue
    re_part = mp.log1p(2 * mp.mpf(re) + mp.mpf(re) ** 2 + b * b) / 2
    emit("CLNREL", re, im, re_part, arg_of(a, im))

print("# Reference values of the special functions (mpmath, 40 digits). Generated:")
print("#     /usr/bin/python3 tools/gen_functions_reference.py > tests/data/functions_reference.txt")
print("# NAME re(arg) im(arg) re(value) im(value)")
for line in lines:
    print(line)
