#pragma once

namespace rt {

class GameObject;
class Renderer;

// Something drawn over the world in screen space, after every world drawable: the user
// interface draws itself through one. Layers draw in the order they were added.
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    virtual void DrawOnScreen(Renderer& target) = 0;
    // A copy made ready off-stage (a template's copy made ahead), in a session that draws: what
    // the layer will draw of it is made now, not on the frame it comes into play.
    virtual void PrepareOffstage(GameObject&, Renderer&) {}
};

}  // namespace rt
