#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Color.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/render/Blitter.hpp"
#ifdef __EMSCRIPTEN__
#include "runtime/render/CanvasPresenter.hpp"
#endif
#include "runtime/render/SdlHandles.hpp"
#include "runtime/render/SpriteCache.hpp"
#include "runtime/render/TextCache.hpp"
#include "runtime/render/TurnedCopy.hpp"

namespace rt {

// A rectangle in target pixels, y down.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool IsEmpty() const { return w <= 0 || h <= 0; }
    PixelRect Intersect(const PixelRect& o) const;
};

// Where frames are drawn: a window, or a surface of its own when there is no display. Every
// frame is drawn into a picture that stays readable after it was shown, for screenshots. Drawn in
// software (offscreen, or in a window whose renderer is SDL's software renderer) that picture is a
// surface of its own: copies without rotation or flip and see-through fills go through a Blitter,
// turned and mirrored copies of sprites through a TurnedCopy and untextured triangles through a
// TriangleFill into it, which draw the same pixels as SDL's software renderer much faster and
// without its scratch pictures, the rest through a software renderer on the same surface, and a
// window is shown the finished frame in one texture update and copy. An accelerated window's renderer draws
// everything into a texture of its own.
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
    // `window`: the window's renderer, nullptr offscreen.
    Renderer(SDL_Renderer* window, bool vsynced, bool inSoftware);
    void FollowWindowSize();
    // A new surface of the current size to draw on, with a software renderer and caches for it.
    void DrawInSoftware();
    // The caches and the renderer their textures belong to.
    void ReleaseDrawing();
    void SetClip(const PixelRect& rect);

    SDL_Renderer* window_;              // shows the frames; nullptr offscreen
    bool inSoftware_;                   // drawn on a surface of its own
    SDL_Renderer* renderer_ = nullptr;  // draws the frames: the window's own when accelerated
    SurfacePtr surface_;                // drawn in software: the frame itself
    std::unique_ptr<Blitter> blitter_;  // drawn in software: draws into `surface_`
    TurnedCopy turnedCopy_;             // drawn in software: turned and mirrored copies
    TexturePtr frame_;                  // accelerated: the frame before it is shown
    TexturePtr shown_;                  // a software-drawn window: the window's copy of `surface_`
#ifdef __EMSCRIPTEN__
    CanvasPresenter canvas_;  // a software-drawn page: shows `surface_` on the canvas itself
#endif
    bool vsynced_;
    int width_ = 0;
    int height_ = 0;
    PixelRect frameArea_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
};

}  // namespace rt
