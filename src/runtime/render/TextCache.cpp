#include "runtime/render/TextCache.hpp"

namespace rt {

TextCache::Rendered TextCache::Get(const Request& request) {
    if (request.text.empty() || request.pixelSize <= 0) return {};
    auto it = entries_.find(request);
    if (it == entries_.end()) {
        Entry entry;
        entry.fill = Render(request, 0, entry.width, entry.height);
        if (entry.fill && request.outline > 0) {
            int w = 0, h = 0;
            entry.outline = Render(request, request.outline, w, h);
        }
        it = entries_.emplace(request, std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return {it->second.fill.get(), it->second.outline.get(), it->second.width, it->second.height};
}

TexturePtr TextCache::Render(const Request& request, int outline, int& width, int& height) {
    TTF_Font* font = fonts_.Get(request.pixelSize, outline);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, static_cast<int>(request.align));
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, request.text.c_str(), white,
                                                      static_cast<Uint32>(request.wrapWidth)));
    if (!surface) return nullptr;
    width = surface->w;
    height = surface->h;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& e) { return frame_ - e.second.lastUsed > kFramesKept; });
}

}  // namespace rt
