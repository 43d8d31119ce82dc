// Message layouts, argument formats and argument records, checked against
// literal text.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "frame/machine.h"
#include "frame_fixture.h"

using Lines = std::vector<std::string>;

namespace {
// Opens the log with every stop off, as a host does first.
void init() { F_INITZOLM(); }
}  // namespace

// The host sees type 5 at level 1 but code 0, although the log prints error 5. The result is a
// NaN, so a caller that ignores the error state still notices.
TEST_F(FrameTest, DmachZeroWritesTwoLinesAndNoTraceback) {
  init();
  const int32_t zero = 0, one = 1;
  const double v = F_DMACH(&zero);
  EXPECT_EQ(F_DIFNAN(&v), -1);
  EXPECT_EQ(FC_IERCD(&one), 5);
  EXPECT_EQ(F_IERCD(), 0);
  F_FREEZOLM();
  EXPECT_EQ(log_text(),
            "\r\n"
            " *** TERMINAL ERROR 5 from DMACH.  The argument must be between 1 and 8\r\n"
            " ***          inclusive. N = 0\r\n");
}

// Each case deletes and reopens the log, because log_lines reads the whole file and would
// otherwise return earlier cases too. The names also show a case rule: dM2LCH prints as DM2LCH,
// while the all-lower-case divmrk stays as it is.
TEST_F(FrameTest, FirstLineLayouts) {
  init();
  struct Case {
    const char* name;
    const char* text;
    Lines want;
  };
  // " 1 from DQDAG" leaves R = 46 characters: ".  " and 43 more fit on one line.
  const std::string fits43(43, 'x');
  // The text up to and including DQDAG takes 32 columns, so with R = 46 the line ends at column
  // 78, the same limit as a continuation line of 14 + 64. The pair %/ forces a break and is not
  // printed itself.
  const std::vector<Case> cases = {
      {"DQDAG", fits43.c_str(), {"", " *** TERMINAL ERROR 1 from DQDAG.  " + fits43}},
      {"DQDAG",
       "ab%/cd",
       {"", " *** TERMINAL ERROR 1 from DQDAG.  ab", " ***          cd"}},
      {"dM2LCH", "short", {"", " *** TERMINAL ERROR 1 from DM2LCH.  short"}},
      {"divmrk", "short", {"", " *** TERMINAL ERROR 1 from divmrk.  short"}},
  };
  for (const Case& c : cases) {
    zolm::frame::log_close_delete();
    zolm::frame::log_open();
    {
      zolm::Routine r(c.name);
      zolm::e1mes(5, 1, c.text);
      zolm::e1mes(0, 0, " ");
    }
    EXPECT_EQ(log_lines(), c.want) << c.text;
  }
  // One character more than R: broken at the last blank before R.
  zolm::frame::log_close_delete();
  zolm::frame::log_open();
  {
    zolm::Routine r("DQDAG");
    // The text is 40 + 1 + 3 = 44 characters, one above the 43 that fit. The blank at the break is
    // dropped from the first line, unlike on continuation lines.
    zolm::e1mes(5, 1, std::string(40, 'a') + " " + "bbb");
    zolm::e1mes(0, 0, " ");
  }
  EXPECT_EQ(log_lines(),
            (Lines{"", " *** TERMINAL ERROR 1 from DQDAG.  " + std::string(40, 'a'), " ***          bbb"}));
}

TEST_F(FrameTest, ContinuationLinesAtTheWidthLimit) {
  init();
  // Words of 9 characters and a blank: continuation lines end at their break
  // blank, which they keep; a 100-character word is cut at 64.
  std::string text;
  // The first line holds four words, 39 characters, since a fifth would need 49 of the 43
  // available. The next holds six words with their blanks, 60 of 64. The last four words stand
  // alone because the run of z has no blank to break at, and its 100 characters split into 64 and
  // 36.
  for (int i = 0; i < 14; ++i) text += "wordword" + std::to_string(i % 10) + " ";
  text += std::string(100, 'z');
  {
    zolm::Routine r("DQDAG");
    zolm::e1mes(5, 1, text);
    zolm::e1mes(0, 0, " ");
  }
  const Lines got = log_lines();
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[1], " *** TERMINAL ERROR 1 from DQDAG.  wordword0 wordword1 wordword2 wordword3");
  EXPECT_EQ(got[2], " ***          wordword4 wordword5 wordword6 wordword7 wordword8 wordword9 ");
  EXPECT_EQ(got[3], " ***          wordword0 wordword1 wordword2 wordword3 ");
  EXPECT_EQ(got[4], " ***          " + std::string(64, 'z'));
  EXPECT_EQ(got[5], " ***          " + std::string(36, 'z'));
  for (const std::string& l : got) EXPECT_LE(l.size(), 14u + 64u);
}

// DQ2AG runs inside DQDAG, which runs inside the host's level USER, so three levels are listed,
// innermost first. The inner name is given as dQ2AG and appears as DQ2AG both in the message and
// in the table.
TEST_F(FrameTest, TracebackAtLevelThree) {
  init();
  {
    zolm::Routine outer("DQDAG");
    {
      zolm::Routine inner("dQ2AG");
      zolm::e1mes(5, 7, "bad");
      zolm::e1mes(0, 0, " ");
    }
    zolm::e1mes(0, 0, " ");
  }
  // Name in columns 6-37, type right-justified in 38-43, code in 50-55.
  auto row = [](std::string name, int type, int code, bool internal) {
    // The columns add up to 5 + 32 + 6 + 6 + 6 = 55, which the last check confirms. Type and code
    // must have at most six characters, or the subtraction in the padding wraps around. The name
    // is taken by value because it is padded in place.
    name.resize(32, ' ');
    std::string t = std::to_string(type), c = std::to_string(code);
    return "     " + name + std::string(6 - t.size(), ' ') + t + std::string(6, ' ') +
           std::string(6 - c.size(), ' ') + c + (internal ? "    (Called internally)" : "");
  };
  EXPECT_EQ(log_lines(),
            (Lines{"",
                   " *** TERMINAL ERROR 7 from DQ2AG.  bad",
                   "     Here is a traceback of subprogram calls in reverse order:",
                   "     Routine name                    Error type  Error code",
                   "     ------------                    ----------  ----------",
                   row("DQ2AG", 5, 7, true), row("DQDAG", 0, 0, false), row("USER", 0, 0, false)}));
  EXPECT_EQ(row("USER", 0, 0, false).size(), 55u);
}

// Doubles print 15 decimals with the exponent letter D, floats six with E. An exponent of three
// digits takes the letter's place, as in +308, so the field keeps its width.
TEST_F(FrameTest, ArgumentFormats) {
  using zolm::frame::format_double;
  using zolm::frame::format_single;
  EXPECT_EQ(format_double(0.0), "0.000000000000000D+00");
  EXPECT_EQ(format_double(1.0), "1.000000000000000D+00");
  EXPECT_EQ(format_double(-2.5e-3), "-2.500000000000000D-03");
  EXPECT_EQ(format_double(zolm::dmach(2)), "1.797693134862316+308");
  EXPECT_EQ(format_double(zolm::dmach(1)), "2.225073858507201-308");
  EXPECT_EQ(format_double(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(format_double(INFINITY), "Infinity");
  EXPECT_EQ(format_double(-INFINITY), "-Infinity");
  // The literal lies 1e4 below 1e21, less than half the spacing of 131072 there, so the argument
  // is already 1e21 itself.
  EXPECT_EQ(format_double(9.9999999999999999e20), "1.000000000000000D+21");
  EXPECT_EQ(format_single(0.0f), "0.000000E+00");
  EXPECT_EQ(format_single(1.5f), "1.500000E+00");
  EXPECT_EQ(format_single(-3.0e-7f), "-3.000000E-07");
}

// A placeholder without a matching record, with an unknown kind or with an index outside 1 to 9
// stays in the text as written. A positive index to e1argl trims blanks at both ends, a negative
// one keeps them.
TEST_F(FrameTest, PlaceholdersAndRecords) {
  struct Case {
    void (*store)();
    const char* text;
    const char* want;
  };
  const std::vector<Case> cases = {
      {[] { zolm::e1argi(1, 50); }, "%(I1)%(i1)", ".  5050"},
      {[] { zolm::e1argi(1, 7); }, "%(I0) %(X1) %(I2)", ".  %(I0) %(X1) %(I2)"},
      {[] { zolm::e1argi(1, 1); zolm::e1argi(1, 2); }, "v=%(I1)", ".  v=1"},  // first wins
      {[] { zolm::e1argi(10, 3); zolm::e1argi(0, 3); }, "%(I1)", ".  %(I1)"},
      {[] { zolm::e1argi(1, -42); }, "%(I1)", ".  -42"},
      {[] { zolm::e1argl(1, "  pad  "); }, "[%(L1)]", ".  [pad]"},
      {[] { zolm::e1argl(-1, "ab  "); }, "[%(L1)]", ".  [ab  ]"},
      {[] { zolm::e1argc(1, {1.0f, 0.0f}); }, "%(C1)", ".  (1.000000E+00,0.000000E+00)"},
      {[] { zolm::e1argz(2, {-1.0, 2.0}); },
       "%(z2)",
       ".  (-1.000000000000000D+00,2.000000000000000D+00)"},
      {[] { zolm::e1argr(3, 1.5f); zolm::e1argd(3, 2.0); }, "%(R3) %(D3)",
       ".  1.500000E+00 2.000000000000000D+00"},
  };
  for (const Case& c : cases) {
    zolm::Routine r("T");
    // Records must not survive from one case to the next: the first record of a number wins, so a
    // leftover I1 = 7 from the second case would turn the third one's "v=1" into "v=7".
    c.store();
    zolm::e1mes(4, 1, c.text);
    // msgsav is read before the closing e1mes(0, 0, " "), while the message is still the current
    // one.
    EXPECT_EQ(zolm::frame::raw_state().msgsav, c.want) << c.text;
    zolm::e1mes(0, 0, " ");
  }
}

// post(m, args...) numbers each kind on its own, in the order written.
TEST_F(FrameTest, TypedArgumentsNumberEachKind) {
  using zolm::C, zolm::D, zolm::I, zolm::L, zolm::R, zolm::Z;
  struct Case {
    void (*post)(const zolm::Message&);
    const char* text;
    const char* want;
  };
  // The number in a placeholder follows the argument list and not the text: with I{8}, I{9} the
  // text "%(I2)%(I1)" gives "98". D2 has no argument and stays as written.
  const std::vector<Case> cases = {
      {[](const zolm::Message& m) { zolm::post(m, I{3}, D{0.5}, I{-4}, L{"  ab  "}, L{"c"}); },
       "%(I1)|%(I2)|%(D1)|%(L1)|%(L2)|%(D2)",
       ".  3|-4|5.000000000000000D-01|ab|c|%(D2)"},
      {[](const zolm::Message& m) { zolm::post(m, R{1.5f}, C{{0.0f, -2.0f}}, Z{{1.0, 0.25}}); },
       "%(R1) %(C1) %(Z1)",
       ".  1.500000E+00 (0.000000E+00,-2.000000E+00) (1.000000000000000D+00,2.500000000000000D-01)"},
      {[](const zolm::Message& m) { zolm::post(m, I{8}, I{9}); }, "%(I2)%(I1)", ".  98"},
  };
  for (const Case& c : cases) {
    zolm::Routine r("T");
    c.post({4, 1, c.text});
    EXPECT_EQ(zolm::frame::raw_state().msgsav, c.want) << c.text;
    zolm::e1mes(0, 0, " ");
  }
}

// LowerKinds lowers only the kind letter after "%(", and the frame expands
// either spelling alike.
TEST_F(FrameTest, LowerCaseKindsExpandAlike) {
  static constexpr char kText[] = "N = %(I1) and LDA = %(I2); 100%(x) (D1) %(Z";
  static constexpr zolm::LowerKinds kLower{kText};
  // "(D1)" keeps its capital because no % precedes it, while the Z of the unclosed "%(Z" is
  // lowered. The expansion below then leaves that unclosed piece alone.
  EXPECT_EQ(std::string_view(kLower), "N = %(i1) and LDA = %(i2); 100%(x) (D1) %(z");
  zolm::Routine r("T");
  zolm::post({4, 1, kLower}, zolm::I{7}, zolm::I{-9});
  EXPECT_EQ(zolm::frame::raw_state().msgsav, ".  N = 7 and LDA = -9; 100%(x) (D1) %(z");
  zolm::e1mes(0, 0, " ");
}

TEST_F(FrameTest, ArgumentBufferLimitOf300) {
  zolm::Routine r("T");
  // Each record of a 100-character text needs 100 + 8 positions: two fit,
  // the third (1 + 216 + 100 + 8 > 300 ... ) does not.
  const std::string a(100, 'a'), b(100, 'b'), c(100, 'c');
  zolm::e1argl(1, a);
  zolm::e1argl(2, b);
  zolm::e1argl(3, c);
  zolm::e1mes(4, 1, "%(L1)|%(L2)|%(L3)");
  // The two stored records take 216 positions, and a third would bring the total to 325. It is
  // dropped whole and not shortened, which shows as its placeholder left in the message.
  EXPECT_EQ(zolm::frame::raw_state().msgsav, ".  " + a + "|" + b + "|%(L3)");
  zolm::e1mes(0, 0, " ");
}

TEST_F(FrameTest, MessageCutAt1024) {
  zolm::Routine r("T");
  // The leading ".  " counts towards the limit of 1024, so 1021 of the 1024 letters remain.
  zolm::e1mes(4, 1, std::string(1024, 'q'));
  EXPECT_EQ(zolm::frame::raw_state().msglen(), 1024);
  EXPECT_EQ(zolm::frame::raw_state().msgsav, ".  " + std::string(1021, 'q'));
  // An expansion that fills the buffer ends there.
  zolm::e1argl(1, std::string(255, 'L'));
  // Here 3 + 1015 = 1018 positions are taken before the placeholder, so six letters of the
  // argument fit and "tail" finds no room.
  zolm::e1mes(4, 1, std::string(1015, 'q') + "%(L1)tail");
  EXPECT_EQ(zolm::frame::raw_state().msglen(), 1024);
  zolm::e1mes(0, 0, " ");
}
