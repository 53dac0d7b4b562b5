#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/core/Vec2.hpp"
#include "runtime/ui/Graphic.hpp"

namespace rt {

// Where a text block sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> names = {{
        {"UpperLeft", TextAnchor::UpperLeft},
        {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},
        {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter},
        {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},
        {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    }};
};

// A text label in the font of FontLibrary. `fontSize` is in canvas units; lines wrap at the
// rectangle's width unless `wrap` is off. An outline (`outlineWidth` canvas units) or a drop
// shadow (`shadowOffset`) keeps a label readable over a busy background. A label takes no
// rays unless raycastTarget is set, so it does not shield the button it sits on.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    void Draw(Renderer& renderer) override;
    // Asks for the label's pictures ahead of its first drawing.
    void Prepare(Renderer& renderer) override;

    static void Reflect(TypeBuilder<Text>& t);

    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    rt::Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0.0f;
    rt::Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset;

  private:
    // The pictures the label is drawn from in `rect`, `scale` pixels per canvas unit.
    TextCache::Request RequestFor(const PixelRect& rect, float scale) const;

    std::string text;
};

}  // namespace rt
