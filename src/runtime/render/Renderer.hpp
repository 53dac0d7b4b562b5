#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Color.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/render/Blitter.hpp"
#include "runtime/render/SdlHandles.hpp"
#include "runtime/render/SpriteCache.hpp"
#include "runtime/render/TextCache.hpp"

namespace rt {

// A rectangle in target pixels, y down.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool IsEmpty() const { return w <= 0 || h <= 0; }
    PixelRect Intersect(const PixelRect& o) const;
};

// Where frames are drawn: a window, or a surface of its own when there is no display. Every
// frame is drawn into a picture that stays readable after it was shown, for screenshots. On a
// surface of its own, copies without rotation or flip and see-through fills go through a Blitter,
// which draws the same pixels as SDL's software renderer much faster; the rest goes through SDL.
class Renderer {
  public:
    // Accelerated with vertical sync if the machine can, otherwise software. nullptr and a reason
    // when neither works.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, std::string& error);
    static std::unique_ptr<Renderer> Offscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Whether presenting claims to wait for the display; the window loop checks that it does.
    bool IsVsynced() const { return vsynced_; }

    // Follows the window's size and starts drawing the next frame.
    void BeginFrame();
    // Shows the frame in the window; offscreen there is nothing to show.
    void Present();
    // A copy of the last frame drawn, 32-bit ARGB.
    SurfacePtr ReadFrame() const;

    void Clear(Color color);
    void FillRect(const PixelRect& rect, Color color);
    // `source` in texture pixels, nullptr for all of it. Rotation is about the centre of `dest`.
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const PixelRect& dest, Color tint,
                     float clockwiseDegrees = 0.0f, SDL_RendererFlip flip = SDL_FLIP_NONE);
    void DrawTriangles(const std::vector<SDL_Vertex>& vertices);
    // Nothing is drawn outside the frame area (the game view inside the letterbox bars); ClipTo
    // narrows it further until ClipToFrameArea.
    void SetFrameArea(const PixelRect& area);
    void ClipTo(const PixelRect& rect);
    void ClipToFrameArea();

    SpriteCache& Sprites() { return *sprites_; }
    TextCache& Texts() { return *texts_; }

  private:
    Renderer(SDL_Renderer* renderer, SurfacePtr surface, bool vsynced);
    void FollowWindowSize();
    void SetClip(const PixelRect& rect);

    SDL_Renderer* renderer_;
    SurfacePtr surface_;                // offscreen only: the frame itself
    std::unique_ptr<Blitter> blitter_;  // offscreen only
    TexturePtr frame_;                  // windowed only: the frame before it is shown
    bool vsynced_;
    int width_ = 0;
    int height_ = 0;
    PixelRect frameArea_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
};

}  // namespace rt
