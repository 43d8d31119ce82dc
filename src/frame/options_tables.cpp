// Built-in option values of the libraries "KALO" and "VEDU".
#include <cmath>
#include <initializer_list>
#include <vector>

#include "frame/machine.h"
#include "frame/options_tables.h"

namespace zolm::frame {
namespace {

// Collects the options chapter by chapter, then numbers them globally in
// chapter order.
template <class T>
class Builder {
 public:
  // One slot more than nchap lets chapters count from 1; slot 0 stays empty.
  explicit Builder(int nchap) : opts_(static_cast<std::size_t>(nchap) + 1) {}
  // Must run before any set for chapter c, since set indexes without a bounds check. Options never
  // set keep an empty value list, which option_valid in options.cpp rejects.
  void chapter(int c, int nopt) { opts_[c].resize(static_cast<std::size_t>(nopt)); }
  void set(int c, int k, std::initializer_list<T> v) { opts_[c][k - 1].assign(v); }
  void set(int c, int k, std::vector<T> v) { opts_[c][k - 1] = std::move(v); }
  // Option k of chapter c gets the global number g = ioff[c] + k, and its values run from position
  // iend[g-1] up to, not including, iend[g]. In the double KALO table chapter 1 has 5 one-value
  // options, so option 11 of chapter 5 is g = 16; options 1 to 10 there are empty, so its 50
  // values take positions 5 to 54.
  OptLayout<T> finish() const {
    OptLayout<T> t;
    t.nchap = static_cast<int>(opts_.size()) - 1;
    t.nopt.assign(opts_.size(), 0);
    t.ioff.assign(opts_.size(), -1);
    t.iend.push_back(0);
    for (int c = 1; c <= t.nchap; ++c) {
      if (opts_[c].empty()) continue;
      t.nopt[c] = static_cast<int>(opts_[c].size());
      // Taken before this chapter's ends are appended, so it counts only the options of earlier
      // chapters.
      t.ioff[c] = t.ntot();
      for (const std::vector<T>& v : opts_[c]) {
        t.values.insert(t.values.end(), v.begin(), v.end());
        // An empty option still gets an end, equal to the one before it; skipping it would shift
        // the numbers of later options.
        t.iend.push_back(t.nval());
      }
    }
    return t;
  }

 private:
  std::vector<std::vector<std::vector<T>>> opts_;  // [chapter][option-1] -> values
};

OptLayout<double> build_double_kalo() {
  const double r = std::sqrt(dmach(4));
  const double nan = dmach(6);
  const double huge = dmach(2);
  Builder<double> b(10);
  b.chapter(1, 5);
  for (int k = 1; k <= 5; ++k) b.set(1, k, {k == 4 ? 0.0 : r});
  b.chapter(5, 70);
  // The method-of-lines options: 20 set values, then 30 places for its statistics.
  std::vector<double> mol = {0, 0, huge, 500, 0, 5, 0, 0, 1, 3, 1, 2, 2, 1, nan, nan, 0, r, 1, 0};
  mol.resize(50, nan);
  b.set(5, 11, mol);
  for (int k = 51; k <= 54; ++k) b.set(5, k, {nan});
  b.set(5, 55, {r, r});
  b.set(5, 56, {nan});
  b.set(5, 57, {huge});
  for (int k = 58; k <= 70; ++k) b.set(5, k, {nan});
  b.chapter(10, 1);
  b.set(10, 1, {3.0});
  return b.finish();
}

OptLayout<double> build_double_vedu() {
  Builder<double> b(20);
  b.chapter(19, 1);
  b.set(19, 1, {3.0});
  return b.finish();
}

OptLayout<int> build_int_kalo() {
  const int maxint = imach(5);
  Builder<int> b(10);
  b.chapter(1, 21);
  b.set(1, 5, {1, maxint});
  b.set(1, 6, {maxint});
  b.set(1, 10, {1});
  b.set(1, 11, {1});
  b.set(1, 13, {0});
  b.set(1, 14, {0});
  b.set(1, 16, {1, 16, 0, 1});
  b.set(1, 17, {1, 2});
  b.set(1, 21, {1});  // block size of the banded LU factorisation
  b.chapter(2, 1);
  b.set(2, 1, {1, 16, 0, 1, 1, 16, 0, 1});
  b.chapter(5, 100);
  std::vector<int> v6, v7;
  for (int i = 51; i <= 100; ++i) v6.push_back(i);
  for (int i = 51; i <= 70; ++i) v7.push_back(i);
  b.set(5, 6, v6);
  b.set(5, 7, v7);
  b.set(5, 11, {0});  // switches of the two-dimensional Poisson solver
  b.set(5, 12, {0});
  const int m = maxint;
  // Entry k - 51 belongs to option k: the 500 at index 5 is option 56, the 5 at index 17 is option
  // 68.
  const int v51[34] = {0, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       5, m, m, 0, 0, 0, 0, 0, 1, m, 0, 1, m, 1, 0, m, 0};
  for (int k = 51; k <= 84; ++k) b.set(5, k, {v51[k - 51]});
  b.set(5, 85, {0, 0});
  for (int k = 86; k <= 100; ++k) b.set(5, k, {maxint});
  b.chapter(10, 3);  // control options: trace count, check switch, (unread)
  b.set(10, 1, {0});
  // check_switch in options.cpp reads this value; at 1, invalid arguments end the call without a
  // message.
  b.set(10, 2, {2});
  b.set(10, 3, {3});
  return b.finish();
}

OptLayout<int> build_int_vedu() {
  Builder<int> b(20);
  b.chapter(19, 3);
  b.set(19, 1, {0});
  b.set(19, 2, {2});
  b.set(19, 3, {3});
  return b.finish();
}

}  // namespace

// Each table is built once, on the first call, and stays const. The function current in
// options.cpp copies the values, so a put leaves the built-in ones intact for negative option
// numbers.
const OptLayout<double>& double_layout(OptLib lib) {
  static const OptLayout<double> kalo = build_double_kalo();
  static const OptLayout<double> vedu = build_double_vedu();
  return lib == kKalo ? kalo : vedu;
}

const OptLayout<int>& int_layout(OptLib lib) {
  static const OptLayout<int> kalo = build_int_kalo();
  static const OptLayout<int> vedu = build_int_vedu();
  return lib == kKalo ? kalo : vedu;
}

}  // namespace zolm::frame
