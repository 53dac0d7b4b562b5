#pragma once

namespace rt {

class Renderer;

// Something drawn over the world in screen space, after every world drawable: the user
// interface draws itself through one. Layers draw in the order they were added.
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    virtual void DrawOnScreen(Renderer& target) = 0;
};

}  // namespace rt
