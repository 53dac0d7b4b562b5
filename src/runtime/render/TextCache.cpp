/*
 * Keeps rendered texts in a map and hands out their textures, rendering a missing one on the spot.
 * Warm only queues work; EndFrame does it within a time budget, then takes out texts not drawn for
 * more than 120 frames. What those leave behind goes round: map nodes return to spare_ and pixel
 * copies to spareImages_, from where NewEntry and TakeImage hand them to the next texts. Each
 * rendering goes through Make, Render and Show, whether the text composer or SDL_ttf draws it.
 */
#include "runtime/render/TextCache.hpp"

#include <algorithm>
#include <chrono>

namespace rt {

TextCache::TextCache(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {
    // Made whole now, so that the texts of a scene's first busy moments take these.
    spare_.reserve(kSpareEntries);
    for (size_t i = 0; i < kSpareEntries; ++i) {
        Entries made;
        // A node can only be had by inserting into a map and extracting it again. The empty key
        // does not matter: NewEntry overwrites it.
        made.emplace(Key{}, Entry{});
        spare_.push_back(made.extract(made.begin()));
    }
#if SKORRWIND_COMPOSES_TEXT
    scratch_.pixels.reserve(kLargeImageRoom.pixels);
    fontsAhead_.reserve(kFontsAheadRoom);
#endif
    // Without kept pixels each text gets a texture of its own size, so neither handles nor copies
    // can be made ahead.
    if (!keepPixels_) return;
    for (Entries::node_type& node : spare_)
        for (Picture* picture : {&node.mapped().fill, &node.mapped().outline})
            picture->texture = MakeHandle();
    spareImages_.reserve(kSpareImages);
    // 56 small and 8 large copies, 64 in all: a fill and an outline for each of the 32 spare
    // entries.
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
    // The smallest that holds the pixels, so that the large ones stay for large texts; else the
    // largest, which then grows the least.
    const auto capacity = [](const auto& image) { return image->pixels.capacity(); };
    auto chosen = spareImages_.end();
    for (auto it = spareImages_.begin(); it != spareImages_.end(); ++it) {
        const bool fits = capacity(*it) >= pixels;
        if (chosen == spareImages_.end()) {
            chosen = it;
            continue;
        }
        const bool chosenFits = capacity(*chosen) >= pixels;
        // With capacities of 8192 and 49152, a text of 6000 pixels takes the small copy, one of
        // 10000 the large, and one of 60000 the large too, which must then grow.
        if (fits ? !chosenFits || capacity(*it) < capacity(*chosen)
                 : !chosenFits && capacity(*it) > capacity(*chosen))
            chosen = it;
    }
    // The last copy fills the gap, so nothing is shifted; the order of the list means nothing.
    std::unique_ptr<Blitter::Image> image = std::move(*chosen);
    *chosen = std::move(spareImages_.back());
    spareImages_.pop_back();
    return image;
}

// Accepts null. A copy beyond the 64 kept is freed as the parameter goes out of scope.
void TextCache::GiveBack(std::unique_ptr<Blitter::Image> image) {
    if (image && spareImages_.size() < kSpareImages) spareImages_.push_back(std::move(image));
}

#if SKORRWIND_COMPOSES_TEXT
TextComposer::Align TextCache::ComposerAlign(LineAlign align) {
    switch (align) {
        case LineAlign::Center:
            return TextComposer::Align::Center;
        case LineAlign::Right:
            return TextComposer::Align::Right;
        case LineAlign::Left:
            break;
    }
    return TextComposer::Align::Left;
}
#endif

TextCache::Key TextCache::KeyOf(const Request& request) {
    return {std::string(request.text), request.pixelSize, request.outline, request.wrapWidth, request.align};
}

// The request only views the key's text, so the key must outlive it unchanged.
TextCache::Request TextCache::RequestOf(const Key& key) {
    return {key.text, key.pixelSize, key.outline, key.wrapWidth, key.align};
}

// The textures stay the cache's own and last only while the entry keeps them. A text that could
// not be rendered gets an entry as well, with null textures, so it is not tried again on every
// call.
TextCache::Rendered TextCache::Get(const Request& request) {
    if (request.text.empty() || request.pixelSize <= 0) return {};
    auto it = entries_.find(request);
    if (it == entries_.end()) {
        Entries::node_type node = NewEntry(request);
        Make(node.key(), node.mapped());
        it = entries_.insert(std::move(node)).position;
    }
    // Also ends the kNotDrawnYet state of a text rendered ahead, which from now on ages like the
    // others.
    it->second.lastUsed = frame_;
    const Entry& entry = it->second;
    return {entry.fill.shown ? entry.fill.texture.get() : nullptr,
            entry.outline.shown ? entry.outline.texture.get() : nullptr, entry.width, entry.height};
}

void TextCache::Warm(const Request& request) {
    if (request.pixelSize <= 0) return;
#if SKORRWIND_COMPOSES_TEXT
    // The font and its common glyphs in the frames after the text's scene or copy is made, not
    // when first drawn: a label made ahead with no text yet (a floating number) gets them too.
    // Not now: a scene's labels all ask in the frame that brings it.
    PrepareFontAhead({request.pixelSize, 0});
    // Fill and outline are rendered with separate fonts, so an outlined text needs both prepared.
    if (request.outline > 0) PrepareFontAhead({request.pixelSize, request.outline});
#endif
    if (request.text.empty() || entries_.find(request) != entries_.end()) return;
    const KeyOrder order;
    // Neither ordered before the other means equal. KeyOrder compares a Key with a Request
    // directly, so no text is copied until it is queued.
    const auto same = [&](const Key& key) { return !order(key, request) && !order(request, key); };
    if (std::none_of(ahead_.begin(), ahead_.end(), same)) ahead_.push_back(KeyOf(request));
}

#if SKORRWIND_COMPOSES_TEXT
void TextCache::PrepareFontAhead(const std::pair<int, int>& font) {
    if (std::find(fontsAhead_.begin(), fontsAhead_.end(), font) == fontsAhead_.end())
        fontsAhead_.push_back(font);
}
#endif

TextCache::Entries::node_type TextCache::NewEntry(const Request& request) {
    if (spare_.empty()) {
        Entries made;
        made.emplace(KeyOf(request), Entry{});
        return made.extract(made.begin());
    }
    Entries::node_type node = std::move(spare_.back());
    spare_.pop_back();
    // The key may be changed only because the node is outside the map. Assigning to its text
    // reuses the room the string already has.
    Key& key = node.key();
    key.text.assign(request.text);
    key.pixelSize = request.pixelSize;
    key.outline = request.outline;
    key.wrapWidth = request.wrapWidth;
    key.align = request.align;
    return node;
}

// The entry may come from an older text, so everything it held is reset or replaced here. Its size
// is the fill's; the outline's larger size is dropped.
void TextCache::Make(const Key& key, Entry& entry) {
    entry.width = entry.height = 0;
    entry.lastUsed = 0;
    Render(key, 0, entry.fill, entry.width, entry.height);
    if (entry.fill.shown && key.outline > 0) {
        int w = 0, h = 0;
        Render(key, key.outline, entry.outline, w, h);
    } else {
        // A reused entry may still hold the outline of its former text.
        Forget(entry.outline);
    }
}

// Wall time decides only how many texts are made in a frame, never what they look like.
void TextCache::RenderAhead() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // One budget for fonts and texts together. It is looked at before each piece of work, not
    // during it, so one begun at 1.9 ms runs to its end however long it takes.
    const auto budget = std::chrono::duration<double, std::milli>(kAheadMillisecondsPerFrame);
#if SKORRWIND_COMPOSES_TEXT
    while (!fontsAhead_.empty() && Clock::now() - start < budget) {
        // Taken by value, as the erase below removes the element.
        const auto [pixelSize, outline] = fontsAhead_.front();
        fontsAhead_.erase(fontsAhead_.begin());
        composer_.Prepare(pixelSize, outline);
    }
#endif
    while (!ahead_.empty() && Clock::now() - start < budget) {
        Key key = std::move(ahead_.front());
        ahead_.pop_front();
        if (entries_.contains(key)) continue;  // drawn meanwhile
        Entries::node_type node = NewEntry(RequestOf(key));
        Make(node.key(), node.mapped());
        // Has to follow Make, which sets lastUsed to 0: left so, the text would be forgotten
        // undrawn once frame_ passed 120.
        node.mapped().lastUsed = kNotDrawnYet;
        entries_.insert(std::move(node));
    }
}

// `shown` is cleared first, so that every early return leaves a picture Get does not hand out.
// Width and height are written only once there are pixels, and otherwise keep the caller's zeros.
void TextCache::Render(const Key& key, int outline, Picture& picture, int& width, int& height) {
    picture.shown = false;
    if (!keepPixels_) picture.texture.reset();
#if SKORRWIND_COMPOSES_TEXT
    const TextComposer::Layout layout{key.pixelSize, outline, key.wrapWidth, ComposerAlign(key.align)};
    switch (composer_.Compose(key.text, layout, scratch_)) {
        case TextComposer::Result::Composed:
            width = scratch_.width;
            height = scratch_.height;
            return Show(scratch_, picture);
        case TextComposer::Result::Empty:
            return;
        case TextComposer::Result::Unsupported:
            break;  // SDL_ttf draws what the composer does not
    }
#endif
    TTF_Font* font = fonts_.Get(key.pixelSize, outline);
    if (!font) return;
    // LineAlign's values are SDL_ttf's own constants, so a cast is enough.
    TTF_SetFontWrappedAlign(font, static_cast<int>(key.align));
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, static_cast<Uint32>(key.wrapWidth)));
    if (!surface) return;
    width = surface->w;
    height = surface->h;
    // SDL_ttf's blended texts are ARGB, which the copy reads.
    std::unique_ptr<Blitter::Image> copy =
        Blitter::Image::CopyOf(*surface, std::make_unique<Blitter::Image>());
    if (copy) Show(*copy, picture);
}

void TextCache::Show(const Blitter::Image& drawn, Picture& picture) {
    if (!keepPixels_) {
        picture.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                drawn.width, drawn.height));
        if (!picture.texture) return;
        // The last argument is the bytes per row: rows lie without gaps at 4 bytes a pixel, so 150
        // pixels make 600.
        SDL_UpdateTexture(picture.texture.get(), nullptr, drawn.pixels.data(),
                          drawn.width * static_cast<int>(sizeof(Uint32)));
        SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
        picture.shown = true;
        return;
    }
    // An entry made when no spare was left comes without a handle.
    if (!picture.texture) picture.texture = MakeHandle();
    if (!picture.texture) return;
    // The old copy goes back first, so it can be chosen again if it fits best.
    GiveBack(std::move(picture.pixels));
    picture.pixels = TakeImage(drawn.pixels.size());
    if (!picture.pixels) picture.pixels = std::make_unique<Blitter::Image>();
    Blitter::Image& image = *picture.pixels;
    image.width = drawn.width;
    image.height = drawn.height;
    image.redBlueSwapped = drawn.redBlueSwapped;
    // Copied, not moved: the composer's scratch image keeps its room for the next text.
    image.pixels.assign(drawn.pixels.begin(), drawn.pixels.end());
    // The composer leaves runs alone and a reused copy has those of its former text, so they are
    // found anew once size and pixels are in place.
    image.FindRuns();
    // The handle points at the copy itself, which stays at its address when the entry's node moves
    // between the map and the spares. Whenever the picture changes its copy, this must be set
    // again.
    SDL_SetTextureUserData(picture.texture.get(), &image);
    picture.shown = true;
}

TexturePtr TextCache::MakeHandle() {
    TexturePtr handle(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (!handle) return handle;
    // Zero is a fully transparent pixel in ARGB, and a new texture's contents are undefined until
    // written.
    const Uint32 clear = 0;
    SDL_UpdateTexture(handle.get(), nullptr, &clear, sizeof clear);
    SDL_SetTextureBlendMode(handle.get(), SDL_BLENDMODE_BLEND);
    return handle;
}

// The handle's user data is cleared before the copy leaves, or it would point at pixels that
// another text takes over or that are freed.
void TextCache::Forget(Picture& picture) {
    picture.shown = false;
    // A handle stays with its entry for the next text; a texture of its own goes.
    if (keepPixels_ && picture.texture)
        SDL_SetTextureUserData(picture.texture.get(), nullptr);
    else
        picture.texture.reset();
    GiveBack(std::move(picture.pixels));
}

void TextCache::EndFrame() {
    RenderAhead();
    ++frame_;
    // Forgotten texts keep their entries and pixel copies, spare, up to a number.
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Taken before the extract, which leaves `it` no longer usable for walking the map.
        const auto next = std::next(it);
        const long lastUsed = it->second.lastUsed;
        // A text last drawn in frame 10 stays through frame_ 130 and goes at 131. Without the
        // first test the -1 of an undrawn text would count as an age.
        if (lastUsed != kNotDrawnYet && frame_ - lastUsed > kFramesKept) {
            Entries::node_type node = entries_.extract(it);
            for (Picture* picture : {&node.mapped().fill, &node.mapped().outline})
                Forget(*picture);
            // Past 32 spares the node is freed here, with its key and any handles.
            if (spare_.size() < kSpareEntries) spare_.push_back(std::move(node));
        }
        it = next;
    }
}

}  // namespace rt
