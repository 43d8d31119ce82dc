// The options manager: built-in values of the four tables, get/put/default
// semantics, the checks in their order with their messages, and calls that
// must leave the values array and the tables untouched.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "frame/options.h"
#include "frame_fixture.h"

namespace {

// Built-in values for the comparisons below. kSqrtEps is the square root of 2^-52, and kSentinel
// equals none of the built-in values, so a slot that still holds it was not written.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kHuge = 1.7976931348623157e308;
const double kSqrtEps = 0x1p-26;
constexpr int kMaxInt = 2147483647;
constexpr double kSentinel = -12345.5;

// A plain == would fail for the many NaN entries of the tables and would take 0.0 and -0.0 for
// equal. Here any NaN matches any NaN, and everything else must agree bit for bit.
bool same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

using frame_test::log_messages;
using frame_test::squeeze;

// Action 1 gets values. The options manager receives a bare pointer and no length, so nvals must
// be at least the number of values the options hold. Callers often ask for one slot more, whose
// sentinel shows that nothing was written past the end.
std::vector<double> dget(std::string_view lib, int ichp, std::vector<int> opts, std::size_t nvals) {
  std::vector<double> v(nvals, kSentinel);
  zolm::dumag(lib, ichp, 1, static_cast<int>(opts.size()), opts.data(), v.data());
  return v;
}

// The integer counterpart of dget, with -99 as the mark of an untouched slot.
std::vector<int> iget(std::string_view lib, int ichp, std::vector<int> opts, std::size_t nvals) {
  std::vector<int> v(nvals, -99);
  zolm::iumag(lib, ichp, 1, static_cast<int>(opts.size()), opts.data(), v.data());
  return v;
}

// The method-of-lines option as built in: 20 values, then 30 NaNs.
std::vector<double> mol_builtin() {
  std::vector<double> v = {0, 0, kHuge, 500, 0, 5, 0, 0, 1, 3, 1, 2, 2, 1, kNaN, kNaN, 0, kSqrtEps, 1, 0};
  v.resize(50, kNaN);
  return v;
}

// A size mismatch ends only this helper, before any element is read out of range; the calling test
// goes on. Values are numbered from 1 in the failure text.
void expect_same(const std::vector<double>& a, const std::vector<double>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(same(a[i], b[i])) << "value " << i + 1;
}

using OptionsTest = FrameTest;

}  // namespace

TEST_F(OptionsTest, DoubleBuiltInValues) {
  F_INITZOLM();
  // Lower case counts: the first four characters, upper-cased.
  std::vector<double> mol = dget("kalo", 5, {11}, 51);
  expect_same(std::vector<double>(mol.begin(), mol.begin() + 50), mol_builtin());
  EXPECT_EQ(mol[50], kSentinel);  // 50 values exactly
  expect_same(dget("KALO", 1, {1, 2, 3, 4, 5}, 6), {kSqrtEps, kSqrtEps, kSqrtEps, 0, kSqrtEps, kSentinel});
  // Chapter 5 options 51..70: 51-54 NaN, 55 two values, 56 NaN, 57 huge, 58-70 NaN.
  std::vector<int> opts;
  for (int k = 51; k <= 70; ++k) opts.push_back(k);
  // Twenty options give 21 values because option 55 has two. Four NaNs and the four values of
  // options 55 to 57 make eight, the resize adds thirteen NaNs for 58 to 70, and the sentinel
  // closes the list as value 22.
  std::vector<double> want(4, kNaN);
  want.insert(want.end(), {kSqrtEps, kSqrtEps, kNaN, kHuge});
  want.resize(21, kNaN);
  want.push_back(kSentinel);
  expect_same(dget("Kalo", 5, opts, 22), want);
  expect_same(dget("KALO", 10, {1}, 2), {3.0, kSentinel});
  expect_same(dget("vedu", 19, {1}, 2), {3.0, kSentinel});
  EXPECT_EQ(log_text(), "");
  EXPECT_EQ(zolm::n1rty(1), 0);
}

TEST_F(OptionsTest, IntegerBuiltInValues) {
  F_INITZOLM();
  // Nine options return 14 values, as some hold more than one: the last three are the pair 1, 2 of
  // option 17 and the 1 of option 21. The 15th slot keeps its mark.
  EXPECT_EQ(iget("KALO", 1, {5, 6, 10, 11, 13, 14, 16, 17, 21}, 15),
            (std::vector<int>{1, kMaxInt, kMaxInt, 1, 1, 0, 0, 1, 16, 0, 1, 1, 2, 1, -99}));
  EXPECT_EQ(iget("KALO", 2, {1}, 8), (std::vector<int>{1, 16, 0, 1, 1, 16, 0, 1}));
  // Options 6 and 7 hold lists of option numbers: 51 to 100, the range read from the integer table
  // below, and 51 to 70, the range of the double table.
  std::vector<int> v6 = iget("KALO", 5, {6}, 50), v7 = iget("KALO", 5, {7}, 20);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(v6[i], 51 + i);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(v7[i], 51 + i);
  EXPECT_EQ(iget("KALO", 5, {11, 12}, 2), (std::vector<int>{0, 0}));
  std::vector<int> opts;
  for (int k = 51; k <= 100; ++k) opts.push_back(k);
  const int m = kMaxInt;
  // Fifty options return 51 values, the extra one coming from the pair marked 85. The 36 values
  // listed here are followed by 15 times kMaxInt for options 86 to 100.
  std::vector<int> want = {0, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           5, m, m, 0, 0, 0, 0, 0, 1, m, 0, 1, m, 1, 0, m, 0, /* 85 */ 0, 0};
  want.resize(51, m);
  EXPECT_EQ(iget("KALO", 5, opts, 51), want);
  EXPECT_EQ(iget("KALO", 10, {1, 2, 3}, 3), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(iget("VEDU", 19, {1, 2, 3}, 3), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(log_text(), "");
}

TEST_F(OptionsTest, OptionsWithoutValuesAreInvalid) {
  F_INITZOLM();
  // Every option number of every chapter: valid exactly where values exist.
  struct Chapter {
    const char* lib;
    int ichp, nopt;
    std::vector<int> valued;
  };
  std::vector<int> ch5 = {11};
  for (int k = 51; k <= 70; ++k) ch5.push_back(k);
  const Chapter chapters[] = {{"KALO", 1, 5, {1, 2, 3, 4, 5}}, {"KALO", 5, 70, ch5},
                              {"KALO", 10, 1, {1}}, {"VEDU", 19, 1, {1}}};
  for (const Chapter& c : chapters) {
    // The range runs one past each end and through 0. Negative numbers count as valid where their
    // absolute value is, since they name the same option. Getting them changes no table, so the
    // loop leaves no trace for later tests.
    for (int k = -c.nopt - 1; k <= c.nopt + 1; ++k) {
      double v[60];
      for (double& x : v) x = kSentinel;
      const int opt[1] = {k};
      zolm::dumag(c.lib, c.ichp, 1, 1, opt, v);
      const bool valued = std::find(c.valued.begin(), c.valued.end(), std::abs(k)) != c.valued.end();
      // An expected 0 after an invalid call also shows that a valid call clears the error left by
      // the previous one.
      EXPECT_EQ(zolm::n1rty(1), valued ? 0 : 5) << c.lib << " " << c.ichp << " option " << k;
      if (!valued) {
        EXPECT_EQ(zolm::n1rcd(1), 6);
        EXPECT_EQ(v[0], kSentinel);
      }
    }
  }
}

TEST_F(OptionsTest, PutGetAndRestore) {
  F_INITZOLM();
  // Options 1 and -1: the value goes into option 1, then its built-in value
  // comes back; only one value is taken from the array.
  const int o1[2] = {1, -1};
  double put1[2] = {0.5, 99.0};
  // Action 2 puts values. Option -1 takes its value from the built-in table, so 99.0 is never
  // used.
  zolm::dumag("KALO", 1, 2, 2, o1, put1);
  EXPECT_EQ(zolm::n1rty(1), 0);
  expect_same(dget("KALO", 1, {1}, 1), {kSqrtEps});

  // Options 55 and 57 take three values: two, then one.
  const int o2[2] = {55, 57};
  double put2[4] = {1.0, 2.0, 3.0, 4.0};
  zolm::dumag("KALO", 5, 2, 2, o2, put2);
  expect_same(dget("KALO", 5, {55, 57, 56}, 5), {1.0, 2.0, 3.0, kNaN, kSentinel});
  // A negative number gets the built-in values while the current ones stay.
  expect_same(dget("KALO", 5, {-55, 55, -57}, 6), {kSqrtEps, kSqrtEps, 1.0, 2.0, kHuge, kSentinel});
  // The same option twice: processed in order.
  const int o3[3] = {57, 57, -55};
  // Two values serve three options: 57 receives 7 and then 8, and -55 consumes nothing.
  double put3[2] = {7.0, 8.0};
  zolm::dumag("KALO", 5, 2, 3, o3, put3);
  expect_same(dget("KALO", 5, {57, 55}, 3), {8.0, kSqrtEps, kSqrtEps});
  // VEDU's table is its own.
  const int o4[1] = {1};
  double put4[1] = {-1.0};
  zolm::dumag("VEDU", 19, 2, 1, o4, put4);
  // KALO chapter 10 and VEDU chapter 19 both start at 3.0, so a shared table would show here as
  // -1.0.
  expect_same(dget("KALO", 10, {1}, 1), {3.0});
  expect_same(dget("VEDU", 19, {1, -1}, 2), {-1.0, 3.0});
  // The whole method-of-lines vector.
  std::vector<double> mol(50);
  // The quarter makes every entry differ from the built-in vector, so an entry that was not stored
  // would be noticed.
  for (int i = 0; i < 50; ++i) mol[i] = i + 0.25;
  const int o11[1] = {11};
  zolm::dumag("KALO", 5, 2, 1, o11, mol.data());
  expect_same(dget("KALO", 5, {11}, 50), mol);
  expect_same(dget("KALO", 5, {-11}, 50), mol_builtin());

  // Restore everything this test changed.
  const int back5[3] = {-11, -55, -57}, back19[1] = {-1};
  // The tables outlive a test, since the fixture resets only the error state, the log and the
  // directory. A null array will do here because restoring takes no values from it.
  zolm::dumag("KALO", 5, 2, 3, back5, nullptr);
  zolm::dumag("VEDU", 19, 2, 1, back19, nullptr);
  expect_same(dget("KALO", 5, {11}, 50), mol_builtin());
  expect_same(dget("KALO", 5, {55, 57}, 3), {kSqrtEps, kSqrtEps, kHuge});
  EXPECT_EQ(log_text(), "");
}

// The put uses a lower-case product name and the get an upper-case one, and both reach the same
// table. Three values serve two options: 8 goes to option 21, then 5 and 6 to option 17. Reading
// -21 gives the built-in 1 while 8 is still current.
TEST_F(OptionsTest, IntegerPutAndRestore) {
  F_INITZOLM();
  const int o[2] = {21, 17};
  int put[3] = {8, 5, 6};
  zolm::iumag("kalo", 1, 2, 2, o, put);
  EXPECT_EQ(iget("KALO", 1, {21, 17, -21}, 4), (std::vector<int>{8, 5, 6, 1}));
  const int back[2] = {-21, -17};
  zolm::iumag("KALO", 1, 2, 2, back, nullptr);
  EXPECT_EQ(iget("KALO", 1, {21, 17}, 3), (std::vector<int>{1, 1, 2}));
}

// Bad calls: the messages posted, in order, and nothing touched.
TEST_F(OptionsTest, ChecksInTheirOrderWithTheirMessages) {
  struct Case {
    std::string name;
    int ichp, iact, numopt;
    std::vector<int> opts;
    std::vector<std::string> messages;
  };
  // A bad action does not stop the check of the product name, and a chapter without options does
  // not stop the check of NUMOPT, so these calls post two messages. A chapter out of range ends
  // the checks. Each bad option number gets its own message, and one bad number blocks the whole
  // call: {0, 2, 99} returns nothing for option 2 either. INT_MIN is included because its absolute
  // value does not fit in an int.
  const std::vector<Case> cases = {
      {"KALO", 1, 3, 1, {1},
       {"TERMINAL ERROR 1 from DUMAG.  IACT must be 1 to get option values or 2 to put option values.  "
        "IACT = 3 is invalid."}},
      {"KALP", 1, 3, 1, {1},
       {"TERMINAL ERROR 1 from DUMAG.  IACT must be 1 to get option values or 2 to put option values.  "
        "IACT = 3 is invalid.",
        "TERMINAL ERROR 2 from DUMAG.  The product name must be either KALO or VEDU.  PRODNM = KALP is "
        "invalid."}},
      {"xy", 1, 1, 1, {1},
       {"TERMINAL ERROR 2 from DUMAG.  The product name must be either KALO or VEDU.  PRODNM = XY is "
        "invalid."}},
      {"KALO", 11, 1, 0, {1},  // chapter, then nothing more: NUMOPT is not looked at
       {"TERMINAL ERROR 3 from DUMAG.  ICHP = 11 is an invalid KALO chapter number.  To get or put KALO "
        "options, ICHP must be between 1 and 10."}},
      {"VEDU", 0, 1, 1, {1},
       {"TERMINAL ERROR 3 from DUMAG.  ICHP = 0 is an invalid VEDU chapter number.  To get or put VEDU "
        "options, ICHP must be between 1 and 20."}},
      {"KALO", 3, 1, 0, {1},
       {"TERMINAL ERROR 4 from DUMAG.  No options exist for KALO chapter 3.  Only existing options may "
        "have values retrieved from or placed into them.",
        "TERMINAL ERROR 5 from DUMAG.  NUMOPT = 0 is an invalid number of options.  NUMOPT must be "
        "greater than zero."}},
      {"VEDU", 11, 1, 1, {1},
       {"TERMINAL ERROR 4 from DUMAG.  No options exist for VEDU chapter 11.  Only existing options may "
        "have values retrieved from or placed into them."}},
      {"KALO", 1, 1, -4, {1},
       {"TERMINAL ERROR 5 from DUMAG.  NUMOPT = -4 is an invalid number of options.  NUMOPT must be "
        "greater than zero."}},
      {"KALO", 1, 1, 3, {0, 2, 99},
       {"TERMINAL ERROR 6 from DUMAG.  IOPTS(1) = 0 is an invalid KALO chapter 1 option number.",
        "TERMINAL ERROR 6 from DUMAG.  IOPTS(3) = 99 is an invalid KALO chapter 1 option number."}},
      {"KALO", 5, 1, 2, {11, 12},
       {"TERMINAL ERROR 6 from DUMAG.  IOPTS(2) = 12 is an invalid KALO chapter 5 option number."}},
      {"KALO", 5, 2, 2, {INT_MIN, -71},
       {"TERMINAL ERROR 6 from DUMAG.  IOPTS(1) = -2147483648 is an invalid KALO chapter 5 option number.",
        "TERMINAL ERROR 6 from DUMAG.  IOPTS(2) = -71 is an invalid KALO chapter 5 option number."}},
      {"VEDU", 19, 2, 1, {INT_MAX},
       {"TERMINAL ERROR 6 from DUMAG.  IOPTS(1) = 2147483647 is an invalid VEDU chapter 19 option number."}},
  };
  // Option 11 gives 50 values and option 55 two. The same read after the loop shows that the
  // rejected puts changed neither.
  const std::vector<double> before = dget("KALO", 5, {11, 55}, 52);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " ichp " + std::to_string(c.ichp));
    // Each case starts with an empty, open log, so that only its own messages are compared.
    F_CLEARZOLMERR();
    F_INITZOLM();
    std::vector<double> vals(60, kSentinel);
    zolm::dumag(c.name, c.ichp, c.iact, c.numopt, c.opts.data(), vals.data());
    EXPECT_EQ(zolm::n1rty(1), 5);
    // In the cases that put, these sentinels are the input, and the comparison with the earlier
    // read is what detects a stored value.
    for (double v : vals) EXPECT_EQ(v, kSentinel);
    std::vector<std::string> want;
    // The log wraps long messages at varying places, so both sides are compared with their runs of
    // blanks reduced to one.
    for (const std::string& m : c.messages) want.push_back(squeeze(m));
    EXPECT_EQ(log_messages(log_lines()), want);
  }
  expect_same(dget("KALO", 5, {11, 55}, 52), before);
}

TEST_F(OptionsTest, IumagPostsUnderItsOwnName) {
  F_INITZOLM();
  int v[2] = {-1, -1};
  const int o[1] = {4};
  zolm::iumag("KALO", 1, 1, 1, o, v);  // option 4 of chapter 1 has no values
  EXPECT_EQ(zolm::n1rty(1), 5);
  EXPECT_EQ(zolm::n1rcd(1), 6);
  EXPECT_EQ(v[0], -1);
  EXPECT_EQ(log_messages(log_lines()),
            (std::vector<std::string>{
                squeeze("TERMINAL ERROR 6 from IUMAG.  IOPTS(1) = 4 is an invalid KALO chapter 1 option number.")}));
}

TEST_F(OptionsTest, Achar) {
  F_INITZOLM();
  EXPECT_EQ(zolm::achar(65), 'A');
  EXPECT_EQ(zolm::achar(0), '\0');
  EXPECT_EQ(zolm::achar(255), static_cast<char>(255));
  EXPECT_EQ(zolm::achar(256 + 66), 'B');  // the low byte
  // The empty log is checked before the negative argument, whose message would fill it. Up to here
  // even 256 + 66 = 322 is accepted silently and gives character 66.
  EXPECT_EQ(log_text(), "");
  EXPECT_EQ(zolm::achar(-3), '\0');
  EXPECT_EQ(zolm::n1rty(1), 5);
  EXPECT_EQ(log_messages(log_lines()),
            (std::vector<std::string>{
                squeeze("TERMINAL ERROR 1 from ACHAR.  The ASCII value must be non-negative while I = -3 is given.")}));
}

// With the check switch at 1 an invalid call posts nothing, and leaves no
// arguments behind for the next message posted.
TEST_F(OptionsTest, SilencedChecksLeaveNoArgumentsBehind) {
  F_INITZOLM();
  const int sw[1] = {2};  // control option 2: the check switch
  int one[1] = {1};
  // The switch sits in the integer table of chapter 10, yet it governs the checks of dumag as
  // well.
  zolm::iumag("KALO", 10, 2, 1, sw, one);
  std::vector<double> vals(4, kSentinel);
  const int bad[1] = {99};
  zolm::dumag("KALO", 5, 1, 1, bad, vals.data());
  EXPECT_EQ(zolm::n1rty(1), 0);
  EXPECT_EQ(vals[0], kSentinel);
  const int restore[1] = {-2};
  // The restore must come before the last call, which is expected to post again, and it also keeps
  // later tests from running with their checks off.
  zolm::iumag("KALO", 10, 2, 1, restore, nullptr);
  const int other[1] = {98};
  // A different bad number is used on purpose: the first record of an argument wins, so one left
  // over from the silent call would print 99 in place of 98.
  zolm::dumag("KALO", 5, 1, 1, other, vals.data());
  EXPECT_EQ(log_messages(log_lines()),
            (std::vector<std::string>{
                squeeze("TERMINAL ERROR 6 from DUMAG.  IOPTS(1) = 98 is an invalid KALO chapter 5 option number.")}));
}
