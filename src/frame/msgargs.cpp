// Message arguments: the text each setter stores, the record buffer and the
// placeholder expansion of a posted text.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "frame/errors.h"
#include "frame/errstate.h"
#include "frame/textutil.h"

namespace zolm {
namespace frame {

namespace {

// Scientific notation with `digits` digits after the point, exponent letter
// `letter`; a three-digit exponent drops the letter.  Correctly rounded and
// independent of the C runtime's printf.
std::string format_sci(double v, int digits, char letter) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0." + std::string(digits, '0') + letter + "+00";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits);
  std::string s(buf, res.ptr);
  const auto e = s.find('e');
  std::string mant = s.substr(0, e);
  std::string expo = s.substr(e + 1);  // sign and at least two digits
  if (expo.size() > 3) return mant + expo;
  return mant + letter + expo;
}

bool is_key_char(char c) {
  switch (c & ~0x20) {
    case 'A': case 'C': case 'D': case 'I': case 'K': case 'L': case 'R': case 'S': case 'Z':
      return true;
    default:
      return false;
  }
}

// Text of the first record with key kind/digit (either case), or nullptr.
bool find_record(const std::string& buf, char kind, char digit, std::string_view& out) {
  size_t p = 0;
  while (p + 4 < buf.size() && buf[p] == '*') {
    const char k = buf[p + 1], d = buf[p + 2];
    size_t q = p + 4;
    size_t len = 0;
    while (q < buf.size() && buf[q] != '%') len = len * 10 + static_cast<size_t>(buf[q++] - '0');
    ++q;  // past '%'
    if (text::ichupr(k) == text::ichupr(kind) && d == digit) {
      out = std::string_view(buf).substr(q, len);
      return true;
    }
    p = q + len;
  }
  return false;
}

}  // namespace

std::string format_double(double v) { return format_sci(v, 15, 'D'); }
std::string format_single(float v) { return format_sci(static_cast<double>(v), 6, 'E'); }

void e1args(char kind, int index, std::string_view text) {
  ErrorState& s = state();
  const int aidx = index < 0 ? -index : index;
  if (aidx < 1 || aidx > 9) return;
  if (s.arglen() + static_cast<int>(text.size()) + 8 > kArgMax) return;
  if (index > 0) {
    while (text.size() > 1 && text.back() == ' ') text.remove_suffix(1);
  }
  std::string rec = "*";
  rec += kind;
  rec += static_cast<char>('0' + aidx);
  rec += '*';
  rec += std::to_string(text.size());
  rec += '%';
  rec.append(text);
  s.argbuf += rec;
}

void expand_message(std::string_view text) {
  ErrorState& s = state();
  std::string out = ".  ";
  const size_t n = text.size();
  size_t i = 0;
  auto full = [&] { return out.size() >= static_cast<size_t>(kMsgMax); };
  // Placeholders: "%(" kind digit ")" with kind in ACDIKLRSZ (either case).
  while (i + 5 <= n && !full()) {
    const char k = text[i + 2], d = text[i + 3];
    std::string_view rec;
    if (text[i] == '%' && text[i + 1] == '(' && text[i + 4] == ')' && is_key_char(k) && d >= '1' &&
        d <= '9' && find_record(s.argbuf, k, d, rec)) {
      out.append(rec.substr(0, kMsgMax - out.size()));
      i += 5;
    } else {
      out += text[i++];
    }
  }
  if (!full()) out.append(text.substr(i, kMsgMax - out.size()));
  if (out.size() > static_cast<size_t>(kMsgMax)) out.resize(kMsgMax);
  s.msgsav = std::move(out);
}

}  // namespace frame

void e1argi(int index, int value) { frame::e1args('I', index, std::to_string(value)); }

void e1argd(int index, double value) { frame::e1args('D', index, frame::format_double(value)); }

void e1argr(int index, float value) { frame::e1args('R', index, frame::format_single(value)); }

void e1argl(int index, std::string_view text) {
  text = text.substr(0, 255);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  frame::e1args('L', index, text);
}

namespace {

// "(re,im)" from the two formatted parts.
std::string complex_text(const std::string& re, const std::string& im) {
  std::string t;
  t.reserve(re.size() + im.size() + 3);
  t += '(';
  t += re;
  t += ',';
  t += im;
  t += ')';
  return t;
}

}  // namespace

void e1argc(int index, std::complex<float> value) {
  frame::e1args('C', index,
                complex_text(frame::format_single(value.real()), frame::format_single(value.imag())));
}

void e1argz(int index, std::complex<double> value) {
  frame::e1args('Z', index,
                complex_text(frame::format_double(value.real()), frame::format_double(value.imag())));
}

}  // namespace zolm
