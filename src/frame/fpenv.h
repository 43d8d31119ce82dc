// Floating-point environment of an export: every exception masked and the
// x87 unit (which still returns doubles on 32-bit Windows) at 53-bit
// precision.  The host's control words are restored on return; only the
// control bits are touched, so a host that already runs masked pays two
// register reads.
#pragma once

#if defined(__i386__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace zolm {

class FpScope {
 public:
#if defined(__i386__) || defined(__x86_64__)
  FpScope() {
    csr_ = _mm_getcsr();
    const unsigned want = csr_ | kSseMasks;
    if (want != csr_) {
      _mm_setcsr(want);
      csr_changed_ = true;
    }
    __asm__ volatile("fnstcw %0" : "=m"(cw_));
    const unsigned short cw = static_cast<unsigned short>((cw_ | kX87Masks) & ~kX87Pc) | kX87Pc53;
    if (cw != cw_) {
      __asm__ volatile("fldcw %0" : : "m"(cw));
      cw_changed_ = true;
    }
  }
  ~FpScope() {
    if (csr_changed_) _mm_setcsr((_mm_getcsr() & kSseFlags) | (csr_ & ~kSseFlags));
    if (cw_changed_) __asm__ volatile("fldcw %0" : : "m"(cw_));
  }

 private:
  static constexpr unsigned kSseMasks = 0x1F80;  // IM DM ZM OM UM PM
  static constexpr unsigned kSseFlags = 0x003F;  // sticky exception flags
  static constexpr unsigned short kX87Masks = 0x003F;
  static constexpr unsigned short kX87Pc = 0x0300;
  static constexpr unsigned short kX87Pc53 = 0x0200;
  unsigned csr_ = 0;
  unsigned short cw_ = 0;
  bool csr_changed_ = false;
  bool cw_changed_ = false;
#else
  FpScope() = default;
#endif
  FpScope(const FpScope&) = delete;
  FpScope& operator=(const FpScope&) = delete;
};

}  // namespace zolm
