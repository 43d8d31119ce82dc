// What the solver fixtures share: a fresh error state with every print and
// stop action off (the pending message then stays readable), and the outcome
// of the last call read back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/errors.h"
#include "frame/errstate.h"
#include "frame/msglog.h"

namespace diffeq_test {

class SolverTest : public ::testing::Test {
 protected:
  // The log disconnected (its file kept), a fresh error state, print and
  // stop actions off.
  static void fresh_errors() {
    zolm::frame::log_close_keep();
    zolm::frame::raw_state() = zolm::frame::ErrorState{};
    zolm::erset(0, 0, 0);
  }
  static int type() { return zolm::n1rty(1); }
  static int code() { return zolm::n1rcd(1); }
  // The last posted message, as it would be printed (after ".  ").
  static std::string text() {
    const std::string& m = zolm::frame::state().msgsav;
    return m.size() >= 3 ? m.substr(3) : m;
  }
};

}  // namespace diffeq_test
