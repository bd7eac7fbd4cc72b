/*
 * Changes only the x87 precision bits to double; compiles to nothing off i386.
 */
#include "script/float_rounding.hpp"

#if defined(__i386__)
#include <fpu_control.h>
#endif

void pyf::round_floats_as_doubles() {
#if defined(__i386__)
    fpu_control_t cw;
    _FPU_GETCW(cw);
    cw = (cw & ~_FPU_EXTENDED) | _FPU_DOUBLE;
    _FPU_SETCW(cw);
#endif
}
