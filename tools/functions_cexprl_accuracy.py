#!/usr/bin/python3
"""Accuracy of F_CEXPRL on the host sweep's 10^4 arguments against mpmath.

Rebuilds the sweep's arguments (tests/host/functions_sweep.cpp: the same
64-bit LCG, seed 10 for F_CEXPRL) and reads the recorded values from a host
records file.  Prints, per path (series for |z| <= 0.5, direct, and e^(z/2)
(e^(z/2)/z) past e^88.7), the largest error in float ulps of |w| and the
count with both parts correctly rounded.  Not part of the build.

  /usr/bin/python3 tools/functions_cexprl_accuracy.py build/native/records/host-native.txt
"""
import math
import struct
import sys

from mpmath import exp, mp, mpc

mp.prec = 120
MASK = (1 << 64) - 1
EXP_MAX = 88.72283935546875  # ln of the largest float, rounded to float


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


class Sequence:
    def __init__(self, seed):
        self.s = seed

    def next(self):
        self.s = (self.s * 6364136223846793005 + 1442695040888963407) & MASK
        return self.s

    def unit(self):
        b = (self.next() >> 12) | (1023 << 52)
        return struct.unpack('d', struct.pack('Q', b))[0] - 1.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.unit()


def argument(g, i):
    if i % 8 == 7:
        return f32(g.uniform(88.75, 92.5)), f32(g.uniform(-50.0, 50.0))
    if i % 2:
        return f32(g.uniform(-100.0, 88.0)), f32(g.uniform(-50.0, 50.0))
    return f32(g.uniform(-1.0, 1.0)), f32(g.uniform(-1.0, 1.0))


def ulp_single(v):
    return 2.0 ** max(math.frexp(v)[1] - 24, -149)


def main(path):
    values = {}
    for line in open(path):
        k = line.split()
        if k[0].startswith('sweep.F_CEXPRL.'):
            values[k[0]] = struct.unpack('d', struct.pack('Q', int(k[2], 16)))[0]
    g = Sequence(10)
    stats = {}
    for i in range(10000):
        x, y = argument(g, i)
        w = values['sweep.F_CEXPRL.%d.re' % i], values['sweep.F_CEXPRL.%d.im' % i]
        r = f32(math.sqrt(x * x + y * y))
        path_name = 'series' if r <= 0.5 else 'e^(z/2) (e^(z/2)/z)' if x > EXP_MAX else 'direct'
        z = mpc(x, y)
        want = (exp(z) - 1) / z
        err = float(abs(mpc(*w) - want)) / ulp_single(float(abs(want)))
        rounded = f32(float(want.real)) == w[0] and f32(float(want.imag)) == w[1]
        s = stats.setdefault(path_name, [0, 0.0, 0])
        s[0] += 1
        s[1] = max(s[1], err)
        s[2] += rounded
    for name, (n, worst, rounded) in stats.items():
        print('%-22s %5d arguments, largest error %.3f ulp, both parts correctly rounded %d' %
              (name, n, worst, rounded))


if __name__ == '__main__':
    main(sys.argv[1])
