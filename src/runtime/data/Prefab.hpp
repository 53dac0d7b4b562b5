#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "runtime/core/FieldCodec.hpp"

namespace rt {

// A template the game copies: a named file in assets/prefabs. The file is read once, on first
// use, and every copy is built fresh from it.
class Prefab {
  public:
    Prefab() = default;
    explicit Prefab(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    explicit operator bool() const { return !name_.empty(); }
    // The template's object description; throws LoadError if it cannot be read.
    const Json& Data() const;
    std::string FilePath() const;
    // Where the template's root stands and how it is turned in its own file, for a copy made in
    // the template's own place.
    Vec3 AuthoredPosition() const;
    float AuthoredRotation() const;
    static bool Exists(const std::string& name);
    // A fresh copy at a position and rotation (degrees), awake when this returns. Throws
    // LoadError if the template cannot be read.
    GameObject& Instantiate(Vec3 position, float rotation = 0.0f, GameObject* parent = nullptr) const;
    // Template text registered in code, for tests: a name that need not exist on disk.
    static void Define(const std::string& name, const std::string& jsonText);
    static void ForgetDefinitions();

  private:
    std::string name_;
};

template <>
struct FieldCodec<Prefab> {
    static void Read(Prefab& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_null()) return;
        if (!v.is_string()) return ctx.Error(path, "expected the name of a template");
        if (!Prefab::Exists(v.get<std::string>()))
            return ctx.Error(path, "no template named \"" + v.get<std::string>() + "\"");
        out = Prefab(v.get<std::string>());
    }
};

}  // namespace rt
