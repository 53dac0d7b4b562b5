#pragma once

#include <SDL.h>

#include <vector>

#include "runtime/render/Blitter.hpp"

namespace rt {

// Draws turned or mirrored copies of a sprite's picture into a Blitter's target, giving exactly
// the pixels SDL's software renderer gives for SDL_RenderCopyExF (nearest-neighbour scaling,
// blend mode "blend"): the picture scaled to the destination's whole-pixel size first, that
// turned about the destination's centre in 16.16 steps (an exact shuffle of pixels for quarter
// turns), the result blended 1:1 with the copy's tint. The scaled and turned pictures are kept
// between copies, where SDL makes several scratch pictures for each.
class TurnedCopy {
  public:
    // Whether Draw draws this copy as SDL would: a picture with red and blue swapped (as SDL_image
    // makes sprites), a finite turn and a destination of whole pixels of a sensible size.
    static bool Handles(const Blitter::Image& image, const SDL_FRect& dest, double clockwiseDegrees);
    // Reserves capacity for turned copies of up to a quarter of a frame of this size, as tall as the
    // frame, so that a sprite first turned in play finds its scratch pictures made.
    void Reserve(int frameWidth, int frameHeight);
    // As SDL_RenderCopyExF(renderer, texture, source, &dest, clockwiseDegrees, nullptr, flip) with
    // `image` the texture's pixels and `modulation` its colour and alpha modulation.
    void Draw(Blitter& blitter, const Blitter::Image& image, const SDL_Rect* source, const SDL_FRect& dest,
              SDL_Color modulation, double clockwiseDegrees, SDL_RendererFlip flip);

  private:
    // The picture scaled to `width` x `height` from `source`, stepping as SDL's nearest scaler.
    void Scale(const Blitter::Image& image, const SDL_Rect& source, int width, int height);
    // `from` (width x height, row after row) turned into turned_, which is `area` large.
    void Turn(const Uint32* from, int width, int height, const SDL_Rect& area, double degrees, double cosine,
              double sine, SDL_FPoint centre, bool flipX, bool flipY);

    std::vector<Uint32> scaled_;
    Blitter::Image turned_;
};

}  // namespace rt
