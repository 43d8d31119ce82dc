// DQLORD: the error-ordered list of subintervals.
#include "frame/view.h"
#include "quadrature/adaptive.h"

namespace zolm::quad {

void dqlord(int32_t maxsub, int32_t nsubs, int32_t& maxerr, double& errmax,
            const double* serror_p, int32_t* sorder_p, int32_t& nrmax) {
  const Vec1<const double> serror(serror_p);
  const Vec1<int32_t> sorder(sorder_p);

  if (nsubs <= 2) {
    sorder(1) = 1;
    sorder(2) = 2;
  } else {
    // The subinterval just bisected moves up past the large intervals that
    // extrapolation skipped while its estimate exceeds theirs.
    errmax = serror(maxerr);
    const int32_t ido = nrmax - 1;
    for (int32_t k = 1; k <= ido; ++k) {
      const int32_t isucc = sorder(nrmax - 1);
      if (errmax <= serror(isucc)) break;
      sorder(nrmax) = isucc;
      --nrmax;
    }
    // Only as many entries stay ordered as bisections remain.
    const int32_t jupbn = (nsubs > maxsub / 2 + 2) ? maxsub + 3 - nsubs : nsubs;
    const double errmin = serror(nsubs);
    const int32_t jbnd = jupbn - 1;
    const int32_t ibeg = nrmax + 1;
    int32_t i = ibeg;
    bool placed = false;
    for (; i <= jbnd; ++i) {
      const int32_t isucc = sorder(i);
      if (errmax >= serror(isucc)) {
        placed = true;
        break;
      }
      sorder(i - 1) = isucc;
    }
    if (!placed) {
      sorder(jbnd) = maxerr;
      sorder(jupbn) = nsubs;
    } else {
      // errmax sits at i-1; insert errmin from the bottom up.
      sorder(i - 1) = maxerr;
      int32_t k = jbnd;
      bool done = false;
      for (int32_t j = i; j <= jbnd; ++j) {
        const int32_t isucc = sorder(k);
        if (errmin < serror(isucc)) {
          sorder(k + 1) = nsubs;
          done = true;
          break;
        }
        sorder(k + 1) = isucc;
        --k;
      }
      if (!done) sorder(i) = nsubs;
    }
  }
  maxerr = sorder(nrmax);
  errmax = serror(maxerr);
}

}  // namespace zolm::quad
