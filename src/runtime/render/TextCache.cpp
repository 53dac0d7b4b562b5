#include "runtime/render/TextCache.hpp"

#include <algorithm>
#include <chrono>

namespace rt {

TextCache::TextCache(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {
    // Made whole now, so that the texts of a scene's first busy moments take these.
    spare_.reserve(kSpareEntries);
    for (size_t i = 0; i < kSpareEntries; ++i) {
        Entries made;
        made.emplace(Key{}, Entry{});
        spare_.push_back(made.extract(made.begin()));
    }
    if (!keepPixels_) return;
    spareImages_.reserve(kSpareImages);
    for (const ImageRoom& room : {kSmallImageRoom, kLargeImageRoom}) {
        for (size_t i = 0; i < room.count; ++i) {
            auto image = std::make_unique<Blitter::Image>();
            image->pixels.reserve(room.pixels);
            image->runs.reserve(room.runs);
            image->rowRuns.reserve(room.rows + 1);
            spareImages_.push_back(std::move(image));
        }
    }
}

std::unique_ptr<Blitter::Image> TextCache::TakeImage(size_t pixels) {
    if (spareImages_.empty()) return nullptr;
    // The smallest that holds the pixels, so that the roomy ones stay for large texts; else the
    // largest, which then grows the least.
    const auto room = [](const auto& image) { return image->pixels.capacity(); };
    auto chosen = spareImages_.end();
    for (auto it = spareImages_.begin(); it != spareImages_.end(); ++it) {
        const bool fits = room(*it) >= pixels;
        if (chosen == spareImages_.end()) {
            chosen = it;
            continue;
        }
        const bool chosenFits = room(*chosen) >= pixels;
        if (fits ? !chosenFits || room(*it) < room(*chosen) : !chosenFits && room(*it) > room(*chosen))
            chosen = it;
    }
    std::unique_ptr<Blitter::Image> image = std::move(*chosen);
    *chosen = std::move(spareImages_.back());
    spareImages_.pop_back();
    return image;
}

void TextCache::GiveBack(std::unique_ptr<Blitter::Image> image) {
    if (image && spareImages_.size() < kSpareImages) spareImages_.push_back(std::move(image));
}

TextCache::Key TextCache::KeyOf(const Request& request) {
    return {std::string(request.text), request.pixelSize, request.outline, request.wrapWidth, request.align};
}

TextCache::Request TextCache::RequestOf(const Key& key) {
    return {key.text, key.pixelSize, key.outline, key.wrapWidth, key.align};
}

TextCache::Rendered TextCache::Get(const Request& request) {
    if (request.text.empty() || request.pixelSize <= 0) return {};
    auto it = entries_.find(request);
    if (it == entries_.end()) {
        Entries::node_type node = NewEntry(request);
        Make(node.key(), node.mapped());
        it = entries_.insert(std::move(node)).position;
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

TextCache::Entries::node_type TextCache::NewEntry(const Request& request) {
    if (spare_.empty()) {
        Entries made;
        made.emplace(KeyOf(request), Entry{});
        return made.extract(made.begin());
    }
    Entries::node_type node = std::move(spare_.back());
    spare_.pop_back();
    Key& key = node.key();
    key.text.assign(request.text);
    key.pixelSize = request.pixelSize;
    key.outline = request.outline;
    key.wrapWidth = request.wrapWidth;
    key.align = request.align;
    return node;
}

void TextCache::Make(const Key& key, Entry& entry) {
    entry.width = entry.height = 0;
    entry.lastUsed = 0;
    Render(key, 0, entry.fill, entry.width, entry.height);
    if (entry.fill.texture && key.outline > 0) {
        int w = 0, h = 0;
        Render(key, key.outline, entry.outline, w, h);
    } else {
        entry.outline.texture.reset();
        GiveBack(std::move(entry.outline.pixels));
    }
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
        Entries::node_type node = NewEntry(RequestOf(key));
        Make(node.key(), node.mapped());
        node.mapped().lastUsed = kNotDrawnYet;
        entries_.insert(std::move(node));
    }
}

void TextCache::Render(const Key& key, int outline, Picture& picture, int& width, int& height) {
    picture.texture.reset();
    TTF_Font* font = fonts_.Get(key.pixelSize, outline);
    if (!font) return;
    TTF_SetFontWrappedAlign(font, static_cast<int>(key.align));
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, static_cast<Uint32>(key.wrapWidth)));
    if (!surface) return;
    width = surface->w;
    height = surface->h;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    if (keepPixels_) {
        GiveBack(std::move(picture.pixels));
        picture.pixels = Blitter::Image::AttachTo(texture.get(), *surface,
                                                  TakeImage(static_cast<size_t>(surface->w) * surface->h));
    }
    picture.texture = std::move(texture);
}

void TextCache::EndFrame() {
    RenderAhead();
    ++frame_;
    // Forgotten texts keep their entries and pixel copies, spare, up to a number.
    for (auto it = entries_.begin(); it != entries_.end();) {
        const auto next = std::next(it);
        const long lastUsed = it->second.lastUsed;
        if (lastUsed != kNotDrawnYet && frame_ - lastUsed > kFramesKept) {
            Entries::node_type node = entries_.extract(it);
            for (Picture* picture : {&node.mapped().fill, &node.mapped().outline}) {
                picture->texture.reset();
                GiveBack(std::move(picture->pixels));
            }
            if (spare_.size() < kSpareEntries) spare_.push_back(std::move(node));
        }
        it = next;
    }
}

}  // namespace rt
