// The frame's exports: message log, error state, actions, machine constants
// and the NaN test.
#include "frame/errors.h"
#include "frame/export.h"
#include "frame/machine.h"
#include "frame/msglog.h"

ZOLM_EXPORT int32_t ZOLM_CALL F_INITZOLM(void) {
  zolm::FpScope fp;
  zolm::erset(0, -1, 0);
  zolm::umach(2);  // the log is opened on the output unit
  if (!zolm::frame::log_open()) zolm::erset(0, 0, 0);
  return 0;
}

ZOLM_EXPORT void ZOLM_CALL F_FREEZOLM(void) { zolm::frame::log_close_keep(); }

ZOLM_EXPORT void ZOLM_CALL F_CLEARZOLMERR(void) {
  zolm::frame::log_close_delete();
  zolm::frame::log_open();
}

ZOLM_EXPORT int32_t ZOLM_CALL F_IERCD(void) { return zolm::iercd(); }

ZOLM_EXPORT int32_t ZOLM_CALL FC_IERCD(const int32_t* i) {
  zolm::FpScope fp;
  return zolm::n1rty(*i);
}

ZOLM_EXPORT void ZOLM_CALL F_ERSET(const int32_t* iersvr, const int32_t* ipact, const int32_t* isact) {
  zolm::FpScope fp;
  zolm::erset(*iersvr, *ipact, *isact);
}

ZOLM_EXPORT double ZOLM_CALL F_DMACH(const int32_t* n) {
  zolm::FpScope fp;
  return zolm::dmach(*n);
}

ZOLM_EXPORT int32_t ZOLM_CALL F_DIFNAN(const double* x) { return zolm::difnan(*x); }
