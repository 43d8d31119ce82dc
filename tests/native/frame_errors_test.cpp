// Hand-on, print timing by type and level, queries, actions and the stops
// (run in a child process: exit code and what the log holds).
#include <cmath>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "frame/machine.h"
#include "frame_fixture.h"

using Lines = std::vector<std::string>;

// The body makes no F_INITZOLM call and opens no Routine, so both query forms have to answer 0
// from a state that nothing has set up here.
TEST_F(FrameTest, QueriesBeforeAnyPushReadZero) {
  const int32_t zero = 0, one = 1;
  EXPECT_EQ(FC_IERCD(&zero), 0);
  EXPECT_EQ(FC_IERCD(&one), 0);
  EXPECT_EQ(F_IERCD(), 0);
  EXPECT_EQ(zolm::n1rcd(1), 0);
}

TEST_F(FrameTest, FatalAtInternalLevelIsHandedOnAndWrittenAtTheHostLevel) {
  F_INITZOLM();
  {
    zolm::Routine outer("OUTER");
    {
      zolm::Routine inner("INNER");
      zolm::e1mes(4, 3, "fatal text");
      EXPECT_EQ(log_text(), "");  // type 4 waits for the host level
    }
    EXPECT_EQ(zolm::n1rty(0), 4);
    EXPECT_EQ(zolm::n1rcd(0), 3);
    EXPECT_EQ(zolm::n1rty(1), 4);  // what INNER left at its level
    EXPECT_EQ(log_text(), "");
  }
  // INNER raised the error, but the line names OUTER: the text travelled up with the type and code
  // and was written only when OUTER returned to the host.
  EXPECT_EQ(log_lines(), (Lines{"", " *** FATAL    ERROR 3 from OUTER.  fatal text"}));
  const int32_t one = 1, zero = 0;
  EXPECT_EQ(FC_IERCD(&one), 4);
  EXPECT_EQ(F_IERCD(), 3);
  // A later call without error: level 1 keeps the last error's type.
  const int32_t four = 4;
  F_DMACH(&four);
  { zolm::Routine ok("OK"); }
  // A clean return resets what argument 1 reads, while argument 0 still shows the fatal type that
  // OUTER left. A caller therefore has to read argument 1 directly after the call it is checking.
  EXPECT_EQ(FC_IERCD(&one), 0);
  EXPECT_EQ(FC_IERCD(&zero), 4);
}

TEST_F(FrameTest, ClearingAfterACalleeErrorHandsNothingOn) {
  F_INITZOLM();
  {
    zolm::Routine outer("OUTER");
    {
      zolm::Routine inner("INNER");
      zolm::e1mes(3, 2, "warn");
    }
    // Type 0 clears OUTER's own level after INNER handed it the warning. Without this, OUTER's pop
    // would pass type 3 on to the host and the query below would not read 0.
    zolm::e1mes(0, 0, " ");
    EXPECT_EQ(zolm::n1rty(0), 0);
  }
  const int32_t one = 1;
  EXPECT_EQ(FC_IERCD(&one), 0);
  EXPECT_EQ(log_text(), "");
}

TEST_F(FrameTest, KeepCodeAndPendingText) {
  F_INITZOLM();
  zolm::Routine r("R");
  zolm::e1mes(4, 6, "pending");
  zolm::e1mes(5, -1, " ");  // type 5, code kept, the pending text is written now
  EXPECT_EQ(zolm::n1rcd(0), 6);
  // The old text and code 6 appear under the new type: the second call supplied only the type, so
  // the line says TERMINAL although the text was posted as fatal.
  EXPECT_EQ(log_lines(), (Lines{"", " *** TERMINAL ERROR 6 from R.  pending"}));
  zolm::e1mes(5, -1, " ");  // nothing pending: nothing written
  EXPECT_EQ(log_lines().size(), 2u);
  // Clears the level while r is still open, so that its pop finds no terminal error to act on.
  zolm::e1mes(0, 0, " ");
}

TEST_F(FrameTest, UserSwitchAndActions) {
  F_INITZOLM();
  {
    zolm::Routine r("R");
    zolm::e1usr("On");
    EXPECT_EQ(zolm::n1rcd(0), 1);
    zolm::e1mes(0, 0, " ");
  }
  EXPECT_NE(log_text().find("SWITCH = 'On'"), std::string::npos);
  // ERSET checks post (5, 1..3) and change nothing.
  const int32_t bad6 = 6, bad3 = 3, ok0 = 0;
  F_ERSET(&bad6, &bad3, &ok0);
  const int32_t one = 1;
  EXPECT_EQ(FC_IERCD(&one), 5);
  // The refused call must leave the print table at its defaults, not partly changed.
  EXPECT_EQ(zolm::frame::raw_state().iprtab, zolm::frame::kDefPrt);
  // Print of warnings on for 3 (and 6), read back through E1TABL.
  const int32_t three = 3, on = 1, keep = -1;
  F_ERSET(&three, &on, &keep);
  EXPECT_EQ(FC_IERCD(&one), 0);
  int p = 0, s = 0;
  // A negative index reads entry 6 into p and s instead of setting it. The call above named only
  // type 3, so p = 1 here shows that type 6 follows it.
  zolm::e1tabl(-6, p, s);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(s, 0);
  // A warning at the host's level is now written at the pop.
  {
    zolm::Routine r("W");
    zolm::e1mes(3, 9, "w");
  }
  EXPECT_NE(log_text().find(" *** WARNING  ERROR 9 from W.  w"), std::string::npos);
}

TEST_F(FrameTest, CalleeFromHostFunctionCountsAsEnteredFromHost) {
  F_INITZOLM();
  {
    zolm::Routine solver("SOLVER");
    {
      zolm::UserCall uc;  // the host function calls a library routine
      zolm::Routine r("INNER");
      zolm::e1mes(4, 2, "inner fatal");
    }
    // SOLVER is still open, yet the fatal text is already in the log: inside a UserCall, INNER's
    // pop counts as a return to the host. Compare the nested case without UserCall, where the text
    // waits for OUTER.
    EXPECT_NE(log_text().find("FATAL    ERROR 2 from INNER"), std::string::npos);
    zolm::e1mes(0, 0, " ");
  }
}

// ---- Stops: each runs in a child process ----

namespace {
// Reads in binary so that the \r\n pairs in the expected texts match as written. A file that
// cannot be opened gives an empty string.
std::string file_text(const char* p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST_F(FrameTest, StopOfFatalBeforeTheLevelIsLeft) {
  // State changed in the child process never reaches the parent, so the checks rest on exit code 1
  // and the log file left on disk. The empty pattern accepts whatever the child prints to stderr.
  EXPECT_EXIT(
      {
        F_INITZOLM();
        zolm::erset(4, -1, 1);  // stop on fatal errors
        zolm::Routine r("HOSTLEVEL");
        zolm::e1mes(4, 3, "stop here");
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(log_lines(), (Lines{"", " *** FATAL    ERROR 3 from HOSTLEVEL.  stop here"}));
}

TEST_F(FrameTest, TerminalStopsAtAnyLevelWithDefaultActions) {
  EXPECT_EXIT(
      {
        F_INITZOLM();
        zolm::erset(5, -1, 1);
        zolm::Routine a("A");
        zolm::Routine b("B");
        zolm::e1mes(5, 4, "terminal");
      },
      ::testing::ExitedWithCode(1), "");
  const Lines l = log_lines();
  ASSERT_GE(l.size(), 2u);
  // The line names B, the innermost level: a terminal error is written where it is raised and does
  // not wait for A to return.
  EXPECT_EQ(l[1], " *** TERMINAL ERROR 4 from B.  terminal");
}

TEST_F(FrameTest, DmachOutOfRangeStopsBeforeInit) {
  EXPECT_EXIT(
      {
        const int32_t nine = 9;
        F_DMACH(&nine);
      },
      ::testing::ExitedWithCode(1), "");
}

TEST_F(FrameTest, FiftyLevelLimit) {
  EXPECT_EXIT(
      {
        F_INITZOLM();
        for (int i = 2; i <= 51; ++i) zolm::e1psh("L" + std::to_string(i));
      },
      ::testing::ExitedWithCode(1), "");
  const Lines l = log_lines();
  ASSERT_GE(l.size(), 3u);
  // USER occupies level 1, so L2 to L50 fill the stack and the push of L51 fails. The error is
  // therefore reported from L50, the last name that fitted.
  EXPECT_EQ(l[1], " *** TERMINAL ERROR 1 from L50.  Error condition in E1PSH.  Push would cause");
  EXPECT_EQ(l[2], " ***          stack level to exceed 50. ");
  EXPECT_EQ(l.size(), 2u + 1u + 3u + 50u);  // message, heading, 50 levels
  // The level list runs from the innermost name outwards and so ends with USER.
  EXPECT_EQ(l.back().substr(0, 9), "     USER");
}

TEST_F(FrameTest, MisuseStopsWhateverTheActions) {
  struct Case {
    const char* what;
    void (*run)();
    const char* expect;  // text the log must contain ("" for none)
  };
  const std::vector<Case> cases = {
      {"pop empty", [] { zolm::e1pop("X"); }, "Cannot pop from\r\n ***          X because stack is empty."},
      {"pop mismatch",
       [] {
         zolm::e1psh("A");
         zolm::e1pop("B");
       },
       "B does not match\r\n ***          the name A in the stack."},
      {"illegal type", [] { zolm::Routine r("R"); zolm::e1mes(8, 1, "x"); },
       "UNKNOWN  ERROR 0 from R.  Error from E1MES.  Illegal error type"},
      {"n1rty", [] { zolm::n1rty(2); }, "TERMINAL ERROR 1 from USER.  The argument passed to N1RTY"},
      {"n1rcd", [] { zolm::Routine r("R"); zolm::n1rcd(-1); }, "The argument passed to N1RCD must be 0 or 1."},
      {"imach", [] { zolm::imach(13); }, " ***          N =     13."},
      {"umach", [] { zolm::umach(4); }, " ***          1, 2, or 3.  IABS(N) =      4."},
  };
  for (const Case& c : cases) {
    // Removes the previous case's log; otherwise text left by an earlier child could satisfy the
    // search below.
    zolm::frame::log_close_delete();
    EXPECT_EXIT(
        {
          F_INITZOLM();
          c.run();
        },
        ::testing::ExitedWithCode(1), "")
        << c.what;
    EXPECT_NE(file_text("ZolmErr.txt").find(c.expect), std::string::npos) << c.what << "\n"
                                                                          << file_text("ZolmErr.txt");
  }
}

TEST_F(FrameTest, BadPushPopMessagesFollowPrintActionOfType5) {
  EXPECT_EXIT(
      {
        F_INITZOLM();
        zolm::erset(5, 0, -1);  // printing of type 5 off
        zolm::e1pop("X");
      },
      ::testing::ExitedWithCode(1), "");
  // Print action 0 silences the message but not the stop: the child still exits with code 1.
  EXPECT_EQ(log_text(), "");
}
