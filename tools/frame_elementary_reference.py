#!/usr/bin/python3
"""Reference values of exp and log (mpmath) for the unit test of the
library's own elementary functions, and the helpers that
tools/frame_elementary_accuracy.py shares.

Each fixture line: function, arguments a and b (b = 0 for one-argument
functions), the correctly rounded result, and
the rest (true value minus that result, rounded to a double; 0 when the
result is infinite or the value exact), all as C99 hex floats.  Functions:
exp, log (double), expf, logf (float arguments, the result rounded to float,
no rest), hypot a b (double) and hypotf a b (float, no rest).  The arguments: the
special values and the ends of the ranges (overflow and underflow
thresholds, subnormal results and arguments), families known to be hard to
round (e^x for tiny x, ln x near 1, arguments next to multiples of ln 2 and
next to powers of 2), random arguments over the whole range, and the
arguments nearest to a rounding midpoint found among a random sample.

Command: /usr/bin/python3 tools/frame_elementary_reference.py > tests/data/frame_exp_log.txt
"""
import math
import random
import struct

import mpmath

mpmath.mp.prec = 200
TWO = mpmath.mpf(2)


def d2b(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def b2d(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def truth(fn, x):
    """The value of exp or log at the double x (mpf), or a float for the
    special values."""
    if fn == "exp":
        if math.isnan(x):
            return math.nan
        if x == math.inf:
            return math.inf
        if x == -math.inf:
            return 0.0
        return mpmath.exp(mpmath.mpf(x))
    if math.isnan(x) or x < 0:
        return math.nan
    if x == 0:
        return -math.inf
    if x == math.inf:
        return math.inf
    return mpmath.log(mpmath.mpf(x))


def ulp_of(v):
    """The spacing of doubles at |v| (v mpf, finite)."""
    a = abs(v)
    if a < mpmath.ldexp(1, -1022):
        return mpmath.ldexp(1, -1074)
    _, e = mpmath.frexp(a)  # a = m 2^e, 1/2 <= m < 1
    return mpmath.ldexp(1, int(e) - 53)


def rounded(v):
    """v (mpf or float) correctly rounded to a double."""
    if not isinstance(v, mpmath.mpf):
        return float(v)
    if v == 0:
        return 0.0
    u = ulp_of(v)
    n = mpmath.nint(v / u)  # ties to even
    r = n * u
    if abs(r) >= mpmath.ldexp(1, 1024):
        return math.inf if v > 0 else -math.inf
    return float(r)  # exact


def midpoint_distance(v):
    """Distance of v from the nearest rounding midpoint, in ulps (0 .. 0.5)."""
    if not isinstance(v, mpmath.mpf) or v == 0:
        return mpmath.mpf(0.5)
    t = v / ulp_of(v)
    f = t - mpmath.floor(t)
    return abs(f - mpmath.mpf(0.5))


def ulp_error(v, y):
    """|y - v| in units of the last place of v; 0 or inf for special values."""
    if not isinstance(v, mpmath.mpf):
        if math.isnan(v):
            return 0.0 if math.isnan(y) else math.inf
        return 0.0 if v == y else math.inf
    if math.isinf(y):
        # overflowed: fine only when v rounds to infinity
        return 0.0 if rounded(v) == y else math.inf
    return float(abs(mpmath.mpf(y) - v) / ulp_of(v))


def random_exp_args(rng, n):
    """exp over its whole range: uniform on [-746, 710], log-uniform in |x|
    down to 2^-60, and the subnormal results."""
    out = []
    for i in range(n):
        k = i % 4
        if k == 0:
            out.append(rng.uniform(-746.0, 710.0))
        elif k == 1:
            out.append(math.copysign(2.0 ** rng.uniform(-60, 9.54), rng.random() - 0.5))
        elif k == 2:
            out.append(rng.uniform(-20.0, 20.0))
        else:
            out.append(rng.uniform(-745.2, -708.0))
    return out


def random_log_args(rng, n):
    """log over its whole range: random bit patterns of positive finite
    doubles (subnormals included), uniform on [1/2, 2], and near 1."""
    out = []
    for i in range(n):
        k = i % 3
        if k == 0:
            out.append(b2d(rng.randrange(1, 0x7FF0000000000000)))
        elif k == 1:
            out.append(rng.uniform(0.5, 2.0))
        else:
            out.append(1.0 + math.copysign(2.0 ** rng.uniform(-53, -1), rng.random() - 0.5))
    return out


def special_args(fn):
    tiny = 2.0 ** -1074
    big = 1.7976931348623157e308
    if fn == "exp":
        xs = [0.0, -0.0, 1.0, -1.0, math.inf, -math.inf, math.nan, tiny, -tiny, big, -big,
              709.782712893384, 709.7827128933840, 709.78271289338397, 709.78271289338408,
              709.79, 710.0, -708.3964185322641, -708.39641853226408, -708.4, -745.1332191019411,
              -745.13321910194122, -745.1332191019412, -745.2, -746.0, -750.0, 1e-300, -1e-300]
        for k in range(1, 70):
            for s in (1.0, -1.0):
                xs.append(s * 2.0 ** -k)
                xs.append(s * math.nextafter(2.0 ** -k, 0.0))
                xs.append(s * math.nextafter(2.0 ** -k, 1.0))
        ln2 = mpmath.log(2)
        for n in list(range(-1075, 1025, 37)) + [-1074, -1023, -1022, -1021, 1023, 1024]:
            c = float(n * ln2)
            xs += [c, math.nextafter(c, -math.inf), math.nextafter(c, math.inf)]
        return xs
    xs = [0.0, -0.0, 1.0, -1.0, math.inf, -math.inf, math.nan, tiny, 2 * tiny, 3 * tiny,
          2.0 ** -1022, math.nextafter(2.0 ** -1022, 0.0), big, 2.0, 0.5, 10.0, 3.0, math.e]
    for k in range(-1074, 1024, 7):
        p = 2.0 ** k
        xs += [p, math.nextafter(p, 0.0), math.nextafter(p, math.inf)]
    for k in range(1, 54):
        xs += [1.0 + 2.0 ** -k, 1.0 - 2.0 ** -k if k < 54 else 1.0]
    x = 1.0
    for _ in range(40):
        x = math.nextafter(x, math.inf)
        xs.append(x)
    x = 1.0
    for _ in range(40):
        x = math.nextafter(x, 0.0)
        xs.append(x)
    for j in range(256):  # the table's interval ends
        m = 1.0 + j / 256.0
        xs += [m, math.nextafter(m, 0.0), 2.0 * m, m / 3.0]
    # the ends of the range near 1 summed with a two-sum, 7/8 and 73/64 (the
    # ends and 73/64's predecessor are among the interval ends above)
    xs += [math.nextafter(0.875, 0.0), math.nextafter(0.875, 1.0), math.nextafter(1.140625, 2.0)]
    return xs


def hardest(fn, rng, sample, keep):
    """The `keep` arguments nearest to a rounding midpoint among `sample`
    random ones."""
    gen = random_exp_args if fn == "exp" else random_log_args
    scored = []
    for x in gen(rng, sample):
        v = truth(fn, x)
        scored.append((midpoint_distance(v), x))
    scored.sort()
    return [x for _, x in scored[:keep]]


def line(fn, x):
    v = truth(fn, x)
    y = rounded(v)
    rest = float(v - mpmath.mpf(y)) if isinstance(v, mpmath.mpf) and not math.isinf(y) else 0.0
    return f"{fn} {x.hex()} 0x0.0p+0 {y.hex()} {rest.hex()}"


def f32(x):
    """x rounded to float (struct rounds to nearest)."""
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def round_float(v):
    """v (mpf or float) correctly rounded to float, as a Python float."""
    if not isinstance(v, mpmath.mpf):
        return v
    if v == 0:
        return 0.0
    a = abs(v)
    if a >= mpmath.ldexp(1, 128):
        r = math.inf
    else:
        _, e = mpmath.frexp(a)
        u = mpmath.ldexp(1, max(int(e) - 1, -126) - 23)
        r = float(mpmath.nint(a / u) * u)
        if r >= 2.0 ** 128:
            r = math.inf
    return r if v > 0 else -r


# Float arguments whose double exp or log lies within two double places of
# a midpoint between floats: rounding the double result to float would err
# for some of them.  Found by tools/frame_elementary_accuracy.py among every
# float argument.
FLOAT_HARD = {
    "expf": ["-0x1.e1dbe2p-8", "-0x1.d2259ap+3"],
    "logf": ["0x1.917748p-100", "0x1.390ffp-93", "0x1.088d96p-74", "0x1.22d57p-65",
             "0x1.c7f44cp-46", "0x1.cc24d6p-44", "0x1.fa45fp-44", "0x1.98496ep-39",
             "0x1.925308p-35", "0x1.b97c7p-14", "0x1.f0ddep-8", "0x1.827a74p-7",
             "0x1.2f1fd6p+3", "0x1.9ab656p+13", "0x1.cb534cp+13", "0x1.bacb4ap+25",
             "0x1.c09d7cp+27", "0x1.0be824p+30", "0x1.d1309cp+62", "0x1.b121a6p+76",
             "0x1.5190cp+78", "0x1.577ac6p+78", "0x1.6351d8p+95", "0x1.cfd86ep+116"],
}


def float_lines(rng):
    out = []
    for fn, base in (("expf", "exp"), ("logf", "log")):
        xs = [float.fromhex(h) for h in FLOAT_HARD[fn]]
        if fn == "expf":
            xs += [0.0, 1.0, -1.0, 88.72283935546875, 88.72284698486328, 89.0, -87.33654022216797,
                   -87.4, -100.0, -103.27892303466797, -103.97207641601562, -104.0, -120.0,
                   math.inf, -math.inf, math.nan, 2.0 ** -24, -(2.0 ** -25), 2.0 ** -149]
            xs += [f32(rng.uniform(-104.0, 89.0)) for _ in range(600)]
            xs += [f32(math.copysign(2.0 ** rng.uniform(-30, 6), rng.random() - 0.5)) for _ in range(300)]
        else:
            xs += [0.0, 1.0, 2.0, 0.5, math.inf, -1.0, math.nan, 2.0 ** -149, 2.0 ** -126,
                   3.4028234663852886e38, f32(1.0 + 2.0 ** -23), f32(1.0 - 2.0 ** -24)]
            for _ in range(900):
                xs.append(struct.unpack("<f", struct.pack("<I", rng.randrange(1, 0x7F800000)))[0])
        for x in xs:
            x = f32(x)
            y = round_float(truth(base, x))
            out.append(f"{fn} {x.hex()} 0x0.0p+0 {y.hex()} 0x0.0p+0")
    return out


def hypot_truth(a, b):
    """sqrt(a^2 + b^2) (mpf), or a float for the special values."""
    if math.isinf(a) or math.isinf(b):
        return math.inf
    if math.isnan(a) or math.isnan(b):
        return math.nan
    return mpmath.sqrt(mpmath.mpf(a) ** 2 + mpmath.mpf(b) ** 2)


def hypot_lines(rng):
    out = []
    pairs = [(3.0, 4.0), (0.0, 0.0), (-0.0, 5.0), (1e308, 1e308), (1.5e308, 1.5e308),
             (2.0 ** -1074, 2.0 ** -1074), (3e-320, 4e-320), (1e-300, 1e-300), (1.0, 2.0 ** -60),
             (1e200, 1e-200), (math.inf, math.nan), (math.nan, -math.inf), (math.nan, 1.0),
             (1.7976931348623157e308, 1.0), (2.0 ** -1022, 2.0 ** -1022)]
    for _ in range(1000):
        e = rng.uniform(-1070, 1020)
        a = math.copysign(2.0 ** e * rng.uniform(1, 2), rng.random() - 0.5)
        b = a * 2.0 ** rng.uniform(-30, 30) if rng.random() < 0.8 else b2d(rng.randrange(0, 0x7FF0000000000000))
        pairs.append((a, b))
    for a, b in pairs:
        v = hypot_truth(a, b)
        y = rounded(v)
        rest = float(v - mpmath.mpf(y)) if isinstance(v, mpmath.mpf) and not math.isinf(y) else 0.0
        out.append(f"hypot {a.hex()} {b.hex()} {y.hex()} {rest.hex()}")
    fpairs = [(3.0, 4.0), (0.0, -0.0), (3.4028234663852886e38, 3.4028234663852886e38),
              (2.0 ** -149, 2.0 ** -149), (math.inf, math.nan), (math.nan, 2.0)]
    for _ in range(1000):
        a = struct.unpack("<f", struct.pack("<I", rng.randrange(0, 0x7F800000)))[0]
        b = f32(a * rng.uniform(0.01, 100.0)) if rng.random() < 0.7 else \
            struct.unpack("<f", struct.pack("<I", rng.randrange(0, 0x7F800000)))[0]
        if math.isinf(b):
            b = 1.0
        fpairs.append((a, b))
    for a, b in fpairs:
        y = round_float(hypot_truth(a, b))
        out.append(f"hypotf {a.hex()} {b.hex()} {y.hex()} 0x0.0p+0")
    return out


def main():
    rng = random.Random(20270103)
    print("# function a b rounded-value rest (generated by tools/frame_elementary_reference.py)")
    for fn, gen in (("exp", random_exp_args), ("log", random_log_args)):
        xs = special_args(fn) + gen(rng, 2000) + hardest(fn, rng, 100000, 300)
        for x in xs:
            print(line(fn, x))
    print("\n".join(float_lines(rng)))
    print("\n".join(hypot_lines(rng)))


if __name__ == "__main__":
    main()
