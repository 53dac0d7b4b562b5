#pragma once

#include <optional>
#include <string>

#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/data/Prefab.hpp"

namespace rt {

// What a behaviour needs of the copies it makes of a template field: components of the types
// `Root` at the copy's root (it uses them without asking), and, with `keepsItself`, that nothing
// in the copy destroys objects by itself (the behaviour keeps a handle to the copy and goes on
// using it). An empty field is rt::Required's business, not this check's.
//   .Field("bgObject", &BGManager::bgObject, rt::Required, rt::TemplateNeed<rt::SpriteRenderer>{true})
template <class... Root>
struct TemplateNeed {
    bool keepsItself = false;

    std::optional<std::string> operator()(const Prefab& prefab) const {
        if (!prefab) return std::nullopt;
        std::optional<std::string> missing;
        (CheckRoot(prefab, RegisteredNameOf<Root>(), missing), ...);
        if (missing) return missing;
        if (keepsItself)
            if (const std::optional<std::string>& destroyer = Prefab::Destroyer(prefab.Name()))
                return "copies that stay until it destroys them, but template \"" + prefab.Name() +
                       "\" has " + *destroyer + ", which destroys objects by itself";
        return std::nullopt;
    }

  private:
    static void CheckRoot(const Prefab& prefab, const std::string& type,
                          std::optional<std::string>& missing) {
        if (!missing && !Prefab::RootHas(prefab.Name(), type))
            missing = "a " + type + " at the root of template \"" + prefab.Name() + "\", which has none";
    }
};

}  // namespace rt
