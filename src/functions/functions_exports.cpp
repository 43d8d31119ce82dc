// Exports of the special functions: each forwards its argument to the
// routine of the same name; complex results go to the caller's address
// passed first.
#include "frame/export.h"
#include "functions/functions.h"

namespace {

// The overloads of in and out are chosen by the struct type, so double and single complex exports
// read alike. in returns a copy.
std::complex<double> in(const zolm_dcomplex* z) { return {z->re, z->im}; }
std::complex<float> in(const zolm_complex* z) { return {z->re, z->im}; }
void out(zolm_dcomplex* r, std::complex<double> w) { r->re = w.real(); r->im = w.imag(); }
void out(zolm_complex* r, std::complex<float> w) { r->re = w.real(); r->im = w.imag(); }

}  // namespace

// The argument is a real number but goes out as a complex one, with imaginary part 0.
ZOLM_EXPORT void ZOLM_CALL F_ZARG(zolm_dcomplex* result, const zolm_dcomplex* z) {
  zolm::frame::boundary("ZARG", [&] { out(result, {zolm::zarg(in(z)), 0.0}); });
}

// Real arguments also arrive by address; the pointer is read inside the callable handed to
// boundary.
ZOLM_EXPORT double ZOLM_CALL F_DCBRT(const double* x) {
  return zolm::frame::boundary("DCBRT", [&] { return zolm::dcbrt(*x); });
}

// The argument is copied and the function evaluated before out writes, so result and z may be the
// same address.
ZOLM_EXPORT void ZOLM_CALL F_ZCBRT(zolm_dcomplex* result, const zolm_dcomplex* z) {
  zolm::frame::boundary("ZCBRT", [&] { out(result, zolm::zcbrt(in(z))); });
}

ZOLM_EXPORT double ZOLM_CALL F_DEXPRL(const double* x) {
  return zolm::frame::boundary("DEXPRL", [&] { return zolm::dexprl(*x); });
}

// Here in and out resolve to the single precision overloads.
ZOLM_EXPORT void ZOLM_CALL F_CEXPRL(zolm_complex* result, const zolm_complex* z) {
  zolm::frame::boundary("CEXPRL", [&] { out(result, zolm::cexprl(in(z))); });
}

ZOLM_EXPORT void ZOLM_CALL F_ZLOG10(zolm_dcomplex* result, const zolm_dcomplex* z) {
  zolm::frame::boundary("ZLOG10", [&] { out(result, zolm::zlog10(in(z))); });
}

ZOLM_EXPORT double ZOLM_CALL F_DLNREL(const double* x) {
  return zolm::frame::boundary("DLNREL", [&] { return zolm::dlnrel(*x); });
}

ZOLM_EXPORT void ZOLM_CALL F_CLNREL(zolm_complex* result, const zolm_complex* z) {
  zolm::frame::boundary("CLNREL", [&] { out(result, zolm::clnrel(in(z))); });
}

// Nothing is checked here: dsi itself answers special arguments, returning NaN for NaN and plus or
// minus pi/2 for the infinities.
ZOLM_EXPORT double ZOLM_CALL F_DSI(const double* x) {
  return zolm::frame::boundary("DSI", [&] { return zolm::dsi(*x); });
}

ZOLM_EXPORT double ZOLM_CALL F_DEI(const double* x) {
  return zolm::frame::boundary("DEI", [&] { return zolm::dei(*x); });
}

ZOLM_EXPORT double ZOLM_CALL F_DERF(const double* x) {
  return zolm::frame::boundary("DERF", [&] { return zolm::derf(*x); });
}
