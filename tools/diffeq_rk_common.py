"""What the Runge-Kutta table generators share: reading the exact rationals of
a coefficient file, the rooted trees of the order conditions, and writing a
double so that it reads back to the same bits.
"""
import re
from fractions import Fraction
from itertools import product


def read_values(path, section=None):
    """The values of a coefficient file, keyed ('c', i), ('a', i, j), ...

    With a section, only the lines after 'method = SECTION' and before the
    next 'method = ...' line count.
    """
    vals = {}
    current = None
    with open(path) as f:
        for line in f:
            m = re.fullmatch(r'\s*method\s*=\s*(\w+)\s*', line)
            if m:
                current = m.group(1)
                continue
            if section is not None and current != section:
                continue
            m = re.fullmatch(r'\s*(\w+)\((\d+)(?:,(\d+))?\)\s*=\s*(-?\d+/\d+)\s*', line)
            if m:
                key = (m.group(1), int(m.group(2))) + ((int(m.group(3)),) if m.group(3) else ())
                vals[key] = Fraction(m.group(4))
    return vals


# Rooted trees as sorted tuples of subtrees; order condition of a tree t:
# sum_i w_i phi_i(t) = 1/gamma(t), phi_i(leaf) = 1,
# phi_i([t1..tm]) = prod_k sum_j a_ij phi_j(tk).
def trees(order, memo={}):
    if order in memo:
        return memo[order]
    if order == 1:
        return [()]

    # a tree of order n: a multiset of subtrees whose orders sum to n-1
    def parts(n, maxpart):
        if n == 0:
            yield []
            return
        for p in range(min(n, maxpart), 0, -1):
            for rest in parts(n - p, p):
                yield [p] + rest
    out = set()
    for part in parts(order - 1, order - 1):
        for choice in product(*[trees(p) for p in part]):
            out.add(tuple(sorted(choice)))
    memo[order] = sorted(out)
    return memo[order]


def tree_order(t):
    return 1 + sum(tree_order(u) for u in t)


def gamma(t):
    g = tree_order(t)
    for u in t:
        g *= gamma(u)
    return g


def fmt(v):
    """The correctly rounded double of a rational (Fraction -> float rounds to
    nearest) in 17 significant digits, with '.0' on a whole number."""
    num = '%.17g' % float(v)
    if '.' not in num and 'e' not in num and 'inf' not in num:
        num += '.0'
    return num
