// The method of lines' options: the 50 values of double option 11 of
// chapter 5 of "KALO", read and written through the options manager.
#include "diffeq/mol/mol_state.h"
#include "frame/options.h"

namespace zolm::mol {

namespace {
void move_option(int iact, double* values) {
  const int opt = kOptionNumber;
  dumag("KALO", 5, iact, 1, &opt, values);
}
}  // namespace

void get_option(double* values) { move_option(1, values); }
void put_option(double* values) { move_option(2, values); }

}  // namespace zolm::mol
