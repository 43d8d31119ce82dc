// Length checks of the transforms and their initialisers, and work arrays
// that do not belong to the length: one type 5 message under the routine's
// own name, nothing written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "frame_fixture.h"
#include "transforms/fft/fft.h"

namespace {

const std::string kAtLeastOne = "It must be at least 1.";
const std::string kGreaterThanOne = "It must be greater than 1.";

using Call = std::function<void(int n, const double* x, double* y, double* w)>;

struct Routine {
  const char* name;
  Call call;
  int least;
};

Call init(void (*f)(int, double*)) {
  return [f](int n, const double*, double*, double* w) { f(n, w); };
}
Call transform(void (*f)(int, const double*, double*, double*)) {
  return [f](int n, const double* x, double* y, double* w) { f(n, x, y, w); };
}

const std::vector<Routine>& routines() {
  static const std::vector<Routine> r = {
      {"DFFTRI", init(zolm::fft::dfftri), 1},    {"DF2TRF", transform(zolm::fft::df2trf), 1},
      {"DF2TRB", transform(zolm::fft::df2trb), 1}, {"DFSINI", init(zolm::fft::dfsini), 2},
      {"DF2INT", transform(zolm::fft::df2int), 2}, {"DFCOSI", init(zolm::fft::dfcosi), 2},
      {"DF2OST", transform(zolm::fft::df2ost), 2}, {"DQCOSI", init(zolm::fft::dqcosi), 1},
      {"DQSINI", init(zolm::fft::dqsini), 1},    {"DQ2OSF", transform(zolm::fft::dq2osf), 1},
      {"DQ2OSB", transform(zolm::fft::dq2osb), 1}, {"DQ2INF", transform(zolm::fft::dq2inf), 1},
      {"DQ2INB", transform(zolm::fft::dq2inb), 1},
  };
  return r;
}

class TransformsErrors : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();  // stop actions off, messages to the log
  }
  // The log with wrapped message lines joined again.
  static std::string messages() {
    std::string all;
    for (const std::string& line : log_lines()) {
      const size_t text = line.find_first_not_of(' ', 4);
      if (line.rfind(" ***", 0) == 0 && text > 5 && text != std::string::npos &&
          line.compare(4, 2, "  ") == 0)
        all += " " + line.substr(text);  // continuation of the line before
      else
        all += "\n" + line;
    }
    return all;
  }
};

TEST_F(TransformsErrors, TooShortIsReportedAndNothingIsWritten) {
  for (const Routine& r : routines()) {
    for (int n : {r.least - 1, -3}) {
      SCOPED_TRACE(std::string(r.name) + " N = " + std::to_string(n));
      F_CLEARZOLMERR();
      const std::vector<double> x(8, 1.0);
      std::vector<double> y(8, 5.0), w(64, 9.0);
      r.call(n, x.data(), y.data(), w.data());
      EXPECT_EQ(zolm::n1rty(1), 5);
      EXPECT_EQ(zolm::n1rcd(1), 1);
      EXPECT_EQ(y, std::vector<double>(8, 5.0));
      EXPECT_EQ(w, std::vector<double>(64, 9.0));
      const std::string want = std::string(" *** TERMINAL ERROR 1 from ") + r.name +
                               ".  The length of the sequence N = " + std::to_string(n) + ".  " +
                               (r.least == 1 ? kAtLeastOne : kGreaterThanOne);
      EXPECT_NE(messages().find(want), std::string::npos) << messages();
    }
  }
}

// A valid call pushes no name: the outcome of the previous call stays.
TEST_F(TransformsErrors, ValidCallsPushNothing) {
  std::vector<double> w(2 * 8 + 15);
  zolm::fft::dfftri(0, w.data());
  ASSERT_EQ(zolm::n1rty(1), 5);
  zolm::fft::dfftri(8, w.data());
  const std::vector<double> x(8, 1.0);
  std::vector<double> y(8);
  zolm::fft::df2trf(8, x.data(), y.data(), w.data());
  zolm::fft::df2trb(8, x.data(), y.data(), w.data());
  EXPECT_EQ(zolm::n1rty(1), 5);
  EXPECT_EQ(zolm::n1rcd(1), 1);
}

// A work array set up for another length (or never set up) is refused
// before anything is read beyond the array that the right length needs.
TEST_F(TransformsErrors, WorkArrayOfAnotherLengthIsRefused) {
  struct Case {
    const char* name;
    void (*init)(int, double*);
    void (*tr)(int, const double*, double*, double*);
    int (*size)(int);
  };
  const Case cases[] = {
      {"DF2TRF", zolm::fft::dfftri, zolm::fft::df2trf, [](int n) { return 2 * n + 15; }},
      {"DF2TRB", zolm::fft::dfftri, zolm::fft::df2trb, [](int n) { return 2 * n + 15; }},
      {"DF2INT", zolm::fft::dfsini, zolm::fft::df2int, [](int n) { return n / 2 + 2 * (n + 1) + 15; }},
      {"DF2OST", zolm::fft::dfcosi, zolm::fft::df2ost, [](int n) { return n + 2 * (n - 1) + 15; }},
      {"DQ2OSF", zolm::fft::dqcosi, zolm::fft::dq2osf, [](int n) { return 3 * n + 15; }},
      {"DQ2OSB", zolm::fft::dqcosi, zolm::fft::dq2osb, [](int n) { return 3 * n + 15; }},
      {"DQ2INF", zolm::fft::dqsini, zolm::fft::dq2inf, [](int n) { return 3 * n + 15; }},
      {"DQ2INB", zolm::fft::dqsini, zolm::fft::dq2inb, [](int n) { return 3 * n + 15; }},
  };
  const int n = 24;
  for (const Case& c : cases) {
    for (int other : {0, 10, 40}) {  // 0: never initialised
      SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(other));
      F_CLEARZOLMERR();
      std::vector<double> w(std::max(c.size(n), c.size(other)), 0.0);
      if (other > 0) c.init(other, w.data());
      w.resize(c.size(n));  // exactly what N needs
      const std::vector<double> before = w;
      const std::vector<double> x(n + 1, 1.0);
      std::vector<double> y(n + 1, 5.0);
      c.tr(n, x.data(), y.data(), w.data());
      EXPECT_EQ(zolm::n1rty(1), 5);
      EXPECT_EQ(zolm::n1rcd(1), 2);
      EXPECT_EQ(y, std::vector<double>(n + 1, 5.0));
      EXPECT_EQ(w, before);
      const std::string want = std::string(" *** TERMINAL ERROR 2 from ") + c.name +
                               ".  The work array WTAB was not initialised for the length N = 24.";
      EXPECT_NE(messages().find(want), std::string::npos) << messages();
    }
  }
}

// Factor tables whose product is right but whose order the passes cannot
// take (an odd factor before a 4, a 2 that is not first, an even factor
// other than 2 and 4) are refused as well.
TEST_F(TransformsErrors, ReorderedFactorTableIsRefused) {
  const int n = 24;  // stored as (2, 4, 3)
  const std::vector<std::vector<double>> tampered = {{2, 3, 4}, {4, 2, 3}, {4, 6}, {8, 3}};
  for (const std::vector<double>& f : tampered) {
    std::vector<double> w(2 * n + 15);
    zolm::fft::dfftri(n, w.data());
    ASSERT_EQ(w[2 * n + 1], 3.0);
    w[2 * n + 1] = static_cast<double>(f.size());
    for (size_t i = 0; i < f.size(); ++i) w[2 * n + 2 + i] = f[i];
    const std::vector<double> x(n, 1.0);
    std::vector<double> y(n, 5.0);
    zolm::fft::df2trf(n, x.data(), y.data(), w.data());
    EXPECT_EQ(zolm::n1rty(1), 5);
    EXPECT_EQ(zolm::n1rcd(1), 2);
    EXPECT_EQ(y, std::vector<double>(n, 5.0));
  }
}

// 2 * 3^13 has 14 factors, one more than the work array has room for.
TEST_F(TransformsErrors, LengthWithTooManyFactorsIsRefused) {
  const int n = 2 * 1594323;
  std::vector<double> w(2 * n + 15, 3.0);
  zolm::fft::dfftri(n, w.data());
  EXPECT_EQ(zolm::n1rty(1), 5);
  EXPECT_EQ(zolm::n1rcd(1), 2);
  EXPECT_EQ(w[2 * n], 3.0);
  EXPECT_NE(messages().find(
                "from DFFTRI.  The length of the sequence N = 3188646 has more than 13 factors."),
            std::string::npos)
      << messages();
  // 3^13 (13 factors) fits.
  const int n13 = 1594323;
  zolm::fft::dfftri(n13, w.data());
  EXPECT_EQ(w[2 * n13 + 1], 13.0);
}

}  // namespace
