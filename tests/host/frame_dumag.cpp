// F_DUMAG called as a 32-bit host calls it: the name's length by value right
// after the name, everything else by address.  Values and the messages in
// ZolmErr.txt must be the same natively and under wine.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host.h"

namespace {

// Puts and gets option values through F_DUMAG and compares them with the built-in values, then
// feeds it invalid arguments and compares the logged messages. Arrays are prefilled with this
// sentinel, so a slot the library wrote, or wrote past the expected end, shows up. Option values
// persist between calls, so the tests restore the built-in ones after putting their own. The stop
// on an error is tested in a child process.
constexpr double kSentinel = -12345.5;
constexpr double kSqrtEps = 1.4901161193847656e-08;  // 2^-26

// Reduces each run of spaces to one and drops trailing ones, so the log's padding does not affect
// a comparison. A leading run also becomes one space: "  a  b " gives " a b".
std::string squeeze(const std::string& t) {
  std::string r;
  for (char c : t)
    if (c != ' ' || r.empty() || r.back() != ' ') r += c;
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// The messages of the log, each as its header and text on one line.
std::vector<std::string> log_messages() {
  const std::string all = host::read_file("ZolmErr.txt");
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < all.size()) {
    std::size_t e = all.find("\r\n", p);
    // A last line without \r\n still counts; p then passes the end and the loop stops.
    if (e == std::string::npos) e = all.size();
    const std::string l = all.substr(p, e - p);
    p = e + 2;
    if (l.rfind(" *** ", 0) != 0) continue;
    // Text right after the " *** " prefix starts a new message; a further space there marks a
    // wrapped line, which is joined to the message before it.
    if (l.size() > 5 && l[5] != ' ')
      out.push_back(squeeze(l.substr(5)));
    else if (!out.empty())
      out.back() = squeeze(out.back() + " " + l.substr(5));
  }
  return out;
}

int64_t text_hash(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  // The unsigned char keeps bytes above 127 from being sign-extended, and the unsigned product
  // wraps modulo 2^64. Clearing the top bit afterwards makes the result a nonnegative int64_t.
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return static_cast<int64_t>(h & 0x7fffffffffffffffull);
}

// A negative numopt means the length of opts, while 0 is passed on as it is, which the numopt0
// case needs. The scalars are parameters, so their addresses stay valid during the call.
void dumag(const char* name, int32_t len, int32_t ichp, int32_t iact, std::vector<int32_t> opts,
           double* vals, int32_t numopt = -1) {
  if (numopt < 0) numopt = static_cast<int32_t>(opts.size());
  ZFN(F_DUMAG)(name, len, &ichp, &iact, &numopt, opts.data(), vals);
}

bool is_sentinel(const std::vector<double>& v, std::size_t from = 0) {
  // A NaN also counts as written, since it differs from the sentinel.
  for (std::size_t i = from; i < v.size(); ++i)
    if (v[i] != kSentinel) return false;
  return true;
}

}  // namespace

HOST_TEST(frame_dumag_method_of_lines_builtin_values) {
  host::fresh_log();
  std::vector<double> v(52, kSentinel);
  dumag("kalo", 4, 5, 1, {11}, v.data());
  const int32_t one = 1;
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 0);
  HCHECK(v[0] == 0.0 && v[1] == 0.0 && v[2] == 1.7976931348623157e308 && v[3] == 500.0);
  const double rest[] = {0, 5, 0, 0, 1, 3, 1, 2, 2, 1};
  for (int i = 0; i < 10; ++i) HCHECK(v[4 + i] == rest[i]);
  HCHECK(std::isnan(v[14]) && std::isnan(v[15]) && v[16] == 0.0 && v[17] == kSqrtEps);
  HCHECK(v[18] == 1.0 && v[19] == 0.0);
  // NaN compares unequal to everything, itself included, so these slots need isnan.
  for (int i = 20; i < 50; ++i) HCHECK(std::isnan(v[i]));
  // Option 11 fills exactly 50 values; the last two slots are guards.
  HCHECK(is_sentinel(v, 50));
  for (int i = 0; i < 50; ++i)
    host::record(("frame.dumag.mol" + std::to_string(i + 1)).c_str(), std::isnan(v[i]) ? -1.0 : v[i]);
  HCHECK(host::read_file("ZolmErr.txt").empty());
}

HOST_TEST(frame_dumag_put_get_default) {
  host::fresh_log();
  const int32_t one = 1;
  // Option 1 then -1: the value goes in, then the built-in value is back;
  // one value taken.
  double put1[2] = {0.5, 99.0};
  dumag("KALO", 4, 1, 2, {1, -1}, put1);
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 0);
  // Two options of one value each: the third slot must stay untouched.
  std::vector<double> got(3, kSentinel);
  dumag("KALO", 4, 1, 1, {1, 4}, got.data());
  HCHECK(got[0] == kSqrtEps && got[1] == 0.0 && got[2] == kSentinel);
  // Options 55 and 57 take three values.
  double put2[4] = {1.0, 2.0, 3.0, 4.0};
  dumag("KALO", 4, 5, 2, {55, 57}, put2);
  // A negative option number in a get reads the built-in values, even while the values just put
  // are in effect.
  std::vector<double> g2(7, kSentinel);
  dumag("KALO", 4, 5, 1, {55, 57, -55, -57}, g2.data());
  HCHECK(g2[0] == 1.0 && g2[1] == 2.0 && g2[2] == 3.0);
  HCHECK(g2[3] == kSqrtEps && g2[4] == kSqrtEps && g2[5] == 1.7976931348623157e308 && g2[6] == kSentinel);
  // A long name: its first four characters count.
  dumag("KALO library", 12, 5, 2, {-55, -57}, nullptr);
  // The put above has only negative options, which take no values, hence its null array. This get
  // must find the built-in values again.
  std::vector<double> g3(3, kSentinel);
  dumag("kAlOx", 5, 5, 1, {55, 57}, g3.data());
  HCHECK(g3[0] == kSqrtEps && g3[1] == kSqrtEps && g3[2] == 1.7976931348623157e308);
  HCHECK(host::read_file("ZolmErr.txt").empty());
  for (int i = 0; i < 3; ++i) host::record(("frame.dumag.put" + std::to_string(i)).c_str(), g2[i]);
}

// Every invalid argument: the messages (type 5, their codes, in order), the
// values array untouched, and then the tables untouched.
HOST_TEST(frame_dumag_bad_arguments) {
  // numopt is kept apart from opts so that a case can pass a count that differs from the list's
  // length.
  struct Case {
    const char* key;
    const char* name;
    int32_t len, ichp, iact, numopt;
    std::vector<int32_t> opts;
    std::vector<const char*> messages;
  };
  const char* k1 =
      "TERMINAL ERROR 1 from DUMAG. IACT must be 1 to get option values or 2 to put option values. "
      "IACT = 3 is invalid.";
  // One call can log several errors: iact_name expects codes 1 and 2, and opt0_99 one message per
  // bad option, with positions counted from 1. Chapter 3 lies in KALO's range but has no options,
  // so it gives code 4, while chapter 11 gives code 3. In opt_min, INT32_MIN has no positive
  // counterpart in 32 bits, so it cannot simply be negated to find its option.
  const std::vector<Case> cases = {
      {"iact", "KALO", 4, 1, 3, 1, {1}, {k1}},
      {"iact_name", "KALP", 4, 1, 3, 1, {1},
       {k1, "TERMINAL ERROR 2 from DUMAG. The product name must be either KALO or VEDU. PRODNM = KALP is invalid."}},
      {"iact0", "KALO", 4, 1, 0, 1, {1},
       {"TERMINAL ERROR 1 from DUMAG. IACT must be 1 to get option values or 2 to put option values. "
        "IACT = 0 is invalid."}},
      {"short_len", "KALO", 3, 1, 1, 1, {1},  // only "KAL" may be read
       {"TERMINAL ERROR 2 from DUMAG. The product name must be either KALO or VEDU. PRODNM = KAL is invalid."}},
      {"zero_len", "KALO", 0, 1, 1, 1, {1},
       {"TERMINAL ERROR 2 from DUMAG. The product name must be either KALO or VEDU. PRODNM = is invalid."}},
      {"negative_len", "KALO", -5, 1, 1, 1, {1},
       {"TERMINAL ERROR 2 from DUMAG. The product name must be either KALO or VEDU. PRODNM = is invalid."}},
      {"null_name", nullptr, 0, 1, 1, 1, {1},
       {"TERMINAL ERROR 2 from DUMAG. The product name must be either KALO or VEDU. PRODNM = is invalid."}},
      {"kalo_ch11", "KALO", 4, 11, 1, 1, {1},
       {"TERMINAL ERROR 3 from DUMAG. ICHP = 11 is an invalid KALO chapter number. To get or put KALO "
        "options, ICHP must be between 1 and 10."}},
      {"vedu_ch21", "vedu", 4, 21, 2, 1, {1},
       {"TERMINAL ERROR 3 from DUMAG. ICHP = 21 is an invalid VEDU chapter number. To get or put VEDU "
        "options, ICHP must be between 1 and 20."}},
      {"kalo_ch3", "KALO", 4, 3, 1, 1, {1},
       {"TERMINAL ERROR 4 from DUMAG. No options exist for KALO chapter 3. Only existing options may have "
        "values retrieved from or placed into them."}},
      {"vedu_ch11", "VEDU", 4, 11, 1, 1, {1},
       {"TERMINAL ERROR 4 from DUMAG. No options exist for VEDU chapter 11. Only existing options may have "
        "values retrieved from or placed into them."}},
      {"numopt0", "KALO", 4, 1, 2, 0, {1},
       {"TERMINAL ERROR 5 from DUMAG. NUMOPT = 0 is an invalid number of options. NUMOPT must be greater "
        "than zero."}},
      {"opt12", "KALO", 4, 5, 1, 1, {12},
       {"TERMINAL ERROR 6 from DUMAG. IOPTS(1) = 12 is an invalid KALO chapter 5 option number."}},
      {"opt0_99", "KALO", 4, 1, 2, 2, {0, 99},
       {"TERMINAL ERROR 6 from DUMAG. IOPTS(1) = 0 is an invalid KALO chapter 1 option number.",
        "TERMINAL ERROR 6 from DUMAG. IOPTS(2) = 99 is an invalid KALO chapter 1 option number."}},
      {"opt_min", "KALO", 4, 5, 2, 3, {11, INT32_MIN, -12},
       {"TERMINAL ERROR 6 from DUMAG. IOPTS(2) = -2147483648 is an invalid KALO chapter 5 option number.",
        "TERMINAL ERROR 6 from DUMAG. IOPTS(3) = -12 is an invalid KALO chapter 5 option number."}},
      {"vedu_opt2", "VEDU", 4, 19, 1, 1, {2},
       {"TERMINAL ERROR 6 from DUMAG. IOPTS(1) = 2 is an invalid VEDU chapter 19 option number."}},
  };
  const int32_t one = 1;
  std::vector<double> before(52, kSentinel);
  // Snapshot of the KALO chapter 5 options, compared after all the cases.
  dumag("KALO", 4, 5, 1, {11, 55}, before.data());
  for (const Case& c : cases) {
    // A fresh log for each case, so that it holds this case's messages alone.
    host::fresh_log();
    std::vector<double> vals(60, kSentinel);
    dumag(c.name, c.len, c.ichp, c.iact, c.opts, vals.data(), c.numopt);
    const bool ok_type = ZFN(FC_IERCD)(&one) == 5 && ZFN(F_IERCD)() == 0;
    std::vector<std::string> want;
    for (const char* m : c.messages) want.push_back(squeeze(m));
    const std::vector<std::string> got = log_messages();
    const bool ok_msgs = got == want;
    // Prints the case and both message lists first, because the checks below do not name the case.
    if (!ok_type || !ok_msgs || !is_sentinel(vals)) {
      std::fprintf(stderr, "  case %s:\n", c.key);
      for (const std::string& g : got) std::fprintf(stderr, "    got  %s\n", g.c_str());
      for (const std::string& w : want) std::fprintf(stderr, "    want %s\n", w.c_str());
    }
    HCHECK(ok_type);
    HCHECK(ok_msgs);
    HCHECK(is_sentinel(vals));
    // The hash covers the raw text, so line breaks and spacing that squeeze hides are recorded
    // too.
    host::record(("frame.dumag.log." + std::string(c.key)).c_str(),
                 text_hash(host::read_file("ZolmErr.txt")));
  }
  std::vector<double> after(52, kSentinel);
  dumag("KALO", 4, 5, 1, {11, 55}, after.data());
  // Compares bytes because option 11 holds NaNs, which are never equal as doubles. Had opt_min
  // stored its valid first option before rejecting the others, the sentinels from vals would
  // appear here.
  HCHECK(std::memcmp(before.data(), after.data(), before.size() * sizeof(double)) == 0);
}

// The exit code tells the outcomes apart: 7 for a wrong value from the valid call, 8 if the
// invalid call returns, and 1, which the parent expects, for the library's stop.
HOST_CHILD(frame_child_dumag_default_stop) {
  double v[1] = {0.0};
  dumag("KALO", 4, 1, 1, {1}, v);  // valid: no stop
  if (v[0] != kSqrtEps) std::exit(7);
  dumag("KALO", 4, 1, 1, {6}, v);  // (5, 6) with the default stop action of type 5
  std::exit(8);
}

HOST_TEST(frame_dumag_stops_with_the_default_actions) {
  host::fresh_log();
  // Disconnects the parent's log while the child runs; F_INITZOLM below connects it again.
  ZFN(F_FREEZOLM)();
  HCHECK_EQ(host::run_child("frame_child_dumag_default_stop"), 1);
  ZFN(F_INITZOLM)();
}
