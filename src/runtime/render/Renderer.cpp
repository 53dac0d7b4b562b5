#include "runtime/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "runtime/core/Log.hpp"
#include "runtime/render/TriangleFill.hpp"

namespace rt {
namespace {

SDL_FRect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_Color ToSdl(Color c) {
    return {c.Byte(c.r), c.Byte(c.g), c.Byte(c.b), c.Byte(c.a)};
}

void SetTint(SDL_Texture* texture, SDL_Color tint) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

// SDL's own test for a copy it may draw without turning: no flip, a whole number of turns.
bool IsUpright(double clockwiseDegrees, SDL_RendererFlip flip) {
    return flip == SDL_FLIP_NONE && std::isfinite(clockwiseDegrees) && std::abs(clockwiseDegrees) < 1e9 &&
           static_cast<int>(clockwiseDegrees / 360) == clockwiseDegrees / 360;
}

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const float left = std::max(x, o.x), top = std::max(y, o.y);
    const float right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, std::string& error) {
    constexpr Uint32 kAccelerated =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, kAccelerated);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    // What the renderer claims; a software one claims vertical sync without waiting for it.
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
    const bool vsynced = known && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // SDL's software renderer would draw the frame as the blitter does, only slower.
    const bool software = known && info.name && std::string_view(info.name) == "software";
    Log::Info(std::string("Renderer: ") + (known && info.name ? info.name : "?") +
              (vsynced ? ", vertical sync" : ""));
    auto result = std::unique_ptr<Renderer>(new Renderer(renderer, vsynced, software));
    result->FollowWindowSize();
    return result;
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height) {
    auto result = std::unique_ptr<Renderer>(new Renderer(nullptr, false, true));
    result->width_ = width;
    result->height_ = height;
    result->DrawInSoftware();
    return result;
}

Renderer::Renderer(SDL_Renderer* window, bool vsynced, bool inSoftware)
    : window_(window), inSoftware_(inSoftware), vsynced_(vsynced) {
    // Drawn in software, the renderer and the caches come with the surface, once its size is known.
    if (inSoftware_) return;
    renderer_ = window_;
    sprites_ = std::make_unique<SpriteCache>(renderer_, false);
    texts_ = std::make_unique<TextCache>(renderer_, false);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    ReleaseDrawing();
    shown_.reset();
    if (window_) SDL_DestroyRenderer(window_);
}

void Renderer::ReleaseDrawing() {
    // Textures belong to the renderer and go first.
    sprites_.reset();
    texts_.reset();
    frame_.reset();
    if (renderer_ && renderer_ != window_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    blitter_.reset();
    surface_.reset();
}

void Renderer::DrawInSoftware() {
    // The textures of the caches are drawn by the renderer of the old surface only: a new size
    // starts them again, as it would need rasters of other sizes anyway.
    ReleaseDrawing();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    blitter_ = std::make_unique<Blitter>(surface_.get());
    turnedCopy_.Reserve(width_, height_);
    sprites_ = std::make_unique<SpriteCache>(renderer_, true);
    texts_ = std::make_unique<TextCache>(renderer_, true);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (window_)
        shown_.reset(SDL_CreateTexture(window_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_,
                                       height_));
}

void Renderer::FollowWindowSize() {
    SDL_SetRenderTarget(window_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_, &w, &h);
    // A window shrunk to nothing (minimised, on some systems) keeps drawing the frame it had.
    if (w <= 0 || h <= 0) w = width_, h = height_;
    const bool resized = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    if (inSoftware_) {
        if (resized || !surface_) DrawInSoftware();
        return;
    }
    if (resized || !frame_)
        frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    SDL_SetRenderTarget(renderer_, frame_.get());
}

void Renderer::BeginFrame() {
    if (window_) FollowWindowSize();
    frameArea_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (blitter_) blitter_->BeginFrame();
}

void Renderer::Present() {
    texts_->EndFrame();
    // A big raster's texture takes a millisecond or two: a couple a frame.
    sprites_->UploadMadeAhead(2);
    if (!window_) return;
    if (inSoftware_) {
        // SDL's queued drawing finishes the frame first.
        SDL_RenderFlush(renderer_);
#ifdef __EMSCRIPTEN__
        if (canvas_.Show(*surface_)) return;
#endif
        SDL_UpdateTexture(shown_.get(), nullptr, surface_->pixels, surface_->pitch);
        SDL_RenderCopy(window_, shown_.get(), nullptr, nullptr);
        SDL_RenderPresent(window_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, frame_.get());
}

SurfacePtr Renderer::ReadFrame() const {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_.get());
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0)
        copy.reset();
    SDL_SetRenderTarget(renderer_, previous);
    return copy;
}

void Renderer::Clear(Color c) {
    if (blitter_) {
        SDL_RenderFlush(renderer_);
        return blitter_->Clear(ToSdl(c));
    }
    SDL_SetRenderDrawColor(renderer_, c.Byte(c.r), c.Byte(c.g), c.Byte(c.b), c.Byte(c.a));
    SDL_RenderClear(renderer_);
}

void Renderer::FillRect(const PixelRect& rect, Color c) {
    // An opaque colour blends to itself: filled without blending, the same pixels come far faster.
    const bool opaque = c.Byte(c.a) == 255;
    const SDL_FRect r = ToSdl(rect);
    if (blitter_ && Blitter::Handles(r)) {
        SDL_RenderFlush(renderer_);
        return blitter_->FillRect(r, ToSdl(c));
    }
    SDL_SetRenderDrawColor(renderer_, c.Byte(c.r), c.Byte(c.g), c.Byte(c.b), c.Byte(c.a));
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &r);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const PixelRect& dest, Color tint,
                           float clockwiseDegrees, SDL_RendererFlip flip) {
    if (!texture) return;
    const SDL_FRect d = ToSdl(dest);
    const SDL_Color modulation = ToSdl(tint);
    if (const Blitter::Image* image = blitter_ ? Blitter::Image::Of(texture) : nullptr) {
        const bool upright = IsUpright(clockwiseDegrees, flip);
        if (upright ? Blitter::Handles(d) : TurnedCopy::Handles(*image, d, clockwiseDegrees)) {
            // SDL's queued drawing first, so that the frame keeps its order.
            SDL_RenderFlush(renderer_);
            if (upright) return blitter_->Copy(*image, source, d, modulation);
            return turnedCopy_.Draw(*blitter_, *image, source, d, modulation, clockwiseDegrees, flip);
        }
    }
    SetTint(texture, modulation);
    SDL_RenderCopyExF(renderer_, texture, source, &d, clockwiseDegrees, nullptr, flip);
}

void Renderer::DrawTriangles(const std::vector<SDL_Vertex>& vertices) {
    if (vertices.empty()) return;
    const int count = static_cast<int>(vertices.size());
    if (blitter_ && TriangleFill::Handles(vertices.data(), count)) {
        SDL_RenderFlush(renderer_);
        return TriangleFill::Fill(*blitter_, vertices.data(), count);
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), count, nullptr, 0);
}

void Renderer::SetFrameArea(const PixelRect& area) {
    frameArea_ = area;
    SetClip(area);
}

void Renderer::ClipTo(const PixelRect& rect) {
    SetClip(rect.Intersect(frameArea_));
}

void Renderer::ClipToFrameArea() {
    SetClip(frameArea_);
}

void Renderer::SetClip(const PixelRect& rect) {
    // Rounded edges: rectangles that share an edge split the pixels between them without a gap.
    const int x0 = static_cast<int>(std::lround(rect.x)), y0 = static_cast<int>(std::lround(rect.y));
    const int x1 = static_cast<int>(std::lround(rect.x + rect.w)),
              y1 = static_cast<int>(std::lround(rect.y + rect.h));
    const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (blitter_) blitter_->SetClip(&clip);
}

}  // namespace rt
