// The options manager: double and integer option tables of the libraries
// "KALO" and "VEDU", addressed by chapter and option number.
#pragma once

#include <string_view>

namespace zolm {

// iact 1 get, 2 put; a negative option number stands for its built-in values.
void dumag(std::string_view prodnm, int ichp, int iact, int numopt, const int* iopts, double* dvals);
void iumag(std::string_view prodnm, int ichp, int iact, int numopt, const int* iopts, int* ivals);
char achar(int i);

}  // namespace zolm
