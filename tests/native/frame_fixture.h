// Test fixture of the frame: a fresh error state and a fresh current
// directory per test, so the log of a test holds only its own messages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frame/errstate.h"
#include "frame/msglog.h"
#include "zolm32.h"

namespace frame_test {

// Runs of blanks as one blank, so that texts compare whatever the line breaks.
inline std::string squeeze(std::string_view t) {
  std::string r;
  for (char c : t)
    if (c != ' ' || r.empty() || r.back() != ' ') r += c;
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// The messages of a log, each as its header and text on one line.
inline std::vector<std::string> log_messages(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    if (l.rfind(" *** ", 0) != 0) continue;
    if (l.size() > 5 && l[5] != ' ')
      out.push_back(squeeze(l.substr(5)));
    else if (!out.empty())
      out.back() = squeeze(out.back() + " " + l.substr(5));
  }
  return out;
}

}  // namespace frame_test

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zolm::frame::log_close_keep();
    zolm::frame::raw_state() = zolm::frame::ErrorState{};
    dir_ = std::filesystem::temp_directory_path() /
           ("zolm-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    zolm::frame::log_close_keep();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  // The log's content, split into lines (each must end in CR LF).
  static std::vector<std::string> log_lines() {
    std::ifstream in("ZolmErr.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    std::vector<std::string> lines;
    size_t p = 0;
    while (p < all.size()) {
      const size_t e = all.find("\r\n", p);
      if (e == std::string::npos) {
        lines.push_back("<no CR LF>" + all.substr(p));
        break;
      }
      lines.push_back(all.substr(p, e - p));
      p = e + 2;
    }
    return lines;
  }
  static std::string log_text() {
    std::ifstream in("ZolmErr.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::filesystem::path dir_, old_;
};
