// The frame's exports: message log, error state, actions, machine constants
// and the NaN test.
#include "frame/errors.h"
#include "frame/export.h"
#include "frame/machine.h"
#include "frame/msglog.h"

namespace {

// Every stop action off; the log opened on the output unit, and every print
// action off too when it cannot be opened.
int32_t initzolm() {
  zolm::erset(0, -1, 0);
  zolm::umach(2);
  if (!zolm::frame::log_open()) zolm::erset(0, 0, 0);
  return 0;
}

void clearzolmerr() {
  zolm::frame::log_close_delete();
  zolm::frame::log_open();
}

}  // namespace

ZOLM_EXPORT int32_t ZOLM_CALL F_INITZOLM(void) {
  return zolm::frame::boundary("INITZOLM", [&] { return initzolm(); });
}

ZOLM_EXPORT void ZOLM_CALL F_FREEZOLM(void) {
  zolm::frame::boundary("FREEZOLM", [&] { zolm::frame::log_close_keep(); });
}

ZOLM_EXPORT void ZOLM_CALL F_CLEARZOLMERR(void) {
  zolm::frame::boundary("CLEARZOLMERR", [&] { clearzolmerr(); });
}

ZOLM_EXPORT int32_t ZOLM_CALL F_IERCD(void) {
  return zolm::frame::boundary("IERCD", [&] { return zolm::iercd(); });
}

ZOLM_EXPORT int32_t ZOLM_CALL FC_IERCD(const int32_t* i) {
  return zolm::frame::boundary("N1RTY", [&] { return zolm::n1rty(*i); });
}

ZOLM_EXPORT void ZOLM_CALL F_ERSET(const int32_t* iersvr, const int32_t* ipact, const int32_t* isact) {
  zolm::frame::boundary("ERSET", [&] { zolm::erset(*iersvr, *ipact, *isact); });
}

ZOLM_EXPORT double ZOLM_CALL F_DMACH(const int32_t* n) {
  return zolm::frame::boundary("DMACH", [&] { return zolm::dmach(*n); });
}

ZOLM_EXPORT int32_t ZOLM_CALL F_DIFNAN(const double* x) {
  return zolm::frame::boundary("DIFNAN", [&] { return zolm::difnan(*x); });
}
