#include "runtime/render/Blitter.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "runtime/render/ScaledCopies.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {
namespace {

// Scaled copies kept, in frames' worth of the target's pixels: the background's layers and the
// sprites of a busy frame.
constexpr size_t kPrescaledFrames = 8;
// ...and never more than this, whatever the screen: a phone's full-resolution window would
// otherwise keep some 66 MB. Past it, the copies that do not fit are scaled as they are drawn.
constexpr size_t kMostPrescaledBytes = size_t{40} << 20;
// SDL refuses to scale anything wider or taller than this.
constexpr int kLargestScaledSide = 65535;
// Destinations are truncated to int; beyond this they would not fit.
constexpr float kLargestCoordinate = 1e9f;

Uint32 Alpha(Uint32 p) {
    return p >> 24;
}

// The blend SDL uses for tinted or scaled copies: colour and alpha modulation, the source
// multiplied by its alpha, then the destination weighted by what is left, each step divided by
// 255 and rounded down.
Uint32 BlendGeneric(Uint32 s, Uint32 d, SDL_Color m) {
    Uint32 sr = ((s >> 16) & 0xff) * m.r / 255, sg = ((s >> 8) & 0xff) * m.g / 255,
           sb = (s & 0xff) * m.b / 255;
    const Uint32 sa = Alpha(s) * m.a / 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    const Uint32 keep = 255 - sa;
    const Uint32 dr = sr + keep * ((d >> 16) & 0xff) / 255, dg = sg + keep * ((d >> 8) & 0xff) / 255,
                 db = sb + keep * (d & 0xff) / 255, da = sa + keep * Alpha(d) / 255;
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

// SDL's untinted 1:1 blend of ABGR pictures (`s` already turned to ARGB): red and blue moved
// towards the source together in one word, green on its own, the alpha as in BlendUntinted but
// with the source's own alpha added whole.
Uint32 BlendUntintedSwapped(Uint32 s, Uint32 d) {
    const Uint32 a = Alpha(s);
    const Uint32 s1 = s & 0xff00ff, sg = s & 0xff00;
    const Uint32 d1 = d & 0xff00ff, dg = d & 0xff00;
    const Uint32 redBlue = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
    const Uint32 green = (dg + ((sg - dg) * a >> 8)) & 0xff00;
    const Uint32 alpha = a + (Alpha(d) * (a ^ 0xff) >> 8);
    return redBlue | green | (alpha << 24);
}

#if defined(__SSE2__)
// Two pixels a register, a channel a 16-bit lane (blue, green, red, alpha, twice).
__m128i Div255(__m128i x) {
    // Exact for every 16-bit x: x * 0x8081 / 2^23.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Each pixel's alpha in all four of its 16-bit lanes.
__m128i AlphaLanes(__m128i pair) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pair, 0xff), 0xff);
}

// BlendGeneric on two pixels at once. Multiplying by an alpha of 255 and dividing by 255 gives
// the same number back, so the formula needs no branch on opaque pixels.
__m128i BlendGenericPair(__m128i s, __m128i d, __m128i mod) {
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLane255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i modulated = Div255(_mm_mullo_epi16(s, mod));
    const __m128i alpha = AlphaLanes(modulated);
    const __m128i byAlpha = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLane255);
    const __m128i source = Div255(_mm_mullo_epi16(modulated, byAlpha));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(source, Div255(_mm_mullo_epi16(keep, d)));
}
#endif

#if defined(__SSE2__)
// The low 32 bits of each 32-bit lane of `x` times `factor`, which holds a number below 2^16 in
// both 16-bit halves of each lane: the low halves' product, plus the high half of the low half's
// product and the low half of the high half's product, moved up.
__m128i MultiplyLow32(__m128i x, __m128i factor) {
    return _mm_add_epi32(_mm_mullo_epi16(x, factor), _mm_slli_epi32(_mm_mulhi_epu16(x, factor), 16));
}

// `pairBlend` on four pixels: two at a time, a channel a 16-bit lane.
template <class PairBlend>
__m128i FourByPairs(__m128i s, __m128i d, PairBlend pairBlend) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = pairBlend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i high = pairBlend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(low, high);
}
#endif

// The blends of a copy, each on one pixel (`operator()`) and, where the machine can, on four
// (`Four`), giving the same numbers.
struct GenericMix {
    SDL_Color mod;
    Uint32 operator()(Uint32 s, Uint32 d) const { return BlendGeneric(s, d, mod); }
#if defined(__SSE2__)
    __m128i Four(__m128i s, __m128i d) const {
        const __m128i m = _mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b);
        return FourByPairs(s, d, [m](__m128i sp, __m128i dp) { return BlendGenericPair(sp, dp, m); });
    }
#endif
};

struct UntintedMix {
    Uint32 operator()(Uint32 s, Uint32 d) const { return Blitter::BlendUntinted(s, d); }
#if defined(__SSE2__)
    // Each channel times its weight shifted down by 8; the source's alpha lane is weighed by 255.
    __m128i Four(__m128i s, __m128i d) const {
        return FourByPairs(s, d, [](__m128i sp, __m128i dp) {
            const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
            const __m128i alphaLane255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
            const __m128i alpha = AlphaLanes(sp);
            const __m128i sourceWeight = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLane255);
            const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sp, sourceWeight), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(dp, keep), 8));
        });
    }
#endif
};

struct UntintedSwappedMix {
    Uint32 operator()(Uint32 s, Uint32 d) const { return BlendUntintedSwapped(s, d); }
#if defined(__SSE2__)
    // BlendUntintedSwapped with a pixel a 32-bit lane, wrapping as it does.
    __m128i Four(__m128i s, __m128i d) const {
        const __m128i redBlueMask = _mm_set1_epi32(0xff00ff), greenMask = _mm_set1_epi32(0xff00);
        const __m128i a = _mm_srli_epi32(s, 24), aTwice = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const auto toward = [&](__m128i mask) {
            const __m128i from = _mm_and_si128(d, mask);
            const __m128i step = MultiplyLow32(_mm_sub_epi32(_mm_and_si128(s, mask), from), aTwice);
            return _mm_and_si128(_mm_add_epi32(from, _mm_srli_epi32(step, 8)), mask);
        };
        // Both factors below 256: their product fits each lane's low 16 bits.
        const __m128i keep = _mm_xor_si128(a, _mm_set1_epi32(0xff));
        const __m128i alpha =
            _mm_add_epi32(a, _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(d, 24), keep), 8));
        return _mm_or_si128(_mm_or_si128(toward(redBlueMask), toward(greenMask)), _mm_slli_epi32(alpha, 24));
    }
#endif
};

// The pixels a stretch of a target row takes: picked through a list of columns (a scaled copy)...
struct PickedPixels {
    const Uint32* row;
    const int* columns;
    Uint32 operator[](int i) const { return row[columns[i]]; }
#if defined(__SSE2__)
    __m128i Four(int i) const {
        return _mm_set_epi32(static_cast<int>(row[columns[i + 3]]), static_cast<int>(row[columns[i + 2]]),
                             static_cast<int>(row[columns[i + 1]]), static_cast<int>(row[columns[i]]));
    }
#endif
};

// ...or side by side (a 1:1 copy).
struct AdjacentPixels {
    const Uint32* from;
    Uint32 operator[](int i) const { return from[i]; }
#if defined(__SSE2__)
    __m128i Four(int i) const {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    }
#endif
};

// `n` target pixels from `to` on blended with `from`, four at a time where the machine can.
template <class Mix, class Pixels>
void MixSpan(const Mix& mix, Uint32* to, const Pixels& from, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(to + i);
        _mm_storeu_si128(at, mix.Four(from.Four(i), _mm_loadu_si128(at)));
    }
#endif
    for (; i < n; ++i)
        to[i] = mix(from[i], to[i]);
}

bool IsUntinted(SDL_Color m) {
    return (m.r & m.g & m.b & m.a) == 0xff;
}

// One target row from image row `row`, worked through the image row's runs only: the target stays
// as it is under transparent pixels with every formula. Untinted, opaque pixels are put there as
// they are.
template <bool kUntinted, class Mix>
void BlendRowPicked(const Blitter::Image& image, int row, const int* columns, int width, Uint32* to,
                    const Mix& mix) {
    const Uint32* from = image.pixels.data() + static_cast<size_t>(row) * image.width;
    const int* at = columns;
    const int* const end = columns + width;
    for (int i = image.rowRuns[row]; i < image.rowRuns[row + 1] && at != end; ++i) {
        const Blitter::Image::Run run = image.runs[i];
        at = std::lower_bound(at, end, run.start);
        if (kUntinted && run.opaque) {
            for (; at != end && *at < run.end; ++at)
                to[at - columns] = from[*at];
            continue;
        }
        const int* const stop = std::lower_bound(at, end, run.end);
        MixSpan(mix, to + (at - columns), PickedPixels{from, at}, static_cast<int>(stop - at));
        at = stop;
    }
}

// As BlendRowPicked, reading `width` columns side by side from `first` on: opaque runs are
// moved whole.
template <bool kUntinted, class Mix>
void BlendRowAdjacent(const Blitter::Image& image, int row, int first, int width, Uint32* to,
                      const Mix& mix) {
    const Uint32* from = image.pixels.data() + static_cast<size_t>(row) * image.width;
    const int end = first + width;
    for (int i = image.rowRuns[row]; i < image.rowRuns[row + 1]; ++i) {
        const Blitter::Image::Run run = image.runs[i];
        if (run.start >= end) break;
        if (run.end <= first) continue;
        const int start = std::max(run.start, first), stop = std::min(run.end, end);
        if (kUntinted && run.opaque)
            std::memcpy(to + (start - first), from + start,
                        static_cast<size_t>(stop - start) * sizeof(Uint32));
        else
            MixSpan(mix, to + (start - first), AdjacentPixels{from + start}, stop - start);
    }
}

// The texture holds the surface's own pixels only when it kept the surface's format and size.
bool HoldsPixelsOf(SDL_Texture* texture, const SDL_Surface& surface) {
    Uint32 format = 0;
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return false;
    return format == surface.format->format && w == surface.w && h == surface.h;
}

// Calls run(start, end, opaque) for each run of a row's pixels that are not fully transparent,
// each all opaque or all see-through, from left to right.
template <class Run>
void ForEachRun(const Uint32* row, int width, Run run) {
    for (int x = 0; x < width;) {
        while (x < width && Alpha(row[x]) == 0)
            ++x;
        if (x == width) break;
        const int start = x;
        const bool opaque = Alpha(row[x]) == 255;
        while (x < width && Alpha(row[x]) != 0 && (Alpha(row[x]) == 255) == opaque)
            ++x;
        run(start, x, opaque);
    }
}

// Reserves capacity for `size` elements; a list that has to grow gets half as much again, so that an
// image made again in the same lists (a changing text's) seldom outgrows them.
template <class T>
void ReserveWithRoom(std::vector<T>& list, size_t size) {
    if (size > list.capacity()) list.reserve(size + size / 2);
}

}  // namespace

std::unique_ptr<Blitter::Image> Blitter::Image::AttachTo(SDL_Texture* texture, const SDL_Surface& surface,
                                                         std::unique_ptr<Image> reused) {
    if (!HoldsPixelsOf(texture, surface)) return nullptr;
    return Attach(texture, surface, CopyOf(surface, std::move(reused)));
}

std::unique_ptr<Blitter::Image> Blitter::Image::CopyOf(const SDL_Surface& surface,
                                                       std::unique_ptr<Image> reused) {
    const Uint32 format = surface.format->format;
    const bool argb = format == SDL_PIXELFORMAT_ARGB8888, abgr = format == SDL_PIXELFORMAT_ABGR8888;
    if (!argb && !abgr) return nullptr;
    const int w = surface.w, h = surface.h;
    std::unique_ptr<Image> image = reused ? std::move(reused) : std::make_unique<Image>();
    image->width = w;
    image->height = h;
    image->redBlueSwapped = abgr;
    ReserveWithRoom(image->pixels, static_cast<size_t>(w) * h);
    image->pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        Uint32* out = image->pixels.data() + static_cast<size_t>(y) * w;
        if (argb) {
            std::memcpy(out, row, static_cast<size_t>(w) * sizeof(Uint32));
        } else {
            for (int x = 0; x < w; ++x) {
                const Uint32 p = row[x];
                out[x] = (p & 0xff00ff00) | ((p & 0xff) << 16) | ((p >> 16) & 0xff);
            }
        }
    }
    image->FindRuns();
    return image;
}

std::unique_ptr<Blitter::Image> Blitter::Image::Attach(SDL_Texture* texture, const SDL_Surface& surface,
                                                       std::unique_ptr<Image> image) {
    if (!image || !HoldsPixelsOf(texture, surface)) return nullptr;
    SDL_SetTextureUserData(texture, image.get());
    return image;
}

void Blitter::Image::FindRuns() {
    // Images are made on worker threads too.
    static std::atomic<unsigned long long> versions{0};
    version = ++versions;
    const auto row = [this](int y) { return pixels.data() + static_cast<size_t>(y) * width; };
    // Counted first, so that each list is allocated once, or not at all when it has the capacity.
    size_t count = 0;
    for (int y = 0; y < height; ++y)
        ForEachRun(row(y), width, [&](int, int, bool) { ++count; });
    runs.clear();
    ReserveWithRoom(runs, count);
    rowRuns.clear();
    ReserveWithRoom(rowRuns, static_cast<size_t>(height) + 1);
    rowRuns.push_back(0);
    for (int y = 0; y < height; ++y) {
        ForEachRun(row(y), width, [this](int start, int end, bool opaque) {
            runs.push_back({start, end, opaque});
        });
        rowRuns.push_back(static_cast<int>(runs.size()));
    }
}

const Blitter::Image* Blitter::Image::Of(SDL_Texture* texture) {
    return texture ? static_cast<const Image*>(SDL_GetTextureUserData(texture)) : nullptr;
}

Blitter::Blitter(SDL_Surface* target)
    : target_(target),
      prescaled_(std::make_unique<ScaledCopies>(
          std::min(kPrescaledFrames * static_cast<size_t>(target->w) * target->h * sizeof(Uint32),
                   kMostPrescaledBytes),
          static_cast<size_t>(target->w) * target->h)) {
    SetClip(nullptr);
}

void Blitter::BeginFrame() {
    SetClip(nullptr);
    prescaled_->NextFrame();
}

Blitter::~Blitter() = default;

void Blitter::SetClip(const SDL_Rect* clip) {
    // The renderer's clip meets the viewport, the whole target; then the surface's bounds again.
    const SDL_Rect whole{0, 0, target_->w, target_->h};
    if (!clip) {
        clip_ = whole;
        return;
    }
    SDL_Rect meet = *clip;
    SDL_IntersectRect(&whole, &meet, &meet);
    SDL_IntersectRect(&meet, &whole, &clip_);
    if (clip_.w <= 0 || clip_.h <= 0) clip_ = {0, 0, 0, 0};
}

bool Blitter::Handles(const SDL_FRect& d) {
    const auto fits = [](float v) { return std::isfinite(v) && std::abs(v) < kLargestCoordinate; };
    return fits(d.x) && fits(d.y) && fits(d.w) && fits(d.h) && fits(d.x + d.w) && fits(d.y + d.h);
}

void Blitter::Copy(const Image& image, const SDL_Rect* source, const SDL_FRect& dest, SDL_Color mod) {
    // What SDL_RenderCopyF hands the software renderer: the source within the picture, nothing
    // for a destination that misses the target, the destination truncated to whole pixels.
    SDL_Rect src{0, 0, image.width, image.height};
    if (source && !SDL_IntersectRect(source, &src, &src)) return;
    const SDL_FRect viewport{0, 0, static_cast<float>(target_->w), static_cast<float>(target_->h)};
    if (!SDL_HasIntersectionF(&dest, &viewport)) return;
    const SDL_Rect dst{static_cast<int>(dest.x), static_cast<int>(dest.y), static_cast<int>(dest.w),
                       static_cast<int>(dest.h)};
    const Formula oneToOne = !IsUntinted(mod)       ? Formula::Generic
                             : image.redBlueSwapped ? Formula::UntintedSwapped
                                                    : Formula::Untinted;
    if (src.w == dst.w && src.h == dst.h) return CopyOneToOne(image, src, dst, oneToOne, mod);
    if (dst.w <= 0 || dst.h <= 0 || src.w > kLargestScaledSide || src.h > kLargestScaledSide ||
        dst.w > kLargestScaledSide || dst.h > kLargestScaledSide)
        return;
    const bool within =
        dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= target_->w && dst.y + dst.h <= target_->h;
    if (within) {
        // SDL steps afresh through a source it clipped; unclipped, the steps are the whole copy's.
        SDL_Rect clipped;
        const bool unclipped = SDL_IntersectRect(&dst, &clip_, &clipped) && SDL_RectEquals(&clipped, &dst);
        if (unclipped && CopyPrescaled(image, src, dst, Formula::Generic, mod)) return;
        return CopyScaledWithin(image, src, dst, mod);
    }
    if (CopyPrescaled(image, src, dst, oneToOne, mod)) return;
    CopyScaledAcross(image, src, dst, oneToOne, mod);
}

bool Blitter::CopyPrescaled(const Image& image, const SDL_Rect& src, const SDL_Rect& dst, Formula formula,
                            SDL_Color mod) {
    const Image* scaled = prescaled_->Find(image, src, dst.w, dst.h);
    if (!scaled) return false;
    CopyOneToOne(*scaled, {0, 0, dst.w, dst.h}, dst, formula, mod);
    return true;
}

// A copy without scaling: clipped in whole pixels, as SDL_BlitSurface clips.
void Blitter::CopyOneToOne(const Image& image, SDL_Rect src, SDL_Rect dst, Formula formula, SDL_Color mod) {
    int w = src.w, h = src.h;
    if (const int dx = clip_.x - dst.x; dx > 0) {
        w -= dx;
        dst.x += dx;
        src.x += dx;
    }
    if (const int dx = dst.x + w - clip_.x - clip_.w; dx > 0) w -= dx;
    if (const int dy = clip_.y - dst.y; dy > 0) {
        h -= dy;
        dst.y += dy;
        src.y += dy;
    }
    if (const int dy = dst.y + h - clip_.y - clip_.h; dy > 0) h -= dy;
    if (w <= 0 || h <= 0) return;
    rows_.resize(h);
    for (int y = 0; y < h; ++y)
        rows_[y] = src.y + y;
    Blend(image, {dst.x, dst.y, w, h}, rows_.data(), {nullptr, src.x}, formula, mod);
}

// A scaled copy inside the target's bounds: SDL clips source and destination together in double
// precision, rounds both, and steps through the clipped source afresh.
void Blitter::CopyScaledWithin(const Image& image, SDL_Rect src, SDL_Rect dst, SDL_Color mod) {
    const double scaleX = static_cast<double>(dst.w) / src.w, scaleY = static_cast<double>(dst.h) / src.h;
    double dx0 = dst.x - clip_.x, dy0 = dst.y - clip_.y;
    double dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
    double sx0 = src.x, sy0 = src.y, sx1 = sx0 + src.w, sy1 = sy0 + src.h;
    if (dx0 < 0) {
        sx0 -= dx0 / scaleX;
        dx0 = 0;
    }
    if (dx1 > clip_.w) {
        sx1 -= (dx1 - clip_.w) / scaleX;
        dx1 = clip_.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scaleY;
        dy0 = 0;
    }
    if (dy1 > clip_.h) {
        sy1 -= (dy1 - clip_.h) / scaleY;
        dy1 = clip_.h;
    }
    dx0 += clip_.x;
    dx1 += clip_.x;
    dy0 += clip_.y;
    dy1 += clip_.y;
    const auto whole = [](double v) { return static_cast<int>(std::round(v)); };
    SDL_Rect finalSrc{whole(sx0), whole(sy0), whole(sx1 - sx0), whole(sy1 - sy0)};
    SDL_Rect finalDst{whole(dx0), whole(dy0), whole(dx1 - dx0), whole(dy1 - dy0)};
    const SDL_Rect picture{0, 0, image.width, image.height};
    SDL_IntersectRect(&picture, &finalSrc, &finalSrc);
    SDL_IntersectRect(&clip_, &finalDst, &finalDst);
    if (finalDst.w <= 0 || finalDst.h <= 0 || finalSrc.w <= 0 || finalSrc.h <= 0) return;
    const int incX = (finalSrc.w << 16) / finalDst.w, incY = (finalSrc.h << 16) / finalDst.h;
    rows_.resize(finalDst.h);
    columns_.resize(finalDst.w);
    Uint32 pos = incY / 2;
    for (int y = 0; y < finalDst.h; ++y, pos += incY)
        rows_[y] = finalSrc.y + static_cast<int>(pos >> 16);
    pos = incX / 2;
    for (int x = 0; x < finalDst.w; ++x, pos += incX)
        columns_[x] = finalSrc.x + static_cast<int>(pos >> 16);
    Blend(image, {finalDst.x, finalDst.y, finalDst.w, finalDst.h}, rows_.data(), {columns_.data(), 0},
          Formula::Generic, mod);
}

// A scaled copy that crosses the target's edge: SDL scales the whole source to the destination's
// size first, then copies that 1:1, clipped in whole pixels. Only the visible part is worked out
// here, with the same stepping.
void Blitter::CopyScaledAcross(const Image& image, SDL_Rect src, SDL_Rect dst, Formula formula,
                               SDL_Color mod) {
    int x0 = 0, y0 = 0, w = dst.w, h = dst.h;
    SDL_Rect at = dst;
    if (const int dx = clip_.x - at.x; dx > 0) {
        w -= dx;
        at.x += dx;
        x0 += dx;
    }
    if (const int dx = at.x + w - clip_.x - clip_.w; dx > 0) w -= dx;
    if (const int dy = clip_.y - at.y; dy > 0) {
        h -= dy;
        at.y += dy;
        y0 += dy;
    }
    if (const int dy = at.y + h - clip_.y - clip_.h; dy > 0) h -= dy;
    if (w <= 0 || h <= 0) return;
    const Uint32 incX = (static_cast<Uint32>(src.w) << 16) / dst.w,
                 incY = (static_cast<Uint32>(src.h) << 16) / dst.h;
    rows_.resize(h);
    columns_.resize(w);
    for (int y = 0; y < h; ++y)
        rows_[y] = src.y + static_cast<int>((incY / 2 + static_cast<Uint32>(y0 + y) * incY) >> 16);
    for (int x = 0; x < w; ++x)
        columns_[x] = src.x + static_cast<int>((incX / 2 + static_cast<Uint32>(x0 + x) * incX) >> 16);
    Blend(image, {at.x, at.y, w, h}, rows_.data(), {columns_.data(), 0}, formula, mod);
}

void Blitter::Blend(const Image& image, const Span& span, const int* rows, Columns columns, Formula formula,
                    SDL_Color mod) {
    const auto each = [&](auto untinted, const auto& mix) {
        constexpr bool kUntinted = decltype(untinted)::value;
        for (int y = 0; y < span.height; ++y) {
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) +
                                                 static_cast<size_t>(span.dstY + y) * target_->pitch) +
                       span.dstX;
            if (columns.list)
                BlendRowPicked<kUntinted>(image, rows[y], columns.list, span.width, to, mix);
            else
                BlendRowAdjacent<kUntinted>(image, rows[y], columns.first, span.width, to, mix);
        }
    };
    const bool untinted = IsUntinted(mod);
    switch (formula) {
        case Formula::Generic:
            if (untinted) return each(std::true_type{}, GenericMix{mod});
            return each(std::false_type{}, GenericMix{mod});
        case Formula::Untinted:
            return each(std::true_type{}, UntintedMix{});
        case Formula::UntintedSwapped:
            return each(std::true_type{}, UntintedSwappedMix{});
    }
}

// SDL's untinted 1:1 blend of ARGB pictures: each channel's two products shifted down by 8
// before they are added; the alpha channel weighs the source's alpha by 255.
Uint32 Blitter::BlendUntinted(Uint32 s, Uint32 d) {
    const Uint32 a = Alpha(s), keep = 255 - a;
    Uint32 result = 0;
    for (int shift = 0; shift < 24; shift += 8)
        result |= ((((s >> shift) & 0xff) * a >> 8) + (((d >> shift) & 0xff) * keep >> 8)) << shift;
    return result | (((a * 255 >> 8) + (Alpha(d) * keep >> 8)) << 24);
}

void Blitter::FillRect(const SDL_FRect& rect, SDL_Color c) {
    // The software renderer truncates the rectangle and never makes it thinner than a pixel.
    const SDL_Rect whole{static_cast<int>(rect.x), static_cast<int>(rect.y),
                         SDL_max(static_cast<int>(rect.w), 1), SDL_max(static_cast<int>(rect.h), 1)};
    SDL_Rect r;
    if (!SDL_IntersectRect(&whole, &clip_, &r)) return;
    if (c.a == 255) return Fill(r, c);
    // SDL premultiplies the colour once, then keeps 255 - alpha of every target channel.
    const Uint32 keep = 255 - c.a;
    const Uint32 addR = c.r * c.a / 255, addG = c.g * c.a / 255, addB = c.b * c.a / 255;
    const auto blend = [&](Uint32 d) {
        return ((keep * Alpha(d) / 255 + c.a) << 24) | ((keep * ((d >> 16) & 0xff) / 255 + addR) << 16) |
               ((keep * ((d >> 8) & 0xff) / 255 + addG) << 8) | (keep * (d & 0xff) / 255 + addB);
    };
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), keeps = _mm_set1_epi16(static_cast<short>(keep));
    const auto a = static_cast<short>(c.a), ar = static_cast<short>(addR), ag = static_cast<short>(addG),
               ab = static_cast<short>(addB);
    const __m128i adds = _mm_set_epi16(a, ar, ag, ab, a, ar, ag, ab);
    const auto blendPair = [&](__m128i d) { return _mm_add_epi16(Div255(_mm_mullo_epi16(d, keeps)), adds); };
#endif
    for (int y = r.y; y < r.y + r.h; ++y) {
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) +
                                               static_cast<size_t>(y) * target_->pitch) +
                     r.x;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= r.w; x += 4) {
            auto* at = reinterpret_cast<__m128i*>(to + x);
            const __m128i d = _mm_loadu_si128(at);
            _mm_storeu_si128(at, _mm_packus_epi16(blendPair(_mm_unpacklo_epi8(d, zero)),
                                                  blendPair(_mm_unpackhi_epi8(d, zero))));
        }
#endif
        for (; x < r.w; ++x)
            to[x] = blend(to[x]);
    }
}

void Blitter::Clear(SDL_Color c) {
    Fill({0, 0, target_->w, target_->h}, c);
}

// SDL writes opaque fills with stores that bypass the cache, so every later blend reads the frame
// back from memory; plain stores keep it at hand.
void Blitter::Fill(const SDL_Rect& r, SDL_Color c) {
    const Uint32 pixel = (static_cast<Uint32>(c.a) << 24) | (c.r << 16) | (c.g << 8) | c.b;
    for (int y = r.y; y < r.y + r.h; ++y)
        std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) +
                                              static_cast<size_t>(y) * target_->pitch) +
                        r.x,
                    r.w, pixel);
}

}  // namespace rt
