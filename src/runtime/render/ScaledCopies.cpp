#include "runtime/render/ScaledCopies.hpp"

#include <algorithm>

namespace rt {
namespace {

// Pictures asked for at once, kept or not: a frame draws a few dozen scaled copies, and the list
// is searched on every one.
constexpr size_t kEntries = 64;
// Requests before a size is scaled ahead.
constexpr int kRequestsBeforeMade = 3;

}  // namespace

bool ScaledCopies::Key::operator==(const Key& o) const {
    return version == o.version && source.x == o.source.x && source.y == o.source.y &&
           source.w == o.source.w && source.h == o.source.h && width == o.width && height == o.height;
}

void ScaledCopies::Scale(const Blitter::Image& image, const SDL_Rect& source, int width, int height,
                         Uint32* to) {
    const Uint32 incX = (static_cast<Uint32>(source.w) << 16) / width,
                 incY = (static_cast<Uint32>(source.h) << 16) / height;
    Uint32 posY = incY / 2;
    for (int y = 0; y < height; ++y, posY += incY, to += width) {
        const Uint32* row = image.pixels.data() +
                            static_cast<size_t>(source.y + static_cast<int>(posY >> 16)) * image.width +
                            source.x;
        Uint32 posX = incX / 2;
        for (int x = 0; x < width; ++x, posX += incX)
            to[x] = row[posX >> 16];
    }
}

void ScaledCopies::NextFrame() {
    ++frame_;
    madeThisFrame_ = 0;
}

const Blitter::Image* ScaledCopies::Find(const Blitter::Image& image, const SDL_Rect& source, int width,
                                         int height) {
    if (image.version == 0 || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        source.w > kLargestSide || source.h > kLargestSide)
        return nullptr;
    if (static_cast<size_t>(width) * height * sizeof(Uint32) > budget_) return nullptr;
    Entry& entry = EntryFor({image.version, source, width, height});
    entry.lastFrame = frame_;
    if (entry.made) return &entry.scaled;
    if (++entry.requests < kRequestsBeforeMade) return nullptr;
    // The first copy of a frame is always made, however large; later ones wait for a later frame.
    const size_t pixels = static_cast<size_t>(width) * height;
    if (madeThisFrame_ > 0 && madeThisFrame_ + pixels > pixelsPerFrame_) return nullptr;
    // Room for the pixels and the row index first: the runs are known once it is made.
    const size_t pixelBytes = static_cast<size_t>(width) * height * sizeof(Uint32) +
                              (static_cast<size_t>(height) + 1) * sizeof(int);
    if (!MakeRoom(pixelBytes, entry)) {
        entry.requests = 0;
        return nullptr;
    }
    Make(entry, image);
    madeThisFrame_ += pixels;
    const size_t bytes = BytesOf(entry.scaled);
    if (!MakeRoom(bytes, entry)) {
        Drop(entry);
        return nullptr;
    }
    entry.made = true;
    kept_ += bytes;
    return &entry.scaled;
}

ScaledCopies::Entry& ScaledCopies::EntryFor(const Key& key) {
    for (Entry& entry : entries_)
        if (entry.key == key) return entry;
    if (entries_.size() < kEntries) {
        entries_.reserve(kEntries);
        Entry& entry = entries_.emplace_back();
        entry.key = key;
        return entry;
    }
    Entry& oldest = *std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.lastFrame < b.lastFrame;
    });
    Drop(oldest);
    oldest.key = key;
    oldest.requests = 0;
    return oldest;
}

void ScaledCopies::Make(Entry& entry, const Blitter::Image& image) {
    Blitter::Image& scaled = entry.scaled;
    scaled.width = entry.key.width;
    scaled.height = entry.key.height;
    scaled.redBlueSwapped = image.redBlueSwapped;
    scaled.pixels.resize(static_cast<size_t>(scaled.width) * scaled.height);
    Scale(image, entry.key.source, scaled.width, scaled.height, scaled.pixels.data());
    scaled.FindRuns();
}

bool ScaledCopies::MakeRoom(size_t bytes, const Entry& keep) {
    while (kept_ + bytes > budget_) {
        Entry* oldest = nullptr;
        for (Entry& entry : entries_)
            // What is still drawn stays: when a frame draws more than the budget holds, the rest is
            // scaled as it is drawn, where dropping one for another would scale both again and again.
            if (entry.made && &entry != &keep && entry.lastFrame + 1 < frame_ &&
                (!oldest || entry.lastFrame < oldest->lastFrame))
                oldest = &entry;
        if (!oldest) return false;
        Drop(*oldest);
    }
    return true;
}

size_t ScaledCopies::BytesOf(const Blitter::Image& image) {
    return image.pixels.capacity() * sizeof(Uint32) + image.runs.capacity() * sizeof(Blitter::Image::Run) +
           image.rowRuns.capacity() * sizeof(int);
}

void ScaledCopies::Drop(Entry& entry) {
    if (entry.made) kept_ -= BytesOf(entry.scaled);
    entry.scaled = Blitter::Image{};
    entry.made = false;
    entry.requests = 0;
}

}  // namespace rt
