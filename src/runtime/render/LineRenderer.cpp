/*
 * Turns a list of points into triangles in screen pixels and hands them to the renderer in one
 * call. Draw walks the points once, adding a quad for a segment and a small disc at an inner
 * point. Both go through AddTriangle, which appends to vertices_ in the current vertexColor_, so
 * Draw sets the colour and clears the vertices first. RenderSystem holds a plain pointer to the
 * line from OnEnable until OnDisable.
 */
#include "runtime/render/LineRenderer.hpp"

#include <cmath>
#include <numbers>

#include "runtime/core/Engine.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/RenderSystem.hpp"

namespace rt {

RT_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Field("positions", &LineRenderer::positions)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("sortingOrder", &LineRenderer::sortingOrder)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::OnEnable() {
    Engine::Current().GetSystem<RenderSystem>().Add(*this);
}

void LineRenderer::OnDisable() {
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(*this);
}

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::AddTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    for (SDL_FPoint p : {a, b, c})
        vertices_.push_back({p, vertexColor_, {0, 0}});
}

void LineRenderer::AddJoin(SDL_FPoint centre, float radius) {
    // Eight wedges of 45 degrees each close the circle.
    constexpr float kStep = 2 * std::numbers::pi_v<float> / kJoinSegments;
    for (int i = 0; i < kJoinSegments; ++i) {
        const float a0 = kStep * static_cast<float>(i), a1 = kStep * static_cast<float>(i + 1);
        AddTriangle(centre, {centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)},
                    {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)});
    }
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (positions.size() < 2 || width <= 0 || color.a <= 0) return;
    vertexColor_ = {color.Byte(color.r), color.Byte(color.g), color.Byte(color.b), color.Byte(color.a)};
    const float half = width * camera.PixelsPerUnit() / 2;
    // Clearing keeps the capacity, so later frames can reuse the memory.
    vertices_.clear();
    SDL_FPoint previous{};
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec2 world = useWorldSpace ? positions[i].xy() : transform().TransformPoint(positions[i].xy());
        const Vec2 s = camera.WorldToScreenPoint(world);
        const SDL_FPoint point{s.x, s.y};
        if (i > 0) {
            const float dx = point.x - previous.x, dy = point.y - previous.y;
            const float length = std::hypot(dx, dy);
            // Coinciding points have no direction, and dividing by a zero length would give NaN.
            if (length > 1e-4f) {
                // The segment's direction turned by a right angle and scaled to half the width:
                // for dx = 10, dy = 0 and half = 5 this is (0, 5), so the quad reaches 5 pixels to
                // either side.
                const float nx = -dy / length * half, ny = dx / length * half;
                const SDL_FPoint a{previous.x + nx, previous.y + ny}, b{previous.x - nx, previous.y - ny};
                const SDL_FPoint c{point.x - nx, point.y - ny}, d{point.x + nx, point.y + ny};
                AddTriangle(a, b, c);
                AddTriangle(a, c, d);
            }
        }
        // Only points between two segments get a join; the line's two ends stay flat.
        if (i > 0 && i + 1 < positions.size()) AddJoin(point, half);
        previous = point;
    }
    renderer.DrawTriangles(vertices_);
}

}  // namespace rt
