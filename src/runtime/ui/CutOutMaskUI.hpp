#pragma once

#include "runtime/core/Ref.hpp"
#include "runtime/ui/Image.hpp"

namespace rt {

// An image with a hole: it shows only outside the `mask` rectangle (its parent's rectangle when
// none is given), an inverted mask. A dark overlay with a cut-out lets one element of the screen
// show through; the pointer passes through the hole as well.
class CutOutMaskUI : public Image {
  public:
    void Draw(Renderer& renderer) override;
    bool IsRaycastHit(Vec2 screenPixels) const override;

    static void Reflect(TypeBuilder<CutOutMaskUI>& t);

    Ref<RectTransform> mask;

  private:
    const RectTransform* Hole() const;
};

}  // namespace rt
