#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/core/FieldCodec.hpp"
#include "runtime/core/Vec2.hpp"

namespace rt {

// A picture by name: "rocket" is assets/sprites/rocket.svg. The file is read once per process;
// it is rasterised later, at the size it is drawn (SpriteCache).
class Sprite {
  public:
    // World sprites are drawn at this many of their SVG pixels per world unit, so a sprite without
    // an authored size comes out at the size its artwork was made for.
    static constexpr float kPixelsPerUnit = 200.0f;

    Sprite() = default;
    // Throws LoadError naming the file when it is missing or has no size.
    static Sprite Load(const std::string& name);
    static std::string FilePath(const std::string& name);
    // A picture given in code under a name that need not exist on disk (tests).
    static void Define(const std::string& name, std::string svgText);

    const std::string& Name() const;
    explicit operator bool() const { return data_ != nullptr; }
    Vec2 PixelSize() const;
    Vec2 NaturalWorldSize() const { return PixelSize() / kPixelsPerUnit; }
    float Aspect() const;
    const std::string& SvgText() const;

  private:
    struct Data;
    // Files by path, and pictures defined in code by name.
    static std::map<std::string, std::shared_ptr<const Data>>& Library();
    static std::map<std::string, std::shared_ptr<const Data>>& Definitions();
    // The library's files by sprite name, for the assets directory in use.
    static std::map<std::string, std::shared_ptr<const Data>>& FilesByName();
    static std::shared_ptr<const Data> Parse(const std::string& name, std::string svg,
                                             const std::string& origin);
    explicit Sprite(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

template <>
struct FieldCodec<Sprite> {
    static void Read(Sprite& out, const Json& v, LoadContext& ctx, const std::string& path);
};

}  // namespace rt
