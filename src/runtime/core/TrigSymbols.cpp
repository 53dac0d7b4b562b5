// The float sine and cosine of the whole program are Trig's. Box2D turns every body by sinf and
// cosf (and GCC joins the two into sincosf), and the C libraries give other last bits for the
// same angle: glibc's differ from the browser's musl, and glibc picks another version of its own
// on a processor with fused multiply-add. A rotation off by a bit parts a seeded run from the same
// run elsewhere within seconds. Defined in the program, these take the place of the C library's:
// natively the dynamic linker binds Box2D's calls to the program's definitions first (as for
// Box2DStepTimers.cpp), and the browser build, linked statically, never pulls the library's.
// The build compiles every file with -fno-builtin for these three, so no compiler folds or joins
// them its own way.
#include "runtime/core/Trig.hpp"

extern "C" {

float sinf(float x) {
    return rt::Trig::Sin(x);
}

float cosf(float x) {
    return rt::Trig::Cos(x);
}

void sincosf(float x, float* sine, float* cosine) {
    rt::Trig::SinCos(x, *sine, *cosine);
}

}  // extern "C"
