// The message log ZolmErr.txt and the unit table: unit 6 is the log while it
// is open and the process's standard output otherwise.
#pragma once

#include <string_view>

namespace zolm {

int umach(int n, int unit = 0);  // n = 1..3 reads UNITAB(n); n = -1..-3 sets it and returns it

namespace frame {

bool log_open();           // connects unit 6 to the log; false when it cannot be written
void log_close_keep();     // disconnects, keeping the file
void log_close_delete();   // disconnects and deletes the file (if connected)
bool log_is_open();
// Writes one line (without its end) on a unit; each line reaches the file at once.
void write_line(int unit, std::string_view line);

}  // namespace frame
}  // namespace zolm
