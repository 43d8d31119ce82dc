// The message log's lifecycle in a temporary current directory, and the
// export table of the shared library.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "frame/errors.h"
#include "frame_fixture.h"

namespace {
void provoke() {
  const int32_t zero = 0;
  F_DMACH(&zero);
}
void write_file(const std::string& text) {
  std::ofstream out("ZolmErr.txt", std::ios::binary);
  out << text;
}
std::string hundred_lines() {
  std::string t;
  for (int i = 0; i < 100; ++i) t += "old line " + std::to_string(i) + "\r\n";
  return t;
}
}  // namespace

TEST_F(FrameTest, ExistingLogKeptUntilTheFirstMessage) {
  write_file(hundred_lines());
  F_INITZOLM();
  F_FREEZOLM();
  EXPECT_EQ(log_text(), hundred_lines());
  F_INITZOLM();
  provoke();
  provoke();
  F_FREEZOLM();
  const auto l = log_lines();
  EXPECT_EQ(l.size(), 6u);  // two messages of three lines, the old content gone
  EXPECT_EQ(l[1].substr(0, 32), " *** TERMINAL ERROR 5 from DMACH");
}

TEST_F(FrameTest, ClearWithTheLogOpenLeavesAnEmptyLogThatReceivesLaterMessages) {
  F_INITZOLM();
  provoke();
  F_CLEARZOLMERR();
  EXPECT_TRUE(std::filesystem::exists("ZolmErr.txt"));
  EXPECT_EQ(log_text(), "");
  provoke();
  EXPECT_EQ(log_lines().size(), 3u);
}

TEST_F(FrameTest, FreeThenClearDeletesNothingAndReopensTheOldFile) {
  F_INITZOLM();
  provoke();
  F_FREEZOLM();
  const std::string before = log_text();
  F_CLEARZOLMERR();
  EXPECT_EQ(log_text(), before);
  provoke();  // the first line replaces the old content
  EXPECT_EQ(log_lines().size(), 3u);
}

TEST_F(FrameTest, AfterFreeMessagesGoToStandardOutputWithTheActionsKept) {
  F_INITZOLM();
  F_FREEZOLM();
  ::testing::internal::CaptureStdout();
  provoke();  // stops stay off after F_INITZOLM
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" *** TERMINAL ERROR 5 from DMACH."), std::string::npos);
  EXPECT_EQ(log_text(), "");  // opened (created) but never written
}

TEST_F(FrameTest, UnwritableLogSwitchesPrintingOff) {
  std::filesystem::create_directory("ZolmErr.txt");  // cannot be opened as a file
  EXPECT_EQ(F_INITZOLM(), 0);
  int p = 0, s = 0;
  for (int t = 1; t <= 7; ++t) {
    zolm::e1tabl(-t, p, s);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(s, 0);
  }
  ::testing::internal::CaptureStdout();
  provoke();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(FrameExports, SharedLibraryExportsOnlyTheExports) {
  const std::string cmd = std::string("nm -D --defined-only ") + ZOLM_SHARED_LIB;
  std::FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    char addr[64], type[8], name[400];
    if (std::sscanf(line, "%63s %7s %399s", addr, type, name) == 3)  // every kind, unique (u) and weak too
      names.insert(name);
  }
  pclose(p);
  for (const char* e : {"F_INITZOLM", "F_FREEZOLM", "F_CLEARZOLMERR", "F_IERCD", "FC_IERCD", "F_ERSET",
                        "F_DMACH", "F_DIFNAN"})
    EXPECT_EQ(names.count(e), 1u) << e;
  for (const std::string& n : names)
    EXPECT_TRUE(n.rfind("F_", 0) == 0 || n.rfind("FC_", 0) == 0) << "internal symbol exported: " << n;
}
