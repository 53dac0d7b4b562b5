#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // A template name is 1 to 64 letters, digits, '_' and '-': it becomes part of a file path.
    static bool IsValidName(const std::string& name);
    static bool Exists(const std::string& name);
    // Every problem of the named template's data, found by building it once off-stage; the result
    // is kept, so a template is checked once however many scenes refer to it. A template that is
    // being checked further up (one that contains itself) counts as sound here.
    static const std::vector<std::string>& Problems(const std::string& name);
    // The templates the named template's data names in its fields, found by the same check.
    static const std::vector<std::string>& NamedBy(const std::string& name);
    // Whether the named template's root has a component registered as `typeName`, found by the
    // same check; true for a template that cannot be checked, whose problems are reported as such.
    static bool RootHas(const std::string& name, const std::string& typeName);
    // The first component of the named template's tree that destroys objects by itself, as
    // "Type on /children/0"; none when a copy stays until its owner destroys it.
    static const std::optional<std::string>& Destroyer(const std::string& name);
    // A fresh copy at a position and rotation (degrees), awake when this returns. Throws
    // LoadError if the template cannot be read.
    GameObject& Instantiate(Vec3 position, float rotation = 0.0f, GameObject* parent = nullptr) const;
    // Template text registered in code, for tests: a name that need not exist on disk.
    static void Define(const std::string& name, const std::string& jsonText);
    static void ForgetDefinitions();
    // Changes whenever template data may have changed (a definition, the assets directory).
    static std::uint64_t DataGeneration();

  private:
    static void Place(GameObject& root, Vec3 position, float rotation, GameObject* parent);

    std::string name_;
};

template <>
struct FieldCodec<Prefab> {
    static void Read(Prefab& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_null()) return;
        if (!v.is_string()) return ctx.Error(path, "expected the name of a template");
        const std::string& name = v.get_ref<const std::string&>();
        if (!Prefab::IsValidName(name))
            return ctx.Error(path, "not a template name: 1 to 64 letters, digits, '_' and '-'");
        if (!Prefab::Exists(name)) return ctx.Error(path, "no template named \"" + name + "\"");
        // A broken template is reported with the data that uses it, not at its first copy in play.
        for (const std::string& problem : Prefab::Problems(name))
            ctx.Error(path, "template \"" + name + "\" cannot be copied: " + problem);
        ctx.NoteTemplate(name);
        out = Prefab(name);
    }
};

}  // namespace rt
