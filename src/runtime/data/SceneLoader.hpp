#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/FieldCodec.hpp"

namespace rt {

class GameObject;

// Objects built from scene or template data, not yet part of the world (no hook has run).
struct BuiltObjects {
    std::vector<GameObject*> roots;
    std::vector<std::unique_ptr<GameObject>> owned;
    // The templates the data names in its fields, for copies made in play.
    std::vector<std::string> namedTemplates;
};

// Turns scene and template data into objects. A scene file is {"objects": [object, ...]}; a
// template file is one object. An object is
//   {"name", "tag", "layer", "active", "keepAcrossScenes", "position", "rotation", "scale",
//    "components": [{"type": "RegisteredType", <fields>...}], "children": [object, ...]}
// or {"prefab": "templateName", ...} for a copy of a template, where name, tag, layer, active,
// position, rotation and scale override the template's, and a component entry of a type the
// template's root has sets fields of that component (references resolve in the scene).
// Every problem is collected; if there is any, a LoadError lists them all.
class SceneLoader {
  public:
    static BuiltObjects BuildScene(const Json& data, const std::string& file);
    static BuiltObjects BuildTemplate(const Json& data, const std::string& file);
    // Reads and parses a JSON file; a missing or malformed file is a LoadError.
    static Json ParseFile(const std::string& file);
    static Json ParseText(const std::string& text, const std::string& file);
    static std::string ScenePath(const std::string& sceneName);
};

}  // namespace rt
