// Example host program: loads ZOLM32 as a host does (LoadLibrary natively on
// Windows, dlopen elsewhere), walks the main road and prints the message log
// that the run wrote.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "zolm32.h"

#ifdef _WIN32
#include <windows.h>
static HMODULE g_lib;
static void* proc(const char* n) { return reinterpret_cast<void*>(GetProcAddress(g_lib, n)); }
#else
#include <dlfcn.h>
static void* g_lib;
static void* proc(const char* n) { return dlsym(g_lib, n); }
#endif

#define ZFN(name) (reinterpret_cast<decltype(&name)>(proc(#name)))

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] :
#ifdef _WIN32
                              "ZOLM32.dll";
  g_lib = LoadLibraryA(path);
#else
                              "./libZOLM32.so";
  g_lib = dlopen(path, RTLD_NOW);
#endif
  if (!g_lib) {
    std::fprintf(stderr, "cannot load %s\n", path);
    return 2;
  }

  // Open the log (this also switches every stop action off).
  ZFN(F_INITZOLM)();

  // Machine constants.
  for (int32_t n = 1; n <= 5; ++n) std::printf("DMACH(%d) = %.17g\n", n, ZFN(F_DMACH)(&n));

  // @example-main-road

  // An error on purpose: DMACH(0) posts a terminal error, written to the log.
  int32_t zero = 0, one = 1;
  const double bad = ZFN(F_DMACH)(&zero);
  std::printf("DMACH(0) = %s, FC_IERCD(1) = %d, F_IERCD = %d\n",
              ZFN(F_DIFNAN)(&bad) ? "NaN" : "?", ZFN(FC_IERCD)(&one), ZFN(F_IERCD)());

  ZFN(F_FREEZOLM)();
  std::ifstream log("ZolmErr.txt", std::ios::binary);
  std::stringstream text;
  text << log.rdbuf();
  std::printf("---- ZolmErr.txt ----\n%s---- end ----\n", text.str().c_str());
  return 0;
}
