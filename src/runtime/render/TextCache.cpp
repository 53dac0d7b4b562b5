#include "runtime/render/TextCache.hpp"

#include <algorithm>
#include <chrono>

namespace rt {

TextCache::Key TextCache::KeyOf(const Request& request) {
    return {std::string(request.text), request.pixelSize, request.outline, request.wrapWidth, request.align};
}

TextCache::Rendered TextCache::Get(const Request& request) {
    if (request.text.empty() || request.pixelSize <= 0) return {};
    auto it = entries_.find(request);
    if (it == entries_.end()) {
        Key key = KeyOf(request);
        Entry entry = Make(key);
        it = entries_.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return {it->second.fill.texture.get(), it->second.outline.texture.get(), it->second.width,
            it->second.height};
}

void TextCache::Warm(const Request& request) {
    if (request.text.empty() || request.pixelSize <= 0 || entries_.find(request) != entries_.end()) return;
    const KeyOrder order;
    const auto same = [&](const Key& key) { return !order(key, request) && !order(request, key); };
    if (std::none_of(ahead_.begin(), ahead_.end(), same)) ahead_.push_back(KeyOf(request));
}

TextCache::Entry TextCache::Make(const Key& key) {
    Entry entry;
    entry.fill = Render(key, 0, entry.width, entry.height);
    if (entry.fill.texture && key.outline > 0) {
        int w = 0, h = 0;
        entry.outline = Render(key, key.outline, w, h);
    }
    return entry;
}

// Wall time decides only how many texts are made in a frame, never what they look like.
void TextCache::RenderAhead() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(kAheadMillisecondsPerFrame);
    while (!ahead_.empty() && Clock::now() - start < budget) {
        Key key = std::move(ahead_.front());
        ahead_.pop_front();
        if (entries_.contains(key)) continue;  // drawn meanwhile
        Entry entry = Make(key);
        entry.lastUsed = kNotDrawnYet;
        entries_.emplace(std::move(key), std::move(entry));
    }
}

TextCache::Picture TextCache::Render(const Key& key, int outline, int& width, int& height) {
    TTF_Font* font = fonts_.Get(key.pixelSize, outline);
    if (!font) return {};
    TTF_SetFontWrappedAlign(font, static_cast<int>(key.align));
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, static_cast<Uint32>(key.wrapWidth)));
    if (!surface) return {};
    width = surface->w;
    height = surface->h;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    std::unique_ptr<Blitter::Image> pixels =
        keepPixels_ ? Blitter::Image::AttachTo(texture.get(), *surface) : nullptr;
    return {std::move(texture), std::move(pixels)};
}

void TextCache::EndFrame() {
    RenderAhead();
    ++frame_;
    std::erase_if(entries_, [this](const auto& e) {
        return e.second.lastUsed != kNotDrawnYet && frame_ - e.second.lastUsed > kFramesKept;
    });
}

}  // namespace rt
