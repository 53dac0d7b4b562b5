#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "runtime/core/FieldCodec.hpp"

namespace rt {

// How a tween's progress runs from its start to its end (Robert Penner's curves).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

template <>
struct EnumNames<Ease> {
    static constexpr std::array<std::pair<std::string_view, Ease>, 31> names = {{
        {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    }};
};

// The easing curves, taken from tweeny.
class Easing {
  public:
    // The eased progress for a linear progress t: exactly 0 at 0 and 1 at 1; between, some curves
    // overshoot (back, elastic).
    static float Evaluate(Ease ease, float t);
};

}  // namespace rt
