#include "runtime/render/TriangleFill.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rt {
namespace {

// SDL keeps triangle corners in fixed point with one bit below the pixel: pixel centres are whole.
constexpr int kFixedBits = 1;
// Corners this far out keep every edge product well inside an int.
constexpr float kLargestCoordinate = 4096.0f;

struct Point {
    int x, y;
};

// As SDL: the position truncated to whole pixels, then shifted into fixed point.
Point FixedPoint(const SDL_FPoint& p) {
    return {static_cast<int>(p.x) * (1 << kFixedBits), static_cast<int>(p.y) * (1 << kFixedBits)};
}

// The cross product AB x AC.
int Cross(const Point& a, const Point& b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool IsTopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color);
}

Uint32 Argb(int r, int g, int b, int a) {
    return (static_cast<Uint32>(static_cast<Uint8>(a)) << 24) |
           (static_cast<Uint32>(static_cast<Uint8>(r)) << 16) |
           (static_cast<Uint32>(static_cast<Uint8>(g)) << 8) | static_cast<Uint32>(static_cast<Uint8>(b));
}

void FillTriangle(Blitter& blitter, const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2) {
    const Point d0 = FixedPoint(v0.position), d1 = FixedPoint(v1.position), d2 = FixedPoint(v2.position);
    int area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    // The bounding box, its far edges shifted down as SDL does, so that it may leave out the
    // last column and row the corners reach.
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    const SDL_Rect box{minX >> kFixedBits, minY >> kFixedBits, (maxX - minX) >> kFixedBits,
                       (maxY - minY) >> kFixedBits};
    SDL_Rect r;
    if (!SDL_IntersectRect(&box, &blitter.Clip(), &r)) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    const int stepX0 = sign * ((d1.y - d2.y) << kFixedBits), stepX1 = sign * ((d2.y - d0.y) << kFixedBits),
              stepX2 = sign * ((d0.y - d1.y) << kFixedBits);
    const int stepY0 = sign * ((d2.x - d1.x) << kFixedBits), stepY1 = sign * ((d0.x - d2.x) << kFixedBits),
              stepY2 = sign * ((d1.x - d0.x) << kFixedBits);
    // Edge values at the centre of the box's first pixel.
    const int px = (r.x << kFixedBits) + (1 << kFixedBits) / 2,
              py = (r.y << kFixedBits) + (1 << kFixedBits) / 2;
    int row0 = sign * Cross(d1, d2, px, py), row1 = sign * Cross(d2, d0, px, py),
        row2 = sign * Cross(d0, d1, px, py);
    const int bias0 = IsTopLeft(d1, d2, clockwise) ? 0 : -1, bias1 = IsTopLeft(d2, d0, clockwise) ? 0 : -1,
              bias2 = IsTopLeft(d0, d1, clockwise) ? 0 : -1;

    const SDL_Color c0 = v0.color, c1 = v1.color, c2 = v2.color;
    const bool uniform = SameColor(c0, c1) && SameColor(c1, c2);
    const Uint32 flat = Argb(c0.r, c0.g, c0.b, c0.a);
    // The colour where the edge values are w0, w1, w2, mixed from the corners' as SDL mixes it.
    const auto mixed = [&](Sint64 w0, Sint64 w1, Sint64 w2) {
        const auto channel = [&](Uint8 a, Uint8 b, Uint8 c) {
            return static_cast<int>((w0 * a + w1 * b + w2 * c) / area);
        };
        return Argb(channel(c0.r, c1.r, c2.r), channel(c0.g, c1.g, c2.g), channel(c0.b, c1.b, c2.b),
                    channel(c0.a, c1.a, c2.a));
    };
    for (int y = 0; y < r.h; ++y) {
        int w0 = row0, w1 = row1, w2 = row2;
        for (int x = 0; x < r.w; ++x) {
            if (w0 + bias0 >= 0 && w1 + bias1 >= 0 && w2 + bias2 >= 0)
                blitter.BlendPixel(r.x + x, r.y + y, uniform ? flat : mixed(w0, w1, w2));
            w0 += stepX0;
            w1 += stepX1;
            w2 += stepX2;
        }
        row0 += stepY0;
        row1 += stepY1;
        row2 += stepY2;
    }
}

// The first of the previous triangle's corners that is the same as corner k, else k: SDL's way of
// finding the corners that two triangles share when it is given no indices.
int SharedCorner(const int previous[3], int k, const SDL_Vertex* v) {
    if (previous[0] == -1) return k;
    for (int i = 0; i < 3; ++i)
        if (SameVertex(v[previous[i]], v[k])) return previous[i];
    return k;
}

// Of the corners a, b, c: the one at or above and left of both others (top left), or the one at or
// below and right of both (bottom right), else c.
int Corner(const SDL_Vertex* v, int a, int b, int c, bool topLeft) {
    const auto before = [&](int p, int q) {
        const SDL_FPoint P = v[p].position, Q = v[q].position;
        return topLeft ? P.x <= Q.x && P.y <= Q.y : P.x >= Q.x && P.y >= Q.y;
    };
    if (before(a, b)) return before(a, c) ? a : c;
    return before(b, c) ? b : c;
}

int Other(int a, int b, int c, int notA, int notB) {
    if (a != notA && a != notB) return a;
    if (b != notA && b != notB) return b;
    return c;
}

// Whether the previous triangle and the current one, sharing two corners, make an upright
// rectangle of one colour; it is then given as `rect`.
bool IsUprightRectangle(const SDL_Vertex* v, const int previous[3], const int current[3], SDL_FRect& rect) {
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        if (previous[j] == current[0] || previous[j] == current[1] || previous[j] == current[2]) ++shared;
    if (shared != 2) return false;
    const int a = Corner(v, current[0], current[1], current[2], true);
    const int b = Corner(v, current[0], current[1], current[2], false);
    const int c = Other(current[0], current[1], current[2], a, b);
    const int c2 = Other(previous[0], previous[1], previous[2], a, b);
    const SDL_FPoint A = v[a].position, B = v[b].position;
    const auto rightAngled = [&](const SDL_FPoint& C) {
        return (A.x == C.x && B.y == C.y) || (A.y == C.y && B.x == C.x);
    };
    if (!rightAngled(v[c].position) || !rightAngled(v[c2].position)) return false;
    const SDL_Color colour = v[a].color;
    if (!SameColor(colour, v[b].color) || !SameColor(colour, v[c].color) || !SameColor(colour, v[c2].color))
        return false;
    rect = {A.x, A.y, B.x - A.x, B.y - A.y};
    return true;
}

}  // namespace

bool TriangleFill::Handles(const SDL_Vertex* vertices, int count) {
    if (count < 3 || count % 3 != 0) return false;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint p = vertices[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) >= kLargestCoordinate ||
            std::abs(p.y) >= kLargestCoordinate)
            return false;
    }
    return true;
}

void TriangleFill::Fill(Blitter& blitter, const SDL_Vertex* v, int count) {
    int previous[3] = {-1, -1, -1};
    for (int i = 0; i < count; i += 3) {
        const int current[3] = {SharedCorner(previous, i, v), SharedCorner(previous, i + 1, v),
                                SharedCorner(previous, i + 2, v)};
        SDL_FRect rect;
        if (previous[0] != -1 && IsUprightRectangle(v, previous, current, rect)) {
            if (rect.w != 0.0f && rect.h != 0.0f) blitter.FillRect(rect, v[current[0]].color);
            previous[0] = -1;
            continue;
        }
        if (previous[0] != -1) FillTriangle(blitter, v[previous[0]], v[previous[1]], v[previous[2]]);
        std::copy(current, current + 3, previous);
    }
    if (previous[0] != -1) FillTriangle(blitter, v[previous[0]], v[previous[1]], v[previous[2]]);
}

}  // namespace rt
