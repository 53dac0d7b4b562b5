// Box2D times every world step, every island and every phase of it with b2Timer, for a profile
// (b2World::GetProfile) that nothing here reads. On Linux each timer reads the clock through
// gettimeofday, a dozen and more times per step: a tenth of a headless run's time went there.
// The library offers no switch, but it calls its timer through the dynamic linker, so these
// definitions, linked into the program, take the place of the library's own: the profile reads
// zero and the step does the same work without looking at the clock.
//
// The browser build links Box2D statically and keeps the library's timer.
#if !defined(__EMSCRIPTEN__)

#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

#endif
