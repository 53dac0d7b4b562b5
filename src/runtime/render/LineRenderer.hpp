#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "runtime/core/Color.hpp"
#include "runtime/core/Component.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Vec3.hpp"
#include "runtime/render/WorldDrawable.hpp"

namespace rt {

// A thick line through a list of points, `width` world units across, with rounded joins so that
// a bending rope shows no notches. Points are in world space, or relative to the object when
// useWorldSpace is off.
class LineRenderer : public Component, public WorldDrawable {
  public:
    int ExecutionOrder() const override { return -10000; }
    void OnEnable() override;
    void OnDisable() override;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const { return positions.at(static_cast<size_t>(index)); }
    void SetPosition(int index, Vec3 point) { positions.at(static_cast<size_t>(index)) = point; }
    // Replaces all points; the count becomes the number given.
    void SetPositions(std::span<const Vec3> points) { positions.assign(points.begin(), points.end()); }

    int SortingOrder() const override { return sortingOrder; }
    void Draw(Renderer& renderer, const Camera& camera) override;

    static void Reflect(TypeBuilder<LineRenderer>& t);

    float width = 0.1f;
    rt::Color color = rt::Color::White();
    int sortingOrder = 0;
    bool useWorldSpace = true;

  private:
    static constexpr int kJoinSegments = 8;
    void AddTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c);
    void AddJoin(SDL_FPoint centre, float radius);

    std::vector<Vec3> positions;
    std::vector<SDL_Vertex> vertices_;
    SDL_Color vertexColor_{};
};

}  // namespace rt
