// The floating-point environment of a call into the library, whatever the
// host runs with: every exception masked, round to nearest, no flush to zero
// and no denormals-are-zero in MXCSR; on 32-bit x86 (the DLL, where doubles
// still come back on the x87 stack) also the x87 at 53-bit precision, round
// to nearest, every exception masked.  x86-64 computes doubles in SSE only,
// so there the x87 is left alone.
//
// A control word is written only where the host's differs from the
// library's, so a host that already runs with the library's words pays one
// MXCSR read (and on 32-bit one x87 control-word store).  On exit the host
// gets its control bits back; the sticky exception flags keep what the host
// had plus what the call raised, except that on the x87 a flag the host has
// unmasked is cleared when the call raised it, since a pending unmasked x87
// flag would trap at the host's next x87 instruction.
#pragma once

#include <cstdint>

#if defined(__i386__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace zolm::frame {

#if defined(__i386__) || defined(__x86_64__)
inline constexpr unsigned kSseFlags = 0x003F;  // IE DE ZE OE UE PE (sticky)
inline constexpr unsigned kSseWant = 0x1F80;   // all masked, nearest, FZ and DAZ off
#endif
#if defined(__i386__)
inline constexpr uint16_t kX87Control = 0x0F3F;  // masks, precision and rounding fields
inline constexpr uint16_t kX87Want = 0x023F;     // all masked, 53-bit, nearest
#endif

class FpEnv {
 public:
#if defined(__i386__) || defined(__x86_64__)
  FpEnv() {
    csr_ = _mm_getcsr();
    if ((csr_ & ~kSseFlags) != kSseWant) set_sse();
#if defined(__i386__)
    __asm__ volatile("fnstcw %0" : "=m"(cw_));
    if ((cw_ & kX87Control) != kX87Want) set_x87();
#endif
  }
  ~FpEnv() {
    if (csr_changed_) restore_sse();
#if defined(__i386__)
    if (cw_changed_) restore_x87();
#endif
  }

 private:
  [[gnu::noinline]] void set_sse() {
    _mm_setcsr((csr_ & kSseFlags) | kSseWant);
    csr_changed_ = true;
  }
  [[gnu::noinline]] void restore_sse() const {
    _mm_setcsr((_mm_getcsr() & kSseFlags) | (csr_ & ~kSseFlags));
  }
  unsigned csr_ = 0;
  bool csr_changed_ = false;
#if defined(__i386__)
  [[gnu::noinline]] void set_x87() {
    const uint16_t cw = static_cast<uint16_t>((cw_ & ~kX87Control) | kX87Want);
    __asm__ volatile("fnstsw %0" : "=m"(sw_));
    __asm__ volatile("fldcw %0" : : "m"(cw));
    cw_changed_ = true;
  }
  void restore_x87() const;
  uint16_t cw_ = 0;
  uint16_t sw_ = 0;  // x87 status word at entry
  bool cw_changed_ = false;
#endif
#else
 public:
  FpEnv() = default;
#endif

 public:
  FpEnv(const FpEnv&) = delete;
  FpEnv& operator=(const FpEnv&) = delete;
};

#if defined(__i386__)
// Gives the host its x87 control word back.  Flags the call raised that the
// host's word leaves unmasked are cleared first (with the summary bits when
// no unmasked flag remains), so the host does not trap on them later.
[[gnu::noinline]] inline void FpEnv::restore_x87() const {
  struct Env {
    uint16_t cw, r0, sw, r1;
    uint32_t rest[5];
  } env;
  __asm__ volatile("fnstenv %0" : "=m"(env));
  const uint16_t unmasked = static_cast<uint16_t>(~cw_ & 0x3F);
  const uint16_t raised = static_cast<uint16_t>(env.sw & ~sw_ & 0x3F);
  env.sw = static_cast<uint16_t>(env.sw & ~(raised & unmasked));
  if ((env.sw & unmasked & 0x3F) == 0) env.sw = static_cast<uint16_t>(env.sw & ~0x8080);
  env.cw = cw_;
  __asm__ volatile("fldenv %0" : : "m"(env));
}
#endif

}  // namespace zolm::frame
