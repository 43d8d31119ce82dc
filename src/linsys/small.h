// Singularity threshold of the LU factorisations and solves: the smallest
// positive normalised double, or 1 / largest when their product is below 1.
#pragma once

#include "frame/machine.h"

namespace zolm::linsys {

inline double small_threshold() {
  const double tiny = dmach(1);
  const double big = dmach(2);
  return tiny * big < 1.0 ? 1.0 / big : tiny;
}

}  // namespace zolm::linsys
