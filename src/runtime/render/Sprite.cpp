/*
 * Turns a sprite name into shared, immutable SVG text with its pixel size, read from the markup
 * without rasterising. A load tries pictures defined in code first, then an index by name, then
 * the library by file path, and reads the disk only when all three miss. Copies of a sprite share
 * one data block, and JSON fields reach the same path through the codec, which turns load failures
 * into errors on the field.
 */
#include "runtime/render/Sprite.hpp"

#include <charconv>
#include <regex>

#include "runtime/core/Assets.hpp"
#include "runtime/core/LoadError.hpp"

namespace rt {

struct Sprite::Data {
    std::string name;
    std::string svg;
    Vec2 pixelSize;
};

namespace {

// The patterns the picture's size is read with, compiled once: compiling costs more than a search.
struct SvgPatterns {
    std::regex root{"<svg\\b[^>]*>"};
    // The leading whitespace keeps "stroke-width" from matching. Only digits and dots are
    // captured, so width="64px" gives 64 and the unit is dropped.
    std::regex width{"\\swidth\\s*=\\s*\"\\s*([0-9.]+)"};
    std::regex height{"\\sheight\\s*=\\s*\"\\s*([0-9.]+)"};
    std::regex viewBox{"viewBox\\s*=\\s*\"\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)"};
};

const SvgPatterns& Patterns() {
    static const SvgPatterns patterns;
    return patterns;
}

// Gives 0 when the attribute is absent or its number cannot be parsed, which the caller takes as
// "no size".
float NumberAttribute(const std::string& tag, const std::regex& pattern) {
    std::smatch m;
    if (!std::regex_search(tag, m, pattern)) return 0.0f;
    float value = 0.0f;
    std::from_chars(m[1].first.base(), m[1].second.base(), value);
    return value;
}

// The size the rasteriser gives the picture: the root element's width and height, or its
// viewBox when those are absent.
Vec2 SvgPixelSize(const std::string& svg) {
    const SvgPatterns& patterns = Patterns();
    std::smatch m;
    // Only the first svg tag is searched further, so the width of a shape inside the picture is
    // never taken for the picture's own.
    if (!std::regex_search(svg, m, patterns.root)) return {};
    const std::string tag = m.str();
    Vec2 size{NumberAttribute(tag, patterns.width), NumberAttribute(tag, patterns.height)};
    // Both sides must be positive. With only one given, the viewBox supplies both: "0 0 128 64"
    // gives 128 by 64.
    if (size.x > 0 && size.y > 0) return size;
    std::smatch box;
    if (std::regex_search(tag, box, patterns.viewBox))
        return {std::stof(box[1].str()), std::stof(box[2].str())};
    return {};
}

}  // namespace

std::map<std::string, std::shared_ptr<const Sprite::Data>>& Sprite::Library() {
    static std::map<std::string, std::shared_ptr<const Data>> library;
    return library;
}

std::map<std::string, std::shared_ptr<const Sprite::Data>>& Sprite::Definitions() {
    static std::map<std::string, std::shared_ptr<const Data>> definitions;
    return definitions;
}

std::string Sprite::FilePath(const std::string& name) {
    return Assets::Path("sprites/" + name + ".svg").string();
}

std::shared_ptr<const Sprite::Data> Sprite::Parse(const std::string& name, std::string svg,
                                                  const std::string& origin) {
    const Vec2 size = SvgPixelSize(svg);
    // Refusing an empty size here lets Aspect and the raster scale computations divide by either
    // side.
    if (size.x <= 0 || size.y <= 0) throw LoadError({origin + ": the picture has no width and height"});
    return std::make_shared<const Data>(Data{name, std::move(svg), size});
}

void Sprite::Define(const std::string& name, std::string svgText) {
    // The right side runs first, so a picture that fails to parse leaves the earlier definition in
    // place. Sprites already loaded keep their old data.
    Definitions()[name] = Parse(name, std::move(svgText), "sprite " + name);
}

std::map<std::string, std::shared_ptr<const Sprite::Data>>& Sprite::FilesByName() {
    static std::map<std::string, std::shared_ptr<const Data>> byName;
    static std::uint64_t generation = Assets::DirectoryGeneration();
    // A name may mean another file once the assets directory changes, so the index is dropped; the
    // library stays valid because its keys are paths.
    if (generation != Assets::DirectoryGeneration()) {
        byName.clear();
        generation = Assets::DirectoryGeneration();
    }
    return byName;
}

Sprite Sprite::Load(const std::string& name) {
    if (auto defined = Definitions().find(name); defined != Definitions().end())
        return Sprite(defined->second);
    // Looked up by name first: every copy of a template loads its sprites again.
    auto& byName = FilesByName();
    if (auto known = byName.find(name); known != byName.end()) return Sprite(known->second);
    const std::string file = FilePath(name);
    auto& library = Library();
    auto it = library.find(file);
    if (it == library.end()) {
        std::optional<std::string> svg = Assets::ReadText(file);
        if (!svg) throw LoadError({file + ": no such sprite"});
        // Stored only after parsing succeeds, so a failed load leaves nothing behind and the next
        // attempt reads the file again.
        it = library.emplace(file, Parse(name, std::move(*svg), file)).first;
    }
    byName.emplace(name, it->second);
    return Sprite(it->second);
}

const std::string& Sprite::Name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

Vec2 Sprite::PixelSize() const {
    return data_ ? data_->pixelSize : Vec2{};
}

float Sprite::Aspect() const {
    return data_ ? data_->pixelSize.x / data_->pixelSize.y : 1.0f;
}

// SpriteCache uses this string's address as part of its key, so copies of a sprite must keep
// returning the same object.
const std::string& Sprite::SvgText() const {
    static const std::string none;
    return data_ ? data_->svg : none;
}

void FieldCodec<Sprite>::Read(Sprite& out, const Json& v, LoadContext& ctx, const std::string& path) {
    // A null leaves the field's current sprite untouched.
    if (v.is_null()) return;
    if (!v.is_string()) return ctx.Error(path, "expected the name of a sprite");
    try {
        out = Sprite::Load(v.get_ref<const std::string&>());
    } catch (const LoadError& e) {
        for (const std::string& m : e.Messages())
            ctx.Error(path, m);
    }
}

}  // namespace rt
