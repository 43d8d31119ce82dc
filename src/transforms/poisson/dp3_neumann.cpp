// DP3NEU (second order), DP3NB4 and DP3CR4 (fourth order): the Neumann data
// of the box folded into the right-hand side of the unknown nodes on Neumann
// sides, one rule per node by the number of Neumann sides it lies on:
//   face (one side, both in-side indices interior),
//   edge (two sides, index along the edge interior),
//   corner (three sides).
// An index 1 of a periodic direction counts as interior (index N is its
// copy), and a neighbour at index 0 there is read at N-1.  g is the outward
// derivative of the side, the BCFN value with the side's sign.  The rules'
// weights (NeumannRules) decide the order: the second-order ones mirror the
// mesh one step outside a side, the fourth-order ones add up to the same
// -12 h per side for HCOEF = 0 and reach three nodes into each side.
#include "transforms/poisson/box.h"

namespace zolm::poisson::box {

namespace {

struct Node {
  int c[3];
};

Node step(Node p, int axis, int by) {
  p.c[axis] += by;
  return p;
}

class NeumannFold {
 public:
  NeumannFold(const Box& box, const Faces& faces, const NeumannRules& rules, double* wgrid)
      : box_(box), faces_(faces), rules_(rules), g_(grid_view(box, wgrid)) {}

  void run() {
    for (int s = 1; s <= 6; ++s) {
      if (box_.type[s] != kNeumann) continue;
      const SideGeometry& sg = kSides[s];
      Node p{};
      p.c[sg.axis] = sg.upper ? box_.n[sg.axis] : 1;
      for (int b = box_.lo[sg.in2]; b <= box_.hi[sg.in2]; ++b) {
        for (int a = box_.lo[sg.in1]; a <= box_.hi[sg.in1]; ++a) {
          p.c[sg.in1] = a;
          p.c[sg.in2] = b;
          node(p, sg.axis);
        }
      }
    }
  }

 private:
  // The Neumann side of axis d on which index q lies, or 0.
  int side_at(int d, int q) const {
    if (q == 1 && box_.type[kLowerSide[d]] == kNeumann) return kLowerSide[d];
    if (q == box_.n[d] && box_.type[kUpperSide[d]] == kNeumann) return kUpperSide[d];
    return 0;
  }
  // Step into the mesh from side s.
  static int inward(int s) { return kSides[s].upper ? -1 : 1; }

  int wrap(int d, int q) const { return q == 0 ? box_.n[d] - 1 : q; }

  // g of side s at node q of that side.
  double g(int s, const Node& q) const {
    const SideGeometry& sg = kSides[s];
    return sg.outward * faces_.at(box_, s, wrap(sg.in1, q.c[sg.in1]), wrap(sg.in2, q.c[sg.in2]));
  }

  // Applies the rule of node p, reached from a side of axis `from`; a node
  // on sides of several axes is taken once, from the lowest.
  void node(const Node& p, int from) {
    int sides[3], count = 0;
    for (int d = 0; d < 3; ++d) {
      const int s = side_at(d, p.c[d]);
      if (s == 0) continue;
      if (d < from) return;
      sides[count++] = s;
    }
    double add = 0.0;
    if (count == 1) add = face(p, sides[0]);
    if (count == 2) add = edge(p, sides[0], sides[1]);
    if (count == 3) add = corner(p, sides);
    g_(p.c[0], p.c[1], p.c[2]) += add;
  }

  double face(const Node& p, int s) const {
    const SideGeometry& sg = kSides[s];
    double sum[2];
    sum[0] = g(s, p);
    sum[1] = g(s, step(p, sg.in1, -1)) + g(s, step(p, sg.in1, 1)) + g(s, step(p, sg.in2, -1)) +
             g(s, step(p, sg.in2, 1));
    return weigh(rules_.face, sum, rules_.face_first, rules_.face_last);
  }

  // Edge of the sides a and b: within side a, the steps away from the edge
  // run along b's normal, and the other way round.
  double edge(const Node& p, int a, int b) const {
    const int e = 3 - kSides[a].axis - kSides[b].axis;  // the edge's axis
    double sum[6] = {};
    for (int t = 0; t < 2; ++t) {
      const int s = t == 0 ? a : b, other = t == 0 ? b : a;
      const int d = kSides[other].axis, in = inward(other);
      const Node p1 = step(p, d, in);
      sum[0] += g(s, p);
      sum[1] += g(s, p1);
      sum[2] += g(s, step(p, d, 2 * in));
      sum[3] += g(s, step(p, d, 3 * in));
      sum[4] += g(s, step(p, e, -1)) + g(s, step(p, e, 1));
      sum[5] += g(s, step(p1, e, -1)) + g(s, step(p1, e, 1));
    }
    return weigh(rules_.edge, sum, rules_.edge_first, rules_.edge_last);
  }

  // Corner of three sides: on each side, node (u, v) lies u steps along one
  // in-side direction and v along the other, both away from the corner.
  double corner(const Node& p, const int* sides) const {
    double sum[7] = {};
    for (int t = 0; t < 3; ++t) {
      const int s = sides[t];
      const int du = kSides[sides[(t + 1) % 3]].axis, dv = kSides[sides[(t + 2) % 3]].axis;
      const int iu = inward(sides[(t + 1) % 3]), iv = inward(sides[(t + 2) % 3]);
      const auto at = [&](int u, int v) { return g(s, step(step(p, du, u * iu), dv, v * iv)); };
      sum[0] += at(0, 0);
      sum[1] += at(1, 0) + at(0, 1);
      sum[2] += at(2, 0) + at(0, 2);
      sum[3] += at(3, 0) + at(0, 3);
      sum[4] += at(1, 1);
      sum[5] += at(1, 2) + at(2, 1);
      sum[6] += at(2, 2);
    }
    return weigh(rules_.corner, sum, rules_.corner_first, rules_.corner_last);
  }

  static double weigh(const double* w, const double* sum, int first, int last) {
    double r = 0.0;
    for (int k = first; k < last; ++k) r += w[k] * sum[k];
    return r;
  }

  const Box& box_;
  const Faces& faces_;
  const NeumannRules& rules_;
  Arr3<double> g_;
};

}  // namespace

void dp3neu(const Box& box, const Faces& faces, const NeumannRules& rules, double* wgrid) {
  NeumannFold(box, faces, rules, wgrid).run();
}

}  // namespace zolm::poisson::box
