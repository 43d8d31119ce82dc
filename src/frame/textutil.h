// Text routines of the frame on blank-padded strings, positions counted
// from 1 as the message layouts are described.
#pragma once

#include <string>
#include <string_view>

namespace zolm::text {

// Writes v right-justified in w characters ("-" when negative); returns 0,
// the count of characters that did not fit, or -1 for w <= 0.
int itotxt(int v, int w, std::string& out);
// Position of the first character not in `set`; 0 if none; 1 if a length is <= 0.
int chskip(std::string_view s, std::string_view set);
// Position of the first occurrence of sub, letters in either case; 0 if none.
int chindx(std::string_view s, std::string_view sub);
// Position of the first exact occurrence of sub; 0 if none.
int chcmpc(std::string_view s, std::string_view sub);
// Compares, letters in either case, the shorter blank-padded: -1, 0 or +1.
int chcmpu(std::string_view a, std::string_view b);
// Copies src(i1..i2) into dst(j1..j2), blank-filling the rest of j1..j2;
// 0, the negative count that did not fit, -1 when j2 exceeds dst, -2 for a bad range.
int chcopy(std::string_view src, int i1, int i2, std::string& dst, int j1, int j2);
// Copies min(ns, nt) characters and blank-fills dst up to nt (negative counts are 0).
void chmove(std::string_view src, int ns, std::string& dst, int nt);
// Reads an optionally signed decimal integer after leading blanks.  pos: 0 when
// the whole string was the number, else the first character not part of it
// (1 for all blanks), -1 for an empty string, -2 on overflow.
int txttoi(std::string_view s, int& pos);
int ichcod(char c);
char chfrom(int code);
int ichupr(char c);

}  // namespace zolm::text
