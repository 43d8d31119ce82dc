// Definitions of exports: C linkage, the public calling convention, and on
// 32-bit Windows a realigned stack (hosts may call with 4-byte alignment).
// Every export body is one call of frame::boundary forwarding to one routine.
#pragma once

#include "zolm32.h"
#include "frame/boundary.h"

#if defined(_WIN32) && !defined(_WIN64)
#define ZOLM_EXPORT extern "C" __attribute__((force_align_arg_pointer))
#else
#define ZOLM_EXPORT extern "C"
#endif
