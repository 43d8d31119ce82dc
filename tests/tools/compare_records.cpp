// Compares the records of the native and the wine host runs: every key of
// one must be in the other with the same bits, or within the relative
// tolerance that the record names.  Exit 77 (skip) when a file is missing.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

struct Rec {
  std::string kind, bits;
  double value = 0, tol = 0;
};

static bool load(const char* path, std::map<std::string, Rec>& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string key;
    Rec r;
    s >> key >> r.kind;
    if (r.kind == "d")
      s >> r.bits >> r.value >> r.tol;
    else
      s >> r.bits;
    out[key] = r;
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc < 3) return 77;
  std::map<std::string, Rec> a, b;
  if (!load(argv[1], a) || !load(argv[2], b)) {
    std::printf("records missing: skipped\n");
    return 77;
  }
  int bad = 0, same = 0;
  for (const auto& [key, ra] : a) {
    auto it = b.find(key);
    if (it == b.end()) {
      std::printf("%s: only in %s\n", key.c_str(), argv[1]);
      ++bad;
      continue;
    }
    const Rec& rb = it->second;
    bool ok = ra.bits == rb.bits;
    if (!ok && ra.kind == "d" && ra.tol > 0)
      ok = std::fabs(ra.value - rb.value) <= ra.tol * std::fmax(std::fabs(ra.value), std::fabs(rb.value));
    if (!ok) {
      std::printf("%s: native %s, wine %s\n", key.c_str(), ra.bits.c_str(), rb.bits.c_str());
      ++bad;
    } else {
      ++same;
    }
  }
  for (const auto& [key, rb] : b)
    if (!a.count(key)) {
      std::printf("%s: only in %s\n", key.c_str(), argv[2]);
      ++bad;
    }
  std::printf("records: %d agree, %d differ\n", same, bad);
  return bad ? 1 : 0;
}
