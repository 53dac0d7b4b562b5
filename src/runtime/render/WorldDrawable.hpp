#pragma once

namespace rt {

class Camera;
class Renderer;

// Something drawn in the world through the camera: sprites, lines, particle bursts. Drawn by
// sorting order, then in the order they were created.
class WorldDrawable {
  public:
    WorldDrawable();
    // A copy, or a drawable assigned another's state, is drawn as one made now: after every
    // drawable made before it among those of equal sorting order.
    WorldDrawable(const WorldDrawable&);
    WorldDrawable& operator=(const WorldDrawable&);
    virtual ~WorldDrawable() = default;
    virtual int SortingOrder() const = 0;
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;
    // Starts making, once it is in the scene, what its first drawing would otherwise make (a
    // sprite's raster, on the raster worker), so that coming into view costs that frame nothing
    // extra.
    virtual void Prepare(Renderer&, const Camera&) {}
    // Off-stage, before it is first drawn: capacity for what it draws.
    virtual void Reserve() {}
    long CreationOrder() const { return creationOrder_; }

  private:
    long creationOrder_;
};

}  // namespace rt
