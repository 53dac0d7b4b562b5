/*
 * Turns a sprite's picture in memory and hands the result to the Blitter, in stages that each need
 * the one before. Draw crops the source, takes the picture itself or a copy scaled into scaled_,
 * gets from AreaOfTurn the box the turn covers, has Turn fill turned_ and blends that at 1:1. Both
 * scratch pictures are overwritten by later copies. Draw does not repeat the checks in Handles, so
 * a caller has to ask Handles first.
 */
#include "runtime/render/TurnedCopy.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/render/ScaledCopies.hpp"

namespace rt {
namespace {

// Larger destinations are left to SDL.
constexpr float kLargestSide = 4096.0f;
// Keeps the corner's conversion to int in range; whole numbers of this size, with the turned
// area's offset added, are still exact in a float.
constexpr float kLargestCoordinate = 1e6f;
constexpr double kPi = 3.14159265358979323846264338327950288;
// Room made ahead for a turned picture's runs: a sprite's row crosses a few see-through edges.
constexpr size_t kRunsPerRow = 8;

// The whole quarter turns in `degrees` (0 to 3), or -1 where it is no whole number of them.
int QuarterTurns(double degrees) {
    // The cast drops the fraction: 100 degrees gives 1, which differs from 1.11, so -1 is
    // returned. 450 gives 5, then 1; -90 gives -1, then 3.
    const int quarters = static_cast<int>(degrees / 90);
    if (quarters != degrees / 90) return -1;
    return (quarters % 4 + 4) % 4;
}

// Where the turned picture of a width x height one lands relative to the destination's corner,
// and the cosine and sine SDL turns it by (the sine reversed: the turn is clockwise).
struct TurnedArea {
    SDL_Rect rect;
    double cosine, sine;
};

TurnedArea AreaOfTurn(int width, int height, double degrees, SDL_FPoint centre) {
    const double radians = degrees * (kPi / 180.0);
    const double sine = std::sin(radians), cosine = std::cos(radians);
    const auto turn = [&](double x, double y, double& tx, double& ty) {
        x -= centre.x;
        y -= centre.y;
        tx = cosine * x - sine * y + centre.x;
        ty = sine * x + cosine * y + centre.y;
    };
    double x[4], y[4];
    // The box is measured between the turned centres of the four corner pixels, hence the halves.
    turn(0.5, 0.5, x[0], y[0]);
    turn(width - 0.5, 0.5, x[1], y[1]);
    turn(0.5, height - 0.5, x[2], y[2]);
    turn(width - 0.5, height - 0.5, x[3], y[3]);
    const int minX = static_cast<int>(std::floor(std::min(std::min(x[0], x[1]), std::min(x[2], x[3]))));
    const int maxX = static_cast<int>(std::ceil(std::max(std::max(x[0], x[1]), std::max(x[2], x[3]))));
    const int minY = static_cast<int>(std::floor(std::min(std::min(y[0], y[1]), std::min(y[2], y[3]))));
    const int maxY = static_cast<int>(std::ceil(std::max(std::max(y[0], y[1]), std::max(y[2], y[3]))));
    TurnedArea area{{minX, minY, maxX - minX, maxY - minY}, cosine, -sine};
    // Whole quarter turns get their size and trigonometry exact.
    if (const int quarters = QuarterTurns(degrees); quarters >= 0) {
        // Measured between centres, the box can come out a pixel short: 3 x 2 turned by 90 degrees
        // has them at x 1 and 2, a width of 1 where 2 is needed.
        area.rect.w = quarters & 1 ? height : width;
        area.rect.h = quarters & 1 ? width : height;
        area.cosine = quarters & 1 ? 0 : (quarters == 0 ? 1 : -1);
        area.sine = quarters & 1 ? (quarters == 1 ? -1 : 1) : 0;
    }
    return area;
}

}  // namespace

bool TurnedCopy::Handles(const Blitter::Image& image, const SDL_FRect& d, double degrees) {
    const auto fits = [](float v) { return std::isfinite(v) && std::abs(v) < kLargestCoordinate; };
    return image.redBlueSwapped && std::isfinite(degrees) && std::abs(degrees) < 1e9 && fits(d.x) &&
           fits(d.y) && d.w >= 1 && d.h >= 1 && d.w < kLargestSide && d.h < kLargestSide;
}

void TurnedCopy::Reserve(int frameWidth, int frameHeight) {
    const size_t pixels = static_cast<size_t>(std::max(frameWidth, 0)) * std::max(frameHeight, 0) / 4;
    const size_t rows = static_cast<size_t>(std::max(frameHeight, 0)) + 1;
    scaled_.reserve(pixels);
    turned_.pixels.reserve(pixels);
    turned_.rowRuns.reserve(rows);
    turned_.runs.reserve(kRunsPerRow * rows);
}

void TurnedCopy::Draw(Blitter& blitter, const Blitter::Image& image, const SDL_Rect* source,
                      const SDL_FRect& d, SDL_Color modulation, double degrees, SDL_RendererFlip flip) {
    SDL_Rect src{0, 0, image.width, image.height};
    // A source that misses the picture draws nothing. One that hangs over its edge is cropped, but
    // the destination is not shrunk to match.
    if (source && !SDL_IntersectRect(source, &src, &src)) return;
    const SDL_Rect dest{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w),
                        static_cast<int>(d.h)};
    // Taken from the size before truncation: a destination 5.5 wide turns about 2.75, though
    // dest.w is 5.
    const SDL_FPoint centre{d.w / 2.0f, d.h / 2.0f};
    // SDL turns the picture itself where it needs neither scaling nor cropping; otherwise a copy
    // scaled to the destination's size, in the target's own channel order.
    const bool whole = src.x == 0 && src.y == 0 && src.w == image.width && src.h == image.height;
    const bool asItIs = whole && src.w == dest.w && src.h == dest.h;
    const Uint32* from = image.pixels.data();
    if (!asItIs) {
        Scale(image, src, dest.w, dest.h);
        // Read only after Scale, whose resize may move the buffer.
        from = scaled_.data();
    }
    const TurnedArea area = AreaOfTurn(dest.w, dest.h, degrees, centre);
    Turn(from, dest.w, dest.h, area.rect, degrees, area.cosine, area.sine, centre, flip & SDL_FLIP_HORIZONTAL,
         flip & SDL_FLIP_VERTICAL);
    // Set for each copy, as turned_ is reused: pixels straight from the image keep its swapped
    // order, scaled ones do not.
    turned_.redBlueSwapped = asItIs;
    turned_.FindRuns();
    blitter.Copy(turned_, nullptr,
                 {static_cast<float>(dest.x + area.rect.x), static_cast<float>(dest.y + area.rect.y),
                  static_cast<float>(area.rect.w), static_cast<float>(area.rect.h)},
                 modulation);
}

void TurnedCopy::Scale(const Blitter::Image& image, const SDL_Rect& src, int width, int height) {
    scaled_.resize(static_cast<size_t>(width) * height);
    ScaledCopies::Scale(image, src, width, height, scaled_.data());
}

void TurnedCopy::Turn(const Uint32* from, int w, int h, const SDL_Rect& area, double degrees, double cosine,
                      double sine, SDL_FPoint centre, bool flipX, bool flipY) {
    turned_.width = std::max(area.w, 0);
    turned_.height = std::max(area.h, 0);
    // Zero is fully see-through, and the general turn below leaves it wherever no source pixel
    // falls.
    turned_.pixels.assign(static_cast<size_t>(turned_.width) * turned_.height, 0);
    Uint32* to = turned_.pixels.data();
    const auto at = [&](int x, int y) { return from[static_cast<size_t>(y) * w + x]; };
    if (const int quarters = QuarterTurns(degrees); quarters >= 0) {
        // Each turned pixel is one of the picture's: where a quarter turn and the flips take it.
        for (int y = 0; y < turned_.height; ++y)
            for (int x = 0; x < turned_.width; ++x, ++to) {
                int sx = 0, sy = 0;
                switch (quarters) {
                    case 0:
                        sx = flipX ? w - 1 - x : x, sy = flipY ? h - 1 - y : y;
                        break;
                    case 1:
                        // For a 3 x 2 picture, turned pixel (0, 0) reads (0, 1), the bottom left,
                        // and (1, 0) reads (0, 0), the top left. A flip mirrors the source
                        // coordinate, so the picture is flipped before it is turned.
                        sx = flipX ? w - 1 - y : y, sy = flipY ? x : h - 1 - x;
                        break;
                    case 2:
                        sx = flipX ? x : w - 1 - x, sy = flipY ? y : h - 1 - y;
                        break;
                    default:
                        sx = flipX ? y : w - 1 - y, sy = flipY ? h - 1 - x : x;
                        break;
                }
                *to = at(sx, sy);
            }
        return;
    }
    const int isin = static_cast<int>(sine * 65536.0), icos = static_cast<int>(cosine * 65536.0);
    const int cx = static_cast<int>(centre.x * 65536.0), cy = static_cast<int>(centre.y * 65536.0);
    // Taken off each source position so that the shift below picks the pixel whose centre is at or
    // just before it: 2.5 and 3.4 both give 2.
    constexpr int kHalf = 1 << 15;
    for (int y = 0; y < turned_.height; ++y) {
        // Each row starts afresh from doubles, so the error of the truncated steps builds up along
        // one row only.
        const double srcX = area.x + 0.5 - centre.x, srcY = area.y + y + 0.5 - centre.y;
        int sdx = static_cast<int>((icos * srcX - isin * srcY) + cx - kHalf);
        int sdy = static_cast<int>((isin * srcX + icos * srcY) + cy - kHalf);
        for (int x = 0; x < turned_.width; ++x, ++to, sdx += icos, sdy += isin) {
            // The shift rounds down, so a position just left of the picture gives -1, not 0. As
            // unsigned that is huge, and one comparison catches both ends.
            int dx = sdx >> 16, dy = sdy >> 16;
            if (static_cast<unsigned>(dx) >= static_cast<unsigned>(w) ||
                static_cast<unsigned>(dy) >= static_cast<unsigned>(h))
                continue;
            // Mirrored after the range test, so the result stays in range: with w 5, column 1
            // becomes 3.
            if (flipX) dx = w - 1 - dx;
            if (flipY) dy = h - 1 - dy;
            *to = at(dx, dy);
        }
    }
}

}  // namespace rt
