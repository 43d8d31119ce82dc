// State of the method of lines, kept from call to call of one
// reverse-communication run (one problem per process): MLSTAT (the sizes,
// the initialised word, where each part of the work arrays starts, and the
// copy PARAM of the 50 option values) and what F_DMOLCH keeps besides it
// (its work arrays and the option values it restores after the run).
#pragma once

#include <cstdint>

#include "diffeq/core/run_arrays.h"
#include "diffeq/mol/mol.h"
#include "diffeq/adams/pag.h"

namespace zolm::mol {

inline constexpr int kOptionNumber = 11;  // double option 11 of chapter 5 of "KALO"
inline constexpr int kOptionCount = 50;
inline constexpr int kRestored = 30;  // F_DMOLCH restores entries 1..30 after its run

// Starts (from 0) of the parts of WK; IWK holds the N pivots from 0 (and
// the spline's NX integers at the start).
struct Partition {
  int64_t y = 0, yh = 0, ymax = 0, error = 0, save = 0, fsave = 0, wpw = 0, a = 0;
  int64_t u = 0, ux = 0, uxx = 0, alpha = 0, beta = 0;
  int64_t end = 0;  // doubles the partition needs
};
Partition partition(const Shape& s);

// Doubles and integers that F_DMOLCH allocates for a run: more than the
// partition needs.  The double count saturates instead of overflowing.
int64_t dmolch_doubles(int32_t npdes, int32_t nx);
int64_t dmolch_ints(int32_t npdes, int32_t nx);

// Double option 11 of chapter 5 of "KALO" into values (50 doubles), and back.
void get_option(double* values);
void put_option(double* values);

struct MolState {
  // MLSTAT.
  int32_t initialised = 0;  // 1 from a start to the IDO = 3 call
  // The start passed its checks and read PARAM: only then is there a PARAM
  // to write back.
  bool set_up = false;
  // The driver took the start up: only then is there a state to continue.
  bool driven = false;
  Shape shape;
  Partition part;
  double param[kOptionCount] = {};
  // The memory of the run's time integration (DM3LCH and DMLSTP), its own.
  pag::PagMemory mem;

  // F_DMOLCH: the work arrays held from its start to its IDO = 3 call and
  // the option values read at the start (the first 30 are put back after
  // the run).
  ode::RunArrays<double, int32_t> arrays;  // WK, IWK; N is NPDES
  double start_values[kOptionCount] = {};
};

MolState& mol_state();

}  // namespace zolm::mol
