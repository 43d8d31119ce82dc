/*
 * Searches, compares, copies and converts blank-padded text held in C++ strings, handing back
 * one-based positions and integer status codes. The case-blind routines chindx and chcmpu take
 * their characters through ichupr, which rests on ichcod, so letter folding and character order
 * are decided in one place. Nothing is kept between calls.
 */
#include "frame/textutil.h"

#include <climits>

namespace zolm::text {

// The cast through unsigned char gives 0..255 even where char is signed, so chcmpu sorts codes
// above 127 after the letters.
int ichcod(char c) { return static_cast<unsigned char>(c); }
char chfrom(int code) { return static_cast<char>(code < 0 ? 0 : code); }
int ichupr(char c) {
  const int k = ichcod(c);
  return (k >= 'a' && k <= 'z') ? k - 32 : k;
}

int itotxt(int v, int w, std::string& out) {
  if (w <= 0) return -1;
  std::string digits = std::to_string(v);  // "0" for zero, "-" when negative
  const int n = static_cast<int>(digits.size());
  out.assign(static_cast<size_t>(w), ' ');
  // When the number is too long its low-order end is kept: 12345 in width 3 leaves "345" and
  // returns 2.
  if (n > w) {
    out = digits.substr(static_cast<size_t>(n - w));
    return n - w;
  }
  out.replace(static_cast<size_t>(w - n), static_cast<size_t>(n), digits);
  return 0;
}

int chskip(std::string_view s, std::string_view set) {
  if (s.empty() || set.empty()) return 1;
  const size_t p = s.find_first_not_of(set);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int chindx(std::string_view s, std::string_view sub) {
  if (s.empty() || sub.empty() || sub.size() > s.size()) return 0;
  for (size_t i = 0; i + sub.size() <= s.size(); ++i) {
    size_t k = 0;
    while (k < sub.size() && ichupr(s[i + k]) == ichupr(sub[k])) ++k;
    if (k == sub.size()) return static_cast<int>(i) + 1;
  }
  return 0;
}

int chcmpc(std::string_view s, std::string_view sub) {
  if (sub.empty()) return 0;
  const size_t p = s.find(sub);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int chcmpu(std::string_view a, std::string_view b) {
  const size_t n = a.size() > b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const int ca = ichupr(i < a.size() ? a[i] : ' ');
    const int cb = ichupr(i < b.size() ? b[i] : ' ');
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

int chcopy(std::string_view src, int i1, int i2, std::string& dst, int j1, int j2) {
  if (i1 < 1 || i2 < i1 || i2 > static_cast<int>(src.size()) || j1 < 1 || j2 < j1) return -2;
  if (j2 > static_cast<int>(dst.size())) return -1;
  const int ns = i2 - i1 + 1, nt = j2 - j1 + 1;
  const int nc = ns < nt ? ns : nt;
  for (int k = 0; k < nt; ++k) dst[j1 - 1 + k] = k < nc ? src[i1 - 1 + k] : ' ';
  return ns > nt ? -(ns - nt) : 0;
}

void chmove(std::string_view src, int ns, std::string& dst, int nt) {
  if (ns < 0) ns = 0;
  if (nt < 0) nt = 0;
  const int nc = ns < nt ? ns : nt;
  if (static_cast<int>(dst.size()) < nt) dst.resize(static_cast<size_t>(nt), ' ');
  // A source shorter than ns also ends in blanks, and characters of dst beyond nt stay as they
  // were.
  for (int k = 0; k < nt; ++k) dst[k] = (k < nc && k < static_cast<int>(src.size())) ? src[k] : ' ';
}

int txttoi(std::string_view s, int& pos) {
  if (s.empty()) {
    pos = -1;
    return 0;
  }
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i == s.size()) {
    pos = 1;
    return 0;
  }
  bool neg = false;
  if (s[i] == '+' || s[i] == '-') neg = s[i++] == '-';
  while (i < s.size() && s[i] == '0') ++i;
  long long v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    v = v * 10 + (s[i++] - '0');
    // Testing after each digit keeps v at most INT_MAX before the next multiplication, so the long
    // long cannot overflow however many digits follow.
    if (v > INT_MAX) {
      pos = -2;
      return 0;
    }
  }
  // i counts the characters consumed, so "  42x" stops at i = 4 and gives pos 5 with the value 42.
  pos = i == s.size() ? 0 : static_cast<int>(i) + 1;
  return static_cast<int>(neg ? -v : v);
}

}  // namespace zolm::text
