// The name guards and the export boundary: a LazyRoutine leaves the error
// state as an eager push and pop would, the chain pushes in order when a
// routine posts, and an exception that escapes a routine becomes the
// library's own type 5 message under the export's floating-point scope.
#include <cmath>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <xmmintrin.h>

#include "frame/boundary.h"
#include "frame/errors.h"
#include "frame/frame_state.h"
#include "frame_fixture.h"

namespace {

using zolm::LazyRoutine;
using zolm::Message;

// What the error queries can read: the level, the types and codes of every
// level and whether a name was ever pushed.
struct Snapshot {
  int level;
  bool pushed;
  std::vector<int> types, codes;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot() {
  const zolm::frame::ErrorState& s = zolm::frame::raw_state();
  return {s.level, s.pushed, {s.ertype.begin(), s.ertype.end()}, {s.ercode.begin(), s.ercode.end()}};
}

constexpr Message kWarn{3, 7, "A warning of the inner routine."};

// A state with a stale entry above the host level: the last call left a
// warning at level 2, so that a store a guard omits or adds shows.
void stale_state() {
  zolm::Routine a("A");
  zolm::post(kWarn);
}

// Each shape of call, run once with eager guards and once with LazyRoutine
// scopes (the outermost kOutcome): the states must agree afterwards.
struct Shape {
  const char* what;
  std::function<void(bool lazy)> run;
};

void nest(bool lazy, int depth, bool post_inner) {
  if (depth == 0) {
    if (post_inner) zolm::post(kWarn);
    return;
  }
  static const char* const names[] = {"", "INNER", "MIDDLE", "OUTER"};
  if (lazy) {
    LazyRoutine scope(names[depth], LazyRoutine::kOutcome);
    if (depth == 1 && post_inner) {
      scope.post(kWarn);
      return;
    }
    nest(lazy, depth - 1, post_inner);
  } else {
    zolm::Routine guard(names[depth]);
    nest(lazy, depth - 1, post_inner);
  }
}

}  // namespace

TEST_F(FrameTest, LazyRoutineLeavesTheStateOfAnEagerGuard) {
  const std::vector<Shape> shapes = {
      {"one silent routine", [](bool lazy) { nest(lazy, 1, false); }},
      {"three silent routines", [](bool lazy) { nest(lazy, 3, false); }},
      {"the innermost of three warns", [](bool lazy) { nest(lazy, 3, true); }},
      {"a silent routine inside a host routine",
       [](bool lazy) {
         zolm::Routine host_side("CALLER");
         nest(lazy, 2, false);
       }},
      {"a silent routine after a warning at the same depth",
       [](bool lazy) {
         zolm::Routine host_side("CALLER");
         {
           zolm::Routine w("WARNS");
           zolm::post(kWarn);
         }
         nest(lazy, 1, false);
       }},
  };
  for (const Shape& sh : shapes) {
    SCOPED_TRACE(sh.what);
    for (bool fresh : {true, false}) {
      Snapshot got[2];
      for (int lazy = 0; lazy < 2; ++lazy) {
        zolm::frame::raw_state() = zolm::frame::ErrorState{};
        zolm::erset(0, 0, 0);
        if (!fresh) stale_state();
        sh.run(lazy == 1);
        got[lazy] = snapshot();
        EXPECT_EQ(zolm::frame::raw_state().pending, nullptr);
      }
      EXPECT_TRUE(got[0] == got[1]) << (fresh ? "fresh" : "stale");
    }
  }
}

TEST_F(FrameTest, LazyRoutinePushesItsChainInOrderWhenItPosts) {
  F_INITZOLM();
  {
    LazyRoutine outer("OUTER", LazyRoutine::kOutcome);
    LazyRoutine middle("MIDDLE");
    const int level = zolm::frame::raw_state().level;
    {
      LazyRoutine inner("INNER");
      EXPECT_EQ(zolm::frame::raw_state().level, level);  // nothing pushed yet
      inner.post(kWarn);
      const zolm::frame::ErrorState& s = zolm::frame::raw_state();
      ASSERT_EQ(s.level, level + 3);
      EXPECT_EQ(s.rtname[level + 1], "OUTER");
      EXPECT_EQ(s.rtname[level + 2], "MIDDLE");
      EXPECT_EQ(s.rtname[level + 3], "INNER");
    }
    // A guard inside a pending scope pushes the scope's name first.
    LazyRoutine quiet("QUIET");
    zolm::Routine eager("EAGER");
    const zolm::frame::ErrorState& s = zolm::frame::raw_state();
    EXPECT_EQ(s.rtname[s.level - 1], "QUIET");
    EXPECT_EQ(s.rtname[s.level], "EAGER");
  }
  const int32_t one = 1;
  EXPECT_EQ(FC_IERCD(&one), 3);
  EXPECT_EQ(F_IERCD(), 7);
  EXPECT_EQ(zolm::frame::raw_state().level, 1);
}

TEST_F(FrameTest, ReportOnlyNamesTouchNothingUnlessTheyPost) {
  zolm::erset(0, 0, 0);
  stale_state();
  zolm::Routine caller("CALLER");
  const Snapshot before = snapshot();
  { LazyRoutine silent("SILENT"); }
  EXPECT_TRUE(snapshot() == before);
  zolm::post_as("KERNEL", kWarn, zolm::I{4});
  EXPECT_EQ(zolm::n1rty(1), 3);
  EXPECT_EQ(zolm::n1rcd(1), 7);
  EXPECT_EQ(zolm::frame::raw_state().level, before.level);
}

namespace {
unsigned control_bits() { return _mm_getcsr() & ~0x3Fu; }
}  // namespace

// The boundary gives the body the library's MXCSR and the host its own back;
// an escaping exception is reported under the routine's name, with a NaN or
// zero result, and the name stack is whole again.
TEST_F(FrameTest, BoundaryReportsAnEscapeAndRestoresTheHostWords) {
  F_INITZOLM();
  const unsigned host = _mm_getcsr();
  struct Case {
    const char* name;
    std::function<double()> body;
    int code;  // 0: no message
    const char* text;  // as the log shows it, blanks squeezed
  };
  const std::vector<Case> cases = {
      {"DERF", [] { return 0.5; }, 0, ""},
      {"DERF",
       []() -> double {
         zolm::Routine inner("DERFC");
         throw std::bad_alloc();
       },
       99, "TERMINAL ERROR 99 from DERF. The required storage cannot be allocated. The library "
           "ran out of memory inside this routine."},
      {"DCBRT", []() -> double { throw std::runtime_error("x"); }, 98,
       "TERMINAL ERROR 98 from DCBRT. An internal error ended this routine."},
  };
  for (unsigned words : {0x1F80u, 0x6000u | 0x8000u | 0x0040u | 0x1F80u, 0x2000u | 0x1D00u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(words));
      F_CLEARZOLMERR();
      unsigned inside = 0;
      _mm_setcsr(words);
      const double r = zolm::frame::boundary(c.name, [&] {
        inside = control_bits();
        return c.body();
      });
      const unsigned after = control_bits();
      _mm_setcsr(host);
      EXPECT_EQ(inside, 0x1F80u);
      EXPECT_EQ(after, words & ~0x3Fu);
      EXPECT_EQ(zolm::frame::raw_state().level, 1);
      if (c.code == 0) {
        EXPECT_EQ(r, 0.5);
        continue;
      }
      EXPECT_TRUE(std::isnan(r));
      EXPECT_EQ(zolm::n1rty(1), 5);
      EXPECT_EQ(zolm::n1rcd(1), c.code);
      F_FREEZOLM();
      EXPECT_EQ(frame_test::log_messages(log_lines()), (std::vector<std::string>{c.text}));
      F_INITZOLM();
    }
  }
  const int32_t i = zolm::frame::boundary("IERCD", []() -> int32_t { throw std::bad_alloc(); });
  EXPECT_EQ(i, 0);
}
