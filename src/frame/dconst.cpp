// Named numeric and physical constants (SI units), looked up by name.
#include <cstddef>

#include "frame/errors.h"
#include "frame/machine.h"
#include "frame/textutil.h"
#include "frame/vector.h"

namespace zolm {
namespace {

constexpr int kNameLen = 16;
constexpr int kCount = 27;

// Names blank-padded to 16 characters, in ASCII order for the bisection.
constexpr char kNames[kCount * kNameLen + 1] =
    "AMU             "
    "ATM             "
    "AU              "
    "AVOGADRO        "
    "BOLTZMAN        "
    "C               "
    "CATALAN         "
    "E               "
    "ELECTRONCHARGE  "
    "ELECTRONMASS    "
    "ELECTRONVOLT    "
    "EULER           "
    "FARADAY         "
    "FINESTRUCTURE   "
    "GAMMA           "
    "GAS             "
    "GRAVITY         "
    "HBAR            "
    "PERFECTGASVOLUME"
    "PI              "
    "PLANCK          "
    "PROTONMASS      "
    "RYDBERG         "
    "SPEEDLIGHT      "
    "STANDARDGRAVITY "
    "STEFANBOLTZMANN "
    "WATERTRIPLE     ";

constexpr double kValues[kCount] = {
    1.6605402e-27,       // AMU
    101325.0,            // ATM
    149600000000.0,      // AU
    6.0221367e+23,       // AVOGADRO
    1.380658e-23,        // BOLTZMAN
    299792458.0,         // C
    0.915965594177219,   // CATALAN
    2.718281828459045,   // E
    1.60217733e-19,      // ELECTRONCHARGE
    9.1093897e-31,       // ELECTRONMASS
    1.60217733e-19,      // ELECTRONVOLT
    0.5772156649015329,  // EULER
    96485.309,           // FARADAY
    0.00729735308,       // FINESTRUCTURE
    0.5772156649015329,  // GAMMA
    8.31451,             // GAS
    6.67259e-11,         // GRAVITY
    1.05457266e-34,      // HBAR
    0.02241383,          // PERFECTGASVOLUME
    3.141592653589793,   // PI
    6.6260755e-34,       // PLANCK
    1.6726231e-27,       // PROTONMASS
    10973731.534,        // RYDBERG
    299792458.0,         // SPEEDLIGHT
    9.80665,             // STANDARDGRAVITY
    5.67051e-08,         // STEFANBOLTZMANN
    273.16,              // WATERTRIPLE
};

constexpr Message kDconstMessages[] = {
    {kTerminal, 1, "The argument NAME = %(l1) is illegal."},
};

}  // namespace

double dconst(std::string_view name) {
  Routine guard("DCONST");
  char key[kNameLen];
  for (int i = 0; i < kNameLen; ++i) {
    const char c = static_cast<std::size_t>(i) < name.size() ? name[i] : ' ';
    key[i] = static_cast<char>(text::ichupr(c));
  }
  int index = 0;
  ssrch(kCount, std::string_view(key, kNameLen), kNames, kNameLen, 1, index);
  if (index > 0) return kValues[index - 1];
  post(kDconstMessages[0], L{name});
  return dmach(6);
}

}  // namespace zolm
