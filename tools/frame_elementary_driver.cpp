// Driver of tools/frame_elementary_accuracy.py: applies the library's own
// elementary functions to arguments read from a file, or lists the float
// arguments whose float results need an exact check.
//   driver exp|log IN OUT        doubles in, doubles out (raw, native order)
//   driver hypot IN OUT          double pairs in, doubles out
//   driver hypotf IN OUT         float pairs in, floats out
//   driver midpoints exp|log OUT every float x whose double result f(x) lies
//                                within two double places of a point midway
//                                between floats: x, f(x) and the float result;
//                                prints how many of the other floats' float
//                                results differ from f(x) rounded to float
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/elementary/exact.h"
#include "frame/elementary/exp.h"
#include "frame/elementary/hypot.h"
#include "frame/elementary/log.h"

namespace el = zolm::elementary;

namespace {

template <class T>
std::vector<T> read_all(const char* path) {
  std::vector<T> v;
  FILE* f = std::fopen(path, "rb");
  if (!f) return v;
  T x;
  while (std::fread(&x, sizeof x, 1, f) == 1) v.push_back(x);
  std::fclose(f);
  return v;
}

// True when d is within two double places of a midpoint between floats
// (subnormal floats included): elsewhere the float result, rounded from the
// unrounded value that d is rounded from, is the correctly rounded float.
bool near_midpoint(double d) {
  const uint64_t b = el::bits(d) & ~(uint64_t{1} << 63);
  const int e = static_cast<int>(b >> 52) - 1023;
  if (e < -1022 || e > 127) return false;
  const uint64_t sig = (b & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int drop = 29 + (e < -126 ? -126 - e : 0);
  if (drop > 53) return false;
  const uint64_t low = sig & ((uint64_t{1} << drop) - 1), half = uint64_t{1} << (drop - 1);
  return low + 2 >= half && low <= half + 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "midpoints") == 0) {
    const bool is_exp = std::strcmp(argv[2], "exp") == 0;
    FILE* out = std::fopen(argv[3], "w");
    uint64_t count = 0, differ = 0;
    for (uint64_t u = 0; u < (uint64_t{1} << 32); ++u) {
      float x;
      const uint32_t w = static_cast<uint32_t>(u);
      std::memcpy(&x, &w, 4);
      if (!(x == x)) continue;
      const double d = is_exp ? el::exp(static_cast<double>(x)) : el::log(static_cast<double>(x));
      const float y = is_exp ? el::exp(x) : el::log(x);
      ++count;
      if (near_midpoint(d)) {
        std::fprintf(out, "%a %a %a\n", static_cast<double>(x), d, static_cast<double>(y));
      } else if (std::bit_cast<uint32_t>(y) != std::bit_cast<uint32_t>(static_cast<float>(d))) {
        ++differ;
      }
    }
    std::fclose(out);
    std::printf("%llu float arguments, %llu of the others not the double result rounded",
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(differ));
    return 0;
  }
  if (argc != 4) return 2;
  FILE* out = std::fopen(argv[3], "wb");
  if (std::strcmp(argv[1], "hypot") == 0) {
    const std::vector<double> in = read_all<double>(argv[2]);
    for (size_t i = 0; i + 1 < in.size(); i += 2) {
      const double y = el::hypot(in[i], in[i + 1]);
      std::fwrite(&y, sizeof y, 1, out);
    }
  } else if (std::strcmp(argv[1], "hypotf") == 0) {
    const std::vector<float> in = read_all<float>(argv[2]);
    for (size_t i = 0; i + 1 < in.size(); i += 2) {
      const float y = el::hypot(in[i], in[i + 1]);
      std::fwrite(&y, sizeof y, 1, out);
    }
  } else {
    const bool is_exp = std::strcmp(argv[1], "exp") == 0;
    for (const double x : read_all<double>(argv[2])) {
      const double y = is_exp ? el::exp(x) : el::log(x);
      std::fwrite(&y, sizeof y, 1, out);
    }
  }
  std::fclose(out);
  return 0;
}
