#pragma once

#include <SDL.h>

#include "runtime/render/Blitter.hpp"

namespace rt {

// Fills untextured triangles into a Blitter's target, giving exactly the pixels SDL's software
// renderer gives for SDL_RenderGeometry without indices in blend mode "blend": two triangles in a
// row that make an upright rectangle of one colour are filled as that rectangle; every other
// triangle is filled pixel by pixel where its edges, in half-pixel fixed point, take the pixel's
// centre (the top-left rule deciding on an edge), then blended as SDL blends the scratch picture
// it fills the triangle into. Unlike SDL it needs no scratch picture per triangle.
class TriangleFill {
  public:
    // Whether Fill draws these vertices as SDL would: whole triangles, at finite positions close
    // enough to the target for SDL's integer edge arithmetic.
    static bool Handles(const SDL_Vertex* vertices, int count);
    // As SDL_RenderGeometry(renderer, nullptr, vertices, count, nullptr, 0).
    static void Fill(Blitter& blitter, const SDL_Vertex* vertices, int count);
};

}  // namespace rt
