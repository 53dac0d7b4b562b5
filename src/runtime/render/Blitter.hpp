#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace rt {

class ScaledCopies;

// Draws texture copies and see-through rectangles straight into a 32-bit ARGB surface, giving
// exactly the pixels SDL's software renderer gives for them (blend mode "blend", nearest-neighbour
// scaling): the same rounding of the destination, the same 16.16 stepping through the source, the
// same integer blend formulas. It is faster because it works out only the pixels that end up
// visible, leaves the target alone where the source is fully transparent and copies where it is
// opaque and untinted, where SDL scales a copy that crosses the target's edge into a scratch
// picture of its whole size first.
class Blitter {
  public:
    // A picture to copy from, kept beside its texture: ARGB pixels, row after row.
    struct Image {
        std::vector<Uint32> pixels;
        int width = 0;
        int height = 0;
        // The texture keeps red and blue the other way round (ABGR): SDL blends an untinted
        // copy of such a texture with a formula of its own.
        bool redBlueSwapped = false;
        // Where each row is not fully transparent, [start, end) column runs, each all opaque or
        // all see-through: row y's runs are runs[rowRuns[y]] up to runs[rowRuns[y + 1]]. A copy
        // works through these only.
        struct Run {
            int start, end;
            bool opaque;
        };
        std::vector<Run> runs;
        std::vector<int> rowRuns;
        // Which pixels the image holds: a number of its own each time FindRuns reads them (0: never),
        // so that what is made from them (a scaled copy) is known to be stale once they change.
        unsigned long long version = 0;

        // A copy of the pixels `texture` was made from, attached to the texture as its user data
        // so that drawing finds it; nullptr (and nothing attached) for formats the blitter does
        // not read. Made in `reused`, if given, in the capacity of its lists (a text that changes
        // takes over the image of one no longer drawn).
        static std::unique_ptr<Image> AttachTo(SDL_Texture* texture, const SDL_Surface& surface,
                                               std::unique_ptr<Image> reused = nullptr);
        // The copy AttachTo makes, made ahead: it reads the surface alone, so any thread can
        // make it. nullptr for formats the blitter does not read. Made in `reused`, if given.
        static std::unique_ptr<Image> CopyOf(const SDL_Surface& surface,
                                             std::unique_ptr<Image> reused = nullptr);
        // Attaches `image`, a CopyOf(surface), to `texture` made from that surface, as AttachTo
        // does; nullptr (and nothing attached) where AttachTo would attach nothing.
        static std::unique_ptr<Image> Attach(SDL_Texture* texture, const SDL_Surface& surface,
                                             std::unique_ptr<Image> image);
        // The image attached to `texture`, if any.
        static const Image* Of(SDL_Texture* texture);
        // Fills `runs` and `rowRuns` from the pixels and gives the image a new version: called
        // whenever the pixels change.
        void FindRuns();
    };

    // `target` must be ARGB8888 and outlive the blitter. Scaled copies drawn at the same size frame
    // after frame are scaled once and kept, in a few frames' worth of the target's pixels.
    explicit Blitter(SDL_Surface* target);
    ~Blitter();
    Blitter(const Blitter&) = delete;
    Blitter& operator=(const Blitter&) = delete;

    // A new frame begins: the whole target is drawn to.
    void BeginFrame();
    // nullptr: the whole target. Kept as SDL keeps a renderer's clip rectangle.
    void SetClip(const SDL_Rect* clip);
    // Whether Copy and FillRect draw this destination as SDL would: its numbers are finite and
    // small enough to become whole pixels.
    static bool Handles(const SDL_FRect& dest);
    // As SDL_RenderCopyF without rotation or flip: `source` in image pixels (nullptr: all of it),
    // `dest` in target pixels, `modulation` the texture's colour and alpha modulation.
    void Copy(const Image& image, const SDL_Rect* source, const SDL_FRect& dest, SDL_Color modulation);
    // As SDL_RenderFillRectF: blended, or written as it is when the colour is opaque.
    void FillRect(const SDL_FRect& rect, SDL_Color color);
    // As SDL_RenderClear: the whole target, whatever the clip.
    void Clear(SDL_Color color);
    // Blends an ARGB pixel into the target at (x, y), which must lie within the clip, as SDL blits
    // an untinted 1:1 ARGB picture: left alone where the pixel is fully transparent, put there as
    // it is where it is opaque.
    void BlendPixel(int x, int y, Uint32 argb) {
        Uint32& to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) +
                                               static_cast<size_t>(y) * target_->pitch)[x];
        const Uint32 alpha = argb >> 24;
        if (alpha == 255)
            to = argb;
        else if (alpha != 0)
            to = BlendUntinted(argb, to);
    }
    // SDL's untinted 1:1 blend of an ARGB pixel `s` over `d`.
    static Uint32 BlendUntinted(Uint32 s, Uint32 d);
    // The clip within the target's bounds.
    const SDL_Rect& Clip() const { return clip_; }

  private:
    // Which of SDL's blend formulas a copy uses.
    enum class Formula {
        Generic,         // tinted or scaled copies
        Untinted,        // untinted 1:1 copies of ARGB pictures
        UntintedSwapped  // untinted 1:1 copies of ABGR pictures
    };
    struct Span {
        int dstX, dstY, width, height;  // the visible pixels of the target
    };

    void Fill(const SDL_Rect& rect, SDL_Color color);
    void CopyOneToOne(const Image& image, SDL_Rect source, SDL_Rect dest, Formula formula, SDL_Color mod);
    void CopyScaledWithin(const Image& image, SDL_Rect source, SDL_Rect dest, SDL_Color mod);
    void CopyScaledAcross(const Image& image, SDL_Rect source, SDL_Rect dest, Formula formula, SDL_Color mod);
    // A scaled copy drawn from the kept copy of `source` scaled to `dest`'s size: false where
    // there is none.
    bool CopyPrescaled(const Image& image, const SDL_Rect& source, const SDL_Rect& dest, Formula formula,
                       SDL_Color mod);
    // Which image columns a copy reads along a row: `list[x]` (never decreasing), or, without a
    // list, the columns from `first` on.
    struct Columns {
        const int* list;
        int first;
    };
    // Blends `span` of the target with image pixels: row `rows[y]`, the columns `columns` gives.
    void Blend(const Image& image, const Span& span, const int* rows, Columns columns, Formula formula,
               SDL_Color mod);

    SDL_Surface* target_;
    SDL_Rect clip_{};
    std::vector<int> rows_, columns_;  // kept between copies: drawing allocates nothing
    std::unique_ptr<ScaledCopies> prescaled_;
};

}  // namespace rt
