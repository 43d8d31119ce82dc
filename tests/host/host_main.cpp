// Driver of the host harness.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host.h"

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// Loads the library under test, runs the registered cases against it and turns their failures into
// an exit code. Cases enter a list through add_case during static initialization, before main
// opens the library, and reach exports through proc. An ordinary run gives each case a zeroed
// failure count and reports it as passed or failed. Started with --child, the program runs one
// child case instead, with no records file and no directory of its own, so it works in its
// parent's current directory.
extern char** environ;
#endif

namespace host {
namespace {

struct Case {
  const char* name;
  CaseFn fn;
  bool child;
};

// A function-local static is constructed on first use, so registrations from other source files
// work whatever order their static initializers run in.
std::vector<Case>& cases() {
  static std::vector<Case> c;
  return c;
}

std::string g_self;
std::string g_library;
std::FILE* g_records = nullptr;
int g_failures = 0;
int g_case_failures = 0;
std::filesystem::path g_root;
int g_dir_count = 0;

#ifdef _WIN32
HMODULE g_lib = nullptr;
#else
void* g_lib = nullptr;
#endif

}  // namespace

int add_case(const char* name, CaseFn fn, bool child) {
  cases().push_back({name, fn, child});
  return 0;
}

void* proc(const char* name) {
#ifdef _WIN32
  void* p = reinterpret_cast<void*>(GetProcAddress(g_lib, name));
#else
  void* p = dlsym(g_lib, name);
#endif
  // Exit code 3 differs from the 1 that tests expect of a stopped child, so a missing export
  // cannot pass for a stop.
  if (!p) {
    std::fprintf(stderr, "export %s not found\n", name);
    std::exit(3);
  }
  return p;
}

// A failed check only counts and prints; the case runs on, so one case can report several
// failures.
void check(bool ok, const char* expr, const char* file, int line) {
  if (ok) return;
  ++g_case_failures;
  std::fprintf(stderr, "  check failed: %s (%s:%d)\n", expr, file, line);
}

int run_child(const char* name) {
  std::fflush(stdout);
  std::fflush(stderr);
#ifdef _WIN32
  const char* args[] = {g_self.c_str(), "--library", g_library.c_str(), "--child", name, nullptr};
  intptr_t rc = _spawnv(_P_WAIT, g_self.c_str(), args);
  return static_cast<int>(rc);
#else
  std::vector<char*> args = {const_cast<char*>(g_self.c_str()), const_cast<char*>("--library"),
                             const_cast<char*>(g_library.c_str()), const_cast<char*>("--child"),
                             const_cast<char*>(name), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, g_self.c_str(), nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gives 128 plus its number, for example 139 for signal 11; a case
  // that simply returns gives 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
}

void fresh_log() {
  ZFN(F_FREEZOLM)();
  std::filesystem::path d = g_root / ("case" + std::to_string(++g_dir_count));
  std::filesystem::create_directories(d);
  // The directory must change between the two library calls, since read_file looks for the log by
  // relative name in the current directory.
  std::filesystem::current_path(d);
  ZFN(F_INITZOLM)();
}

std::string read_file(const char* path) {
  // Binary mode keeps the log's \r\n pairs, which flat and the tests match literally.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {
// s with the log's continuation leads removed and runs of blanks made one.
std::string flat(std::string s) {
  const std::string lead = "\r\n ***          ";
  // Each replacement removes one \r\n, so the loop ends; "must be" + lead + "distinct" becomes
  // "must be distinct".
  for (size_t p; (p = s.find(lead)) != std::string::npos;) s.replace(p, lead.size(), " ");
  std::string out;
  for (char c : s)
    if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
  return out;
}
}  // namespace

bool logged(const char* text) {
  return flat(read_file("ZolmErr.txt")).find(flat(text)) != std::string::npos;
}

int32_t last_type() {
  const int32_t one = 1;
  return ZFN(FC_IERCD)(&one);
}

void record(const char* key, double value, double reltol) {
  if (!g_records) return;
  uint64_t bits;
  // The bit pattern tells apart values that compare equal, such as 0.0 and -0.0; 1.0 is written as
  // 3ff0000000000000.
  std::memcpy(&bits, &value, sizeof bits);
  std::fprintf(g_records, "%s d %016llx %.17g %.3g\n", key, static_cast<unsigned long long>(bits),
               value, reltol);
}

void record(const char* key, int64_t value) {
  if (!g_records) return;
  std::fprintf(g_records, "%s i %lld\n", key, static_cast<long long>(value));
}

}  // namespace host

int main(int argc, char** argv) {
  using namespace host;
  std::string child, records;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--library")) g_library = argv[i + 1];
    if (!std::strcmp(argv[i], "--child")) child = argv[i + 1];
    if (!std::strcmp(argv[i], "--records")) records = argv[i + 1];
  }
#ifdef _WIN32
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  g_self = self;
  char full[MAX_PATH];
  if (GetFullPathNameA(g_library.c_str(), MAX_PATH, full, nullptr)) g_library = full;
  g_lib = LoadLibraryA(g_library.c_str());
#else
  g_self = std::filesystem::canonical("/proc/self/exe").string();
  // The path is made absolute because fresh_log changes directory before run_child hands it to a
  // child.
  g_library = std::filesystem::absolute(g_library).string();
  g_lib = dlopen(g_library.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
  if (!g_lib) {
    std::fprintf(stderr, "cannot load %s\n", g_library.c_str());
    return 2;
  }
  if (!child.empty()) {
    for (const Case& c : cases())
      if (c.child && child == c.name) {
        c.fn();
        return 0;
      }
    std::fprintf(stderr, "no child case %s\n", child.c_str());
    return 4;
  }
  if (!records.empty()) g_records = std::fopen(records.c_str(), "w");
  g_root = std::filesystem::temp_directory_path() /
           ("zolm-host-" + std::to_string(static_cast<long long>(std::time(nullptr))) + "-" +
            std::to_string(static_cast<long long>(
#ifdef _WIN32
                GetCurrentProcessId()
#else
                getpid()
#endif
                    )));
  std::filesystem::create_directories(g_root);
  int passed = 0, failed = 0;
  for (const Case& c : cases()) {
    if (c.child) continue;
    g_case_failures = 0;
    c.fn();
    std::printf("%s %s\n", g_case_failures ? "FAIL" : "ok  ", c.name);
    (g_case_failures ? failed : passed)++;
  }
  if (g_records) std::fclose(g_records);
  // Leaves the tree before deleting it, as Windows refuses to remove a current directory; with ec,
  // a failed removal does not throw or alter the result.
  std::filesystem::current_path(g_root.parent_path());
  std::error_code ec;
  std::filesystem::remove_all(g_root, ec);
#ifdef _WIN32
  const char* where = "wine";
#else
  const char* where = "native";
#endif
  std::printf("%s: %d passed, %d failed\n", where, passed, failed);
  return failed ? 1 : 0;
}
