// Layout and built-in values of the option tables: per library and value
// type, the chapters' option counts, the value ranges of the options and
// the built-in values.
#pragma once

#include <vector>

namespace zolm::frame {

enum OptLib : int { kKalo = 0, kVedu = 1 };

template <class T>
struct OptLayout {
  int nchap = 0;               // chapters 1..nchap
  std::vector<int> nopt;       // NOPT(1..nchap): option numbers of the chapter (0: none)
  std::vector<int> ioff;       // IOFF(1..nchap): global number of option 1, minus 1 (-1: none)
  std::vector<int> iend;       // IEND(0..NTOT): global option g holds values iend[g-1]+1..iend[g]
  std::vector<T> values;       // the built-in values, 1..NVAL stored from index 0

  int ntot() const { return static_cast<int>(iend.size()) - 1; }
  int nval() const { return static_cast<int>(values.size()); }
};

// The built-in tables (built on first use, never changed).
const OptLayout<double>& double_layout(OptLib lib);
const OptLayout<int>& int_layout(OptLib lib);

// Control chapter of a library (option 1: trace count, 2: check switch).
inline int control_chapter(OptLib lib) { return lib == kKalo ? 10 : 19; }
inline int chapter_count(OptLib lib) { return lib == kKalo ? 10 : 20; }

}  // namespace zolm::frame
