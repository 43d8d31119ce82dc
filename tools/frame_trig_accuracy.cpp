// Driver of tools/frame_trig_accuracy.py: reads lines "sin X", "cos X",
// "sincos X" or "atan2 Y X" (arguments as 16 hex digits of their bits) and
// writes the bits of the library's results, one line each.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "frame/elementary/atan2.h"
#include "frame/elementary/exact.h"
#include "frame/elementary/sincos.h"

int main() {
  using namespace zolm::elementary;
  char name[16];
  unsigned long long a, b;
  while (std::scanf("%15s %llx", name, &a) == 2) {
    const double x = from_bits(a);
    if (std::strcmp(name, "atan2") == 0) {
      if (std::scanf("%llx", &b) != 1) return 1;
      std::printf("%016llx\n", static_cast<unsigned long long>(bits(atan2(x, from_bits(b)))));
    } else if (std::strcmp(name, "sincos") == 0) {
      double s, c;
      sincos(x, s, c);
      std::printf("%016llx %016llx\n", static_cast<unsigned long long>(bits(s)),
                  static_cast<unsigned long long>(bits(c)));
    } else {
      const double r = std::strcmp(name, "sin") == 0 ? sin(x) : cos(x);
      std::printf("%016llx\n", static_cast<unsigned long long>(bits(r)));
    }
  }
  return 0;
}
