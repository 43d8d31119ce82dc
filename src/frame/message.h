// Posting a message with its arguments: the argument setters, a routine's
// message (type, code, text) and post, which stores the arguments of a
// message and then posts it.
//
// Arguments are typed by their kind, one wrapper per placeholder letter:
// I (integer), D (double), R (single), C (single complex), Z (double
// complex), L (text).  post(m, I{n}, D{tol}, I{k}) stores n as I1, tol as
// D1 and k as I2, in the order written, then posts m: each kind counts its
// own indices from 1, as the placeholders %(I1), %(I2), %(D1) ... name them.
#pragma once

#include <complex>
#include <cstddef>
#include <string_view>

namespace zolm {

void e1mes(int type, int code, std::string_view text);

// Message-argument setters: index 1..9 per kind; the first record of a kind
// and index wins until the next post clears them.
void e1argi(int index, int value);
void e1argd(int index, double value);
void e1argr(int index, float value);
void e1argl(int index, std::string_view text);
void e1argc(int index, std::complex<float> value);
void e1argz(int index, std::complex<double> value);

// A routine's message: its type, code and text, kept in a table beside it.
struct Message {
  int type;
  int code;
  std::string_view text;
};

// The argument kinds.
struct I {
  int value;
};
struct D {
  double value;
};
struct R {
  float value;
};
struct C {
  std::complex<float> value;
};
struct Z {
  std::complex<double> value;
};
struct L {
  std::string_view text;
};

namespace frame {
// The next index of each kind within one post.
struct ArgIndex {
  int i = 0, d = 0, r = 0, c = 0, z = 0, l = 0;
};
inline void store(ArgIndex& n, I a) { e1argi(++n.i, a.value); }
inline void store(ArgIndex& n, D a) { e1argd(++n.d, a.value); }
inline void store(ArgIndex& n, R a) { e1argr(++n.r, a.value); }
inline void store(ArgIndex& n, C a) { e1argc(++n.c, a.value); }
inline void store(ArgIndex& n, Z a) { e1argz(++n.z, a.value); }
inline void store(ArgIndex& n, L a) { e1argl(++n.l, a.text); }
}  // namespace frame

// Posts the message with the arguments stored before it (if any).
inline void post(const Message& m) { e1mes(m.type, m.code, m.text); }

// Stores the arguments, left to right, then posts the message.
template <class... Args>
void post(const Message& m, Args... args) {
  frame::ArgIndex n;
  (frame::store(n, args), ...);
  post(m);
}

// A text whose placeholders write their kind letter in lower case ("%(i1)"),
// as some routines' texts do (the frame reads either case): the one spelling
// of the text stays where it is, LowerKinds{kText} is the other.
template <std::size_t N>
struct LowerKinds {
  char text[N];
  constexpr explicit LowerKinds(const char (&s)[N]) : text{} {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    for (std::size_t i = 0; i + 2 < N; ++i) {
      const char k = text[i + 2];
      if (text[i] == '%' && text[i + 1] == '(' && k >= 'A' && k <= 'Z')
        text[i + 2] = static_cast<char>(k - 'A' + 'a');
    }
  }
  constexpr operator std::string_view() const { return {text, N - 1}; }
};

}  // namespace zolm
