// The stencil and the Neumann rule weights of the three-dimensional solver,
// which its set-ups form on every call.
#pragma once

namespace zolm::poisson::box {

// Weights of the 19-point operator SCEN u0 + SFACE (6 at distance h) +
// SEDGE (12 at h sqrt 2) + SCORN (8 at h sqrt 3) = R.
struct Stencil {
  double scen, sface, sedge, scorn;
};

// Neumann data rules (h included in every weight), in groups of nodes of
// the side; a rule uses its groups first .. last-1.  Face: node, its four
// in-side neighbours.  Edge: node, 1, 2, 3 steps in from the edge, the two
// neighbours along the edge, those of the node one step in.  Corner: node,
// (1,0)+(0,1), (2,0)+(0,2), (3,0)+(0,3), (1,1), (1,2)+(2,1), (2,2).
struct NeumannRules {
  double face[2];
  double edge[6];
  double corner[7];
  int face_first, face_last, edge_first, edge_last, corner_first, corner_last;
};
NeumannRules second_order_rules(double h);
NeumannRules fourth_order_rules(double h, double hcoef);

}  // namespace zolm::poisson::box
