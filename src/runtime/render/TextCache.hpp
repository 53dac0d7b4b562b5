#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/render/Blitter.hpp"
#include "runtime/render/FontLibrary.hpp"
#include "runtime/render/SdlHandles.hpp"
#if SKORRWIND_COMPOSES_TEXT
#include "runtime/render/TextComposer.hpp"
#endif

namespace rt {

// Rendered texts for one renderer, in white so that one texture serves every colour (drawing
// tints it). A text not drawn for a while is forgotten, so counters that change every frame do
// not pile up textures. Texts known to be shown soon (a panel's labels) can be asked for ahead:
// they are rendered at the ends of the frames that follow, a few milliseconds' worth in each, on
// the frame's thread (the font library is not safe on a second thread), and kept until first
// drawn, so that a panel opening later does not render all of its labels in one frame.
class TextCache {
  public:
    enum class LineAlign {
        Left = TTF_WRAPPED_ALIGN_LEFT,
        Center = TTF_WRAPPED_ALIGN_CENTER,
        Right = TTF_WRAPPED_ALIGN_RIGHT
    };
    // The text is looked at during the call only: asking for a text already rendered copies nothing.
    struct Request {
        std::string_view text;
        int pixelSize = 16;
        int outline = 0;    // pixels; 0 renders no outline texture
        int wrapWidth = 0;  // pixels; 0 breaks lines only at newlines
        LineAlign align = LineAlign::Left;
        bool operator==(const Request&) const = default;
    };
    struct Rendered {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;  // `outline` pixels larger on every side than `fill`
        int width = 0;
        int height = 0;
    };

    // `keepPixels`: each texture keeps a copy of its pixels for a Blitter.
    TextCache(SDL_Renderer* renderer, bool keepPixels);

    Rendered Get(const Request& request);
    // Renders the text at the end of a coming frame, unless it is rendered or asked for already;
    // prepares its font there too, even for an empty text.
    void Warm(const Request& request);
    // Called once a frame: renders texts asked for ahead, then forgets those not drawn lately.
    void EndFrame();
    int TextureCount() const { return static_cast<int>(entries_.size()); }
    // Texts asked for ahead and not rendered yet.
    int WarmingCount() const { return static_cast<int>(ahead_.size()); }

  private:
    static constexpr long kFramesKept = 120;
    // Texts asked for ahead are rendered until this much of the frame's end is spent.
    static constexpr double kAheadMillisecondsPerFrame = 2.0;
    // The lastUsed of a text rendered ahead and not drawn yet: never forgotten until drawn.
    static constexpr long kNotDrawnYet = -1;
    // Forgotten entries kept for new texts: a counter that changes takes over the entry and the
    // key's text of a value no longer drawn, and a pixel copy kept spare, allocating nothing.
    static constexpr size_t kSpareEntries = 32;
    static constexpr size_t kSpareImages = 2 * kSpareEntries;  // a fill and an outline each
    // Room the spare pixel copies are made with, so that a text taking one never grows it in play.
    // Most are sized for what changes during play: a HUD counter, a timer, a floating "+N" (at most
    // some 150 x 40 pixels with their outline, of up to a thousand runs); a few for the large texts
    // that come back with a screen: a title or a game-over figure (500 x 81 pixels with outline).
    struct ImageRoom {
        size_t count, pixels, runs, rows;
    };
    static constexpr ImageRoom kSmallImageRoom{kSpareImages - 8, 8192, 2560, 64};
    static constexpr ImageRoom kLargeImageRoom{8, 49152, 6144, 128};
    // A request with its own copy of the text, as the entries are kept.
    struct Key {
        std::string text;
        int pixelSize, outline, wrapWidth;
        LineAlign align;
    };
    struct KeyOrder {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Fields(a) < Fields(b);
        }
        template <class R>
        static auto Fields(const R& r) {
            return std::tuple<std::string_view, int, int, int, LineAlign>(r.text, r.pixelSize, r.outline,
                                                                          r.wrapWidth, r.align);
        }
    };
    // A texture with the copy of its pixels, if kept. Drawn by a blitter, the texture is only a
    // handle to the copy (one clear pixel, its user data the copy), kept with the entry for the
    // texts that take it over: a new text then makes no texture.
    struct Picture {
        TexturePtr texture;
        std::unique_ptr<Blitter::Image> pixels;
        bool shown = false;  // whether it holds the entry's text
    };
    struct Entry {
        Picture fill;
        Picture outline;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };
    using Entries = std::map<Key, Entry, KeyOrder>;
    static Key KeyOf(const Request& request);
    static Request RequestOf(const Key& key);
    // A spare pixel copy for a picture of `pixels` pixels, nullptr when there is none.
    std::unique_ptr<Blitter::Image> TakeImage(size_t pixels);
    void GiveBack(std::unique_ptr<Blitter::Image> image);
    // An entry for the request, not yet rendered: a spare one where there is one.
    Entries::node_type NewEntry(const Request& request);
    // Renders the entry's texts into its pictures, whose pixel copies it reuses.
    void Make(const Key& key, Entry& entry);
    void Render(const Key& key, int outline, Picture& picture, int& width, int& height);
    // Puts the drawn pixels in the picture: its copy and handle, or a texture of their own.
    void Show(const Blitter::Image& drawn, Picture& picture);
    void Forget(Picture& picture);
    TexturePtr MakeHandle();
    void RenderAhead();

    SDL_Renderer* renderer_;
    bool keepPixels_;
    FontLibrary fonts_;  // SDL_ttf's, for what the composer does not draw
#if SKORRWIND_COMPOSES_TEXT
    static TextComposer::Align ComposerAlign(LineAlign align);
    // Queues a font (pixel size, outline) for RenderAhead, unless it is queued already.
    void PrepareFontAhead(const std::pair<int, int>& font);
    TextComposer composer_;
    // Fonts asked for ahead and not prepared yet, as pixel size and outline, in the order asked.
    std::vector<std::pair<int, int>> fontsAhead_;
    static constexpr size_t kFontsAheadRoom = 16;
    Blitter::Image scratch_;  // each text is composed here first
#endif
    Entries entries_;
    std::vector<Entries::node_type> spare_;
    std::vector<std::unique_ptr<Blitter::Image>> spareImages_;
    std::deque<Key> ahead_;
    long frame_ = 0;
};

}  // namespace rt
