// A small host harness: loads the library as a host program does
// (LoadLibrary/GetProcAddress on Windows, dlopen/dlsym natively), calls the
// exports through standard-call function pointers, and checks results, the
// error state and the log.  Cases that must end the process (stops) run in a
// child process of this program.
#pragma once

#include <cstdint>
#include <string>

#include "zolm32.h"

namespace host {

void* proc(const char* name);  // address of an export; fails the run if missing

// A typed pointer to the export NAME, as a host would declare it.
#define ZFN(name) (reinterpret_cast<decltype(&name)>(::host::proc(#name)))

using CaseFn = void (*)();
int add_case(const char* name, CaseFn fn, bool child);

// HOST_TEST(name) { ... } runs in the test process.
#define HOST_TEST(name)                                                     \
  static void name();                                                       \
  [[maybe_unused]] static int name##_reg = ::host::add_case(#name, name, false); \
  static void name()
// HOST_CHILD(name) { ... } runs only in a child started by run_child("name").
#define HOST_CHILD(name)                                                    \
  static void name();                                                       \
  [[maybe_unused]] static int name##_reg = ::host::add_case(#name, name, true); \
  static void name()

void check(bool ok, const char* expr, const char* file, int line);
#define HCHECK(c) ::host::check((c), #c, __FILE__, __LINE__)
#define HCHECK_EQ(a, b) ::host::check((a) == (b), #a " == " #b, __FILE__, __LINE__)
#define HCHECK_NEAR(a, b, tol) \
  ::host::check(std::fabs((a) - (b)) <= (tol), #a " ~ " #b, __FILE__, __LINE__)

// Runs child case NAME in a new process in the current directory; returns
// its exit code.
int run_child(const char* name);

// Moves to a fresh empty directory and opens a new log there (F_FREEZOLM,
// then F_INITZOLM), so each case sees only its own messages.
void fresh_log();
// Contents of a file in the current directory ("" when missing).
std::string read_file(const char* path);
// True when the log ZolmErr.txt holds text, both with continuation leads
// removed and runs of blanks made one (a line break of the log may fall
// anywhere between words, and between the two blanks after a full stop).
bool logged(const char* text);
// The type of the last error, FC_IERCD(1).
int32_t last_type();

// Records a result for the native/wine comparison.  reltol = 0 asks for the
// same bits; a positive reltol allows that much relative difference (host
// functions that call the platforms' own elementary functions).
void record(const char* key, double value, double reltol = 0.0);
void record(const char* key, int64_t value);

}  // namespace host
