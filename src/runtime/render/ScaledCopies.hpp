#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "runtime/render/Blitter.hpp"

namespace rt {

// Pictures scaled ahead for a Blitter: a part of an image drawn at the same size frame after frame
// (a background layer, a sprite at its resting size) is scaled once, stepping as SDL's nearest
// scaler does, and kept with its runs, so that each later copy is a 1:1 copy that moves opaque
// runs whole and skips see-through ones. A size is scaled on its third request while it stays in
// the list, so that a picture whose size changes every frame costs nothing extra, and a frame
// scales no more than a frame's worth of pixels ahead, so that a scene whose pictures all appear
// at once spreads the work over its first frames. The kept pixels stay within a budget: the copies
// used least recently go first, but never one drawn in this frame or the last.
class ScaledCopies {
  public:
    // `budgetBytes`: what the kept pictures' pixels and runs may take at most; `pixelsPerFrame`:
    // what a frame may scale ahead.
    ScaledCopies(size_t budgetBytes, size_t pixelsPerFrame)
        : budget_(budgetBytes), pixelsPerFrame_(pixelsPerFrame) {}

    // A new frame begins.
    void NextFrame();
    // `source` of `image` (within its bounds) scaled to `width` x `height`, or nullptr where it is
    // not kept (yet, or at all: larger than the budget). Valid until the next call.
    const Blitter::Image* Find(const Blitter::Image& image, const SDL_Rect& source, int width, int height);

    // Writes `source` of `image` scaled to `width` x `height` into `to`, row after row, stepping
    // through the source in 16.16 steps that start half a step in, as SDL's nearest scaler does.
    static void Scale(const Blitter::Image& image, const SDL_Rect& source, int width, int height, Uint32* to);

    // What the kept pictures take now, as counted against the budget.
    size_t BytesKept() const { return kept_; }
    // Sides beyond this are never kept: the 16.16 stepping would not fit.
    static constexpr int kLargestSide = 16384;

  private:
    struct Key {
        unsigned long long version;
        SDL_Rect source;
        int width, height;
        bool operator==(const Key& o) const;
    };
    struct Entry {
        Key key;
        unsigned long long lastFrame = 0;
        int requests = 0;
        Blitter::Image scaled;  // empty until it is made
        bool made = false;
    };

    // The entry of `key`, or a new one in the place of the one used least recently.
    Entry& EntryFor(const Key& key);
    // Scales the entry's picture; not yet counted against the budget.
    void Make(Entry& entry, const Blitter::Image& image);
    // Frees the pictures used least recently, other than `keep` and those drawn in this frame or
    // the last, until `bytes` more fit the budget: false where they cannot.
    bool MakeRoom(size_t bytes, const Entry& keep);
    static size_t BytesOf(const Blitter::Image& image);
    void Drop(Entry& entry);

    size_t budget_;
    size_t pixelsPerFrame_;
    size_t kept_ = 0;
    size_t madeThisFrame_ = 0;  // pixels
    unsigned long long frame_ = 1;
    std::vector<Entry> entries_;
};

}  // namespace rt
