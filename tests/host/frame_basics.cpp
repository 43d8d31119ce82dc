// The frame's exports called as a 32-bit host calls them.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <cstdint>

#include "host.h"

// Checks the error state and the log ZolmErr.txt through the exported calls: a test provokes an
// error, then reads the state with FC_IERCD or F_IERCD and the text from the file. The tests share
// that file and the library's state, so the order of calls inside each one matters. Calls that
// stop the process run in a child, whose exit code the parent checks.
HOST_TEST(frame_dmach_zero_message_and_error_state) {
  host::fresh_log();
  const int32_t zero = 0, one = 1, four = 4;
  const double v = ZFN(F_DMACH)(&zero);
  HCHECK_EQ(ZFN(F_DIFNAN)(&v), -1);
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 5);
  // For this type 5 error F_IERCD reads 0, although the message carries code 5.
  HCHECK_EQ(ZFN(F_IERCD)(), 0);
  HCHECK(ZFN(F_DMACH)(&four) == std::ldexp(1.0, -52));
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 5);  // a valid DMACH leaves the state unchanged
  ZFN(F_FREEZOLM)();
  HCHECK(host::read_file("ZolmErr.txt") ==
         "\r\n"
         " *** TERMINAL ERROR 5 from DMACH.  The argument must be between 1 and 8\r\n"
         " ***          inclusive. N = 0\r\n");
  host::record("frame.dmach4", ZFN(F_DMACH)(&four));
  const int32_t five = 5;
  host::record("frame.dmach5", ZFN(F_DMACH)(&five));
}

HOST_TEST(frame_erset_checks) {
  host::fresh_log();
  const int32_t bad = 6, ok = 0, one = 1;
  ZFN(F_ERSET)(&bad, &ok, &ok);
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 5);
  HCHECK(host::read_file("ZolmErr.txt").find("IERSVR = 6") != std::string::npos);
  const int32_t three = 3, on = 1, keep = -1;
  ZFN(F_ERSET)(&three, &on, &keep);
  // A valid F_ERSET resets the type read with 1, whereas a valid F_DMACH leaves it alone.
  HCHECK_EQ(ZFN(FC_IERCD)(&one), 0);
  const int32_t zero = 0;
  HCHECK_EQ(ZFN(FC_IERCD)(&zero), 5);  // level 1 keeps the last error's type
}

HOST_TEST(frame_difnan_patterns) {
  const uint64_t bits[] = {0x7FF8000000000000ull, 0xFFF0000000000001ull, 0x7FF0000000000000ull, 0};
  const int32_t want[] = {-1, -1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    double x;
    // Copying the bytes keeps the exact NaN pattern; converting the integer would give an ordinary
    // large number.
    std::memcpy(&x, &bits[i], 8);
    HCHECK_EQ(ZFN(F_DIFNAN)(&x), want[i]);
  }
}

HOST_CHILD(frame_child_stop_default_actions) {
  const int32_t nine = 9;
  ZFN(F_DMACH)(&nine);  // stops: the stop action of type 5 is on before F_INITZOLM
}

HOST_CHILD(frame_child_fc_iercd_bad) {
  ZFN(F_INITZOLM)();
  const int32_t two = 2;
  ZFN(FC_IERCD)(&two);
}

HOST_TEST(frame_stops_end_the_process_with_code_1) {
  host::fresh_log();
  // The children write to the same ZolmErr.txt, so the parent disconnects first and reconnects at
  // the end.
  ZFN(F_FREEZOLM)();
  HCHECK_EQ(host::run_child("frame_child_stop_default_actions"), 1);
  HCHECK_EQ(host::run_child("frame_child_fc_iercd_bad"), 1);
  HCHECK(host::read_file("ZolmErr.txt").find(
             " *** TERMINAL ERROR 1 from USER.  The argument passed to N1RTY must be 0 or 1.") !=
         std::string::npos);
  ZFN(F_INITZOLM)();
}

HOST_TEST(frame_log_lifecycle) {
  host::fresh_log();
  const int32_t zero = 0;
  ZFN(F_FREEZOLM)();
  {
    // Binary mode keeps \r\n as two bytes; text mode on Windows would write \r\r\n.
    std::FILE* f = std::fopen("ZolmErr.txt", "wb");
    std::fputs("old content\r\n", f);
    std::fclose(f);
  }
  ZFN(F_INITZOLM)();
  ZFN(F_FREEZOLM)();
  HCHECK(host::read_file("ZolmErr.txt") == "old content\r\n");  // no message: kept
  ZFN(F_INITZOLM)();
  ZFN(F_DMACH)(&zero);
  const std::string one_msg = host::read_file("ZolmErr.txt");  // readable while open
  // With position 0, rfind tests only the start: the first message replaced the old content.
  HCHECK(one_msg.rfind("\r\n *** TERMINAL ERROR 5 from DMACH.", 0) == 0);
  ZFN(F_CLEARZOLMERR)();
  HCHECK(host::read_file("ZolmErr.txt").empty());
  ZFN(F_DMACH)(&zero);
  HCHECK(host::read_file("ZolmErr.txt") == one_msg);
  ZFN(F_FREEZOLM)();
  ZFN(F_CLEARZOLMERR)();  // not connected: deletes nothing
  HCHECK(host::read_file("ZolmErr.txt") == one_msg);
}
