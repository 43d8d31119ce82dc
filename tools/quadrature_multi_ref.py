#!/usr/bin/python3
"""Reference values of the iterated and box quadrature tests, at 30 digits.

    /usr/bin/python3 tools/quadrature_multi_ref.py

Prints each value; the tests quote them with this command as provenance.
"""
from mpmath import mp, mpf, cos, quad

mp.dps = 30

# Integral of cos(x) sin(y) over -1 <= x <= 2, x^2 <= y <= x^2 + 1: the inner
# integral is cos(x^2) - cos(x^2 + 1).
band = quad(lambda x: cos(x) * (cos(x * x) - cos(x * x + 1)), [-1, 0, 1, 2])
print("parabola band cos(x) sin(y):", mp.nstr(band, 25))
