#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Ref.hpp"

namespace rt {

// What a component needs of the objects a field refers to: a component of type C on each, which
// it uses without asking. An empty reference is rt::Required's business, not this check's.
//   .Field("damageScreen", &RocketBehaviour::damageScreen, rt::Required, rt::Carrying<rt::Image>{})
template <class C>
struct Carrying {
    std::optional<std::string> operator()(const Ref<GameObject>& object) const {
        if (!object || object->GetComponent<C>()) return std::nullopt;
        return "a " + RegisteredNameOf<C>() + " on \"" + object->Name() + "\", which has none";
    }
    std::optional<std::string> operator()(const std::vector<Ref<GameObject>>& objects) const {
        for (const Ref<GameObject>& object : objects)
            if (auto missing = (*this)(object)) return missing;
        return std::nullopt;
    }
};

}  // namespace rt
