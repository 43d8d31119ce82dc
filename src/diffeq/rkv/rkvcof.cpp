/*
 * Copies the coefficient table into coef, which needs room for 43 doubles.
 */
#include "diffeq/rkv/rkvcof.h"

#include "diffeq/rkv/rkv_table.h"

namespace zolm::rkv {

void rkvcof(double* coef) {
  for (int i = 0; i < 43; ++i) coef[i] = kRkvTable[i];
}

}  // namespace zolm::rkv
