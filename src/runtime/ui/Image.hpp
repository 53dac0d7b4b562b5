#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "runtime/render/Sprite.hpp"
#include "runtime/ui/Graphic.hpp"

namespace rt {

enum class ImageType {
    Simple,  // the sprite stretched over the rectangle
    Sliced,  // corners of `sliceBorder` SVG pixels keep their size, edges and middle stretch
    Filled,  // the left `fillAmount` of the sprite, in the left part of the rectangle
};

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::pair<std::string_view, ImageType>, 3> names = {
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}};
};

// A sprite, or a plain coloured rectangle without one, tinted by its colour.
class Image : public Graphic {
  public:
    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite s) { sprite = std::move(s); }
    void Draw(Renderer& renderer) override;
    void Prepare(Renderer& renderer) override;

    static void Reflect(TypeBuilder<Image>& t);

    ImageType imageType = ImageType::Simple;
    float sliceBorder = 0.0f;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    // Keeps the picture's shape and covers the whole rectangle, past its edges on one axis (a
    // backdrop on a screen of any shape).
    bool coverAspect = false;

  private:
    PixelRect FittedRect(const PixelRect& rect) const;
    // Texture pixels per SVG pixel for the sprite drawn over `fitted` (before any fill).
    float RasterScale(const PixelRect& fitted) const;
    void DrawSliced(Renderer& renderer, const PixelRect& rect, rt::Color tint) const;

    Sprite sprite;
};

}  // namespace rt
