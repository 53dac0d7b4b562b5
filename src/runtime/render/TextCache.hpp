#pragma once

#include <map>
#include <string>
#include <tuple>

#include "runtime/render/FontLibrary.hpp"
#include "runtime/render/SdlHandles.hpp"

namespace rt {

// Rendered texts for one renderer, in white so that one texture serves every colour (drawing
// tints it). A text not drawn for a while is forgotten, so counters that change every frame do
// not pile up textures.
class TextCache {
  public:
    enum class LineAlign {
        Left = TTF_WRAPPED_ALIGN_LEFT,
        Center = TTF_WRAPPED_ALIGN_CENTER,
        Right = TTF_WRAPPED_ALIGN_RIGHT
    };
    struct Request {
        std::string text;
        int pixelSize = 16;
        int outline = 0;    // pixels; 0 renders no outline texture
        int wrapWidth = 0;  // pixels; 0 breaks lines only at newlines
        LineAlign align = LineAlign::Left;
        bool operator==(const Request&) const = default;
        bool operator<(const Request& o) const {
            return std::tie(text, pixelSize, outline, wrapWidth, align) <
                   std::tie(o.text, o.pixelSize, o.outline, o.wrapWidth, o.align);
        }
    };
    struct Rendered {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;  // `outline` pixels larger on every side than `fill`
        int width = 0;
        int height = 0;
    };

    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    Rendered Get(const Request& request);
    // Called once a frame.
    void EndFrame();
    int TextureCount() const { return static_cast<int>(entries_.size()); }

  private:
    static constexpr long kFramesKept = 120;
    struct Entry {
        TexturePtr fill;
        TexturePtr outline;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };
    TexturePtr Render(const Request& request, int outline, int& width, int& height);

    SDL_Renderer* renderer_;
    FontLibrary fonts_;
    std::map<Request, Entry> entries_;
    long frame_ = 0;
};

}  // namespace rt
