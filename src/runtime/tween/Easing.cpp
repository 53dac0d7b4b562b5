/*
 * Maps a linear progress to an eased one by handing it to the tweeny curve that the Ease value
 * selects, with both ends pinned beforehand.
 */
#include "runtime/tween/Easing.hpp"

#include <tweeny/easing.h>

namespace rt {

// The result is a factor for the caller to apply, not a value on the caller's own scale: InQuad at
// 0.5 gives 0.25, which puts a tween from 10 to 30 at 15.
float Easing::Evaluate(Ease ease, float t) {
    // Some of the curves miss their ends by a hair (the exponential ones by 2^-10); a tween must
    // land exactly on its target.
    if (t <= 0.0f) return 0.0f;
    // This also takes in a last step that runs past the end: a progress of 1.02 gives 1.
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    // Every curve runs from 0.0f to 1.0f. The ends have to be floats, because tweeny returns their
    // type and whole numbers would lose the fraction. A new curve needs a case here as well as its
    // enumerator and its entry in EnumNames, whose array size is fixed.
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return E::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return E::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return E::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return E::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return E::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return E::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return E::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return E::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return E::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return E::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return E::elasticInOut.run(t, 0.0f, 1.0f);
        // Results are not clamped to 0 to 1: this curve gives about -0.088 at 0.5, so a tween
        // first backs away from its target.
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return E::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return E::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that matches no enumerator, which then runs as linear.
    return t;
}

}  // namespace rt
