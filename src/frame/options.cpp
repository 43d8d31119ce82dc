// The options manager: gets and puts option values of the libraries "KALO"
// and "VEDU" by chapter and option number, with argument checks.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "frame/errors.h"
#include "frame/frame_state.h"
#include "frame/options.h"
#include "frame/options_tables.h"
#include "frame/textutil.h"

namespace zolm {
namespace {

using frame::OptLayout;
using frame::OptLib;

constexpr Message kUmagMessages[] = {
    {kTerminal, 1, "IACT must be 1 to get option values or 2 to put option values.  IACT = %(I1) is invalid."},
    {kTerminal, 2, "The product name must be either KALO or VEDU.  PRODNM = %(L1) is invalid."},
    {kTerminal, 3, "ICHP = %(I1) is an invalid KALO chapter number.  To get or put KALO options, ICHP must be between 1 and %(I2)."},
    {kTerminal, 3, "ICHP = %(I1) is an invalid VEDU chapter number.  To get or put VEDU options, ICHP must be between 1 and %(I2)."},
    {kTerminal, 4, "No options exist for KALO chapter %(I1).  Only existing options may have values retrieved from or placed into them."},
    {kTerminal, 4, "No options exist for VEDU chapter %(I1).  Only existing options may have values retrieved from or placed into them."},
    {kTerminal, 5, "NUMOPT = %(I1) is an invalid number of options.  NUMOPT must be greater than zero."},
    {kTerminal, 6, "IOPTS(%(I1)) = %(I2) is an invalid %(L1) chapter %(I3) option number."},
};
enum : int { kMsgIact, kMsgName, kMsgChapK, kMsgChapV, kMsgNoneK, kMsgNoneV, kMsgNumopt, kMsgOption };

constexpr Message kAcharMessages[] = {
    {kTerminal, 1, "The ASCII value must be non-negative while I = %(I1) is given."},
};

const OptLayout<double>& layout(double*, OptLib lib) { return frame::double_layout(lib); }
const OptLayout<int>& layout(int*, OptLib lib) { return frame::int_layout(lib); }

// The current values of a library's table; the built-in values until a put
// changes them.  (Every table holds values, so an empty one is unfilled.)
template <class T>
std::vector<T>& current(frame::OptionTables<T>& mgr, OptLib lib) {
  std::vector<T>& cur = mgr.cur[lib];
  if (cur.empty()) cur = layout(static_cast<T*>(nullptr), lib).values;
  return cur;
}

// The first four characters of the name, blank-padded and upper-cased.
struct ProductName {
  char text[4];
  bool valid;
  OptLib lib;
  std::string_view view() const { return std::string_view(text, 4); }
};

ProductName parse_name(std::string_view prodnm) {
  ProductName p{{' ', ' ', ' ', ' '}, false, frame::kKalo};
  for (std::size_t i = 0; i < 4 && i < prodnm.size(); ++i)
    p.text[i] = static_cast<char>(text::ichupr(prodnm[i]));
  if (p.view() == "KALO") {
    p.valid = true;
  } else if (p.view() == "VEDU") {
    p.valid = true;
    p.lib = frame::kVedu;
  }
  return p;
}

// Every option number must name an option of the chapter that holds values.
// The magnitude is taken in 64 bits so that the most negative int is just
// another invalid number.
template <class T>
bool option_valid(const OptLayout<T>& t, int ichp, int iopt) {
  const std::int64_t k = std::llabs(static_cast<std::int64_t>(iopt));
  if (k == 0 || k > t.nopt[ichp]) return false;
  const int g = t.ioff[ichp] + static_cast<int>(k);
  return t.iend[g] > t.iend[g - 1];
}

// The common body of DUMAG and IUMAG.  check_switch is the control option
// read for the library named (2 when the name is not valid).
template <class T>
void umag(std::string_view routine, frame::OptionTables<T>& mgr, const ProductName& name,
          int check_switch, int ichp, int iact, int numopt, const int* iopts, T* vals) {
  Routine guard(routine);
  // With the check switch at 1 no message is posted (and no argument is
  // stored), but invalid arguments still end the call before any table or
  // value is touched.
  const bool report = check_switch != 1;
  bool failed = false;
  auto fail = [&](int which, auto... args) {
    if (report) post(kUmagMessages[which], args...);
    failed = true;
  };
  if (iact != 1 && iact != 2) fail(kMsgIact, I{iact});
  if (!name.valid) fail(kMsgName, L{name.view()});
  if (failed) return;
  const bool kalo = name.lib == frame::kKalo;
  const int nchap = frame::chapter_count(name.lib);
  if (ichp < 1 || ichp > nchap) {
    fail(kalo ? kMsgChapK : kMsgChapV, I{ichp}, I{nchap});
    return;
  }
  const OptLayout<T>& t = layout(static_cast<T*>(nullptr), name.lib);
  if (t.nopt[ichp] <= 0) fail(kalo ? kMsgNoneK : kMsgNoneV, I{ichp});
  if (numopt <= 0) fail(kMsgNumopt, I{numopt});
  if (failed) return;
  for (int i = 0; i < numopt; ++i) {
    if (option_valid(t, ichp, iopts[i])) continue;
    fail(kMsgOption, I{i + 1}, I{iopts[i]}, L{name.view()}, I{ichp});
  }
  if (failed) return;

  std::vector<T>& cur = current(mgr, name.lib);
  const std::vector<T>& def = t.values;
  std::size_t j = 0;
  for (int i = 0; i < numopt; ++i) {
    const int g = t.ioff[ichp] + std::abs(iopts[i]);
    const int first = t.iend[g - 1], last = t.iend[g];
    if (iact == 1) {
      const std::vector<T>& src = iopts[i] < 0 ? def : cur;
      for (int v = first; v < last; ++v) vals[j++] = src[v];
    } else if (iopts[i] > 0) {
      for (int v = first; v < last; ++v) cur[v] = vals[j++];
    } else {
      for (int v = first; v < last; ++v) cur[v] = def[v];
    }
  }
}

// The check switch: control option 2 of the integer table of the library
// named, 2 when the name is not valid.
int check_switch(const ProductName& name) {
  if (!name.valid) return 2;
  const OptLayout<int>& t = frame::int_layout(name.lib);
  const int g = t.ioff[frame::control_chapter(name.lib)] + 2;
  return current(frame::frame_state.options.itg, name.lib)[t.iend[g - 1]];
}

}  // namespace

void iumag(std::string_view prodnm, int ichp, int iact, int numopt, const int* iopts, int* ivals) {
  const ProductName name = parse_name(prodnm);
  umag<int>("IUMAG", frame::frame_state.options.itg, name, check_switch(name), ichp, iact, numopt,
            iopts, ivals);
}

void dumag(std::string_view prodnm, int ichp, int iact, int numopt, const int* iopts, double* dvals) {
  const ProductName name = parse_name(prodnm);
  umag<double>("DUMAG", frame::frame_state.options.dbl, name, check_switch(name), ichp, iact,
               numopt, iopts, dvals);
}

char achar(int i) {
  if (i < 0) {
    Routine guard("ACHAR");
    post(kAcharMessages[0], I{i});
    return '\0';
  }
  return static_cast<char>(static_cast<unsigned char>(i & 0xff));
}

}  // namespace zolm
