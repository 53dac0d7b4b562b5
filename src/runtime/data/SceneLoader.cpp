/*
 * Turns parsed JSON into trees of objects in two passes. A Builder first walks the data, makes
 * objects and components, and collects errors in a LoadContext. Then the context's deferred work
 * runs against the finished roots, and CheckNeeds examines the components made. A copied template
 * gets a nested Builder with its own context but the same lists of objects and components, so one
 * final check covers the copies too. If errors were collected, they are thrown together as one
 * LoadError and what was built is freed.
 */
#include "runtime/data/SceneLoader.hpp"

#include <optional>
#include <set>

#include "runtime/core/Assets.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/data/TemplatePool.hpp"

namespace rt {
namespace {

// Deeper trees cost more to place in the world than any scene needs.
constexpr int kDeepestNesting = 32;

const std::set<std::string> kObjectMembers = {
    "name",  "tag",        "layer",    "active", "keepAcrossScenes", "position", "rotation",
    "scale", "components", "children", "prefab"};
// A template's root may also say how the pool treats its copies.
const std::set<std::string> kTemplateRootMembers = [] {
    // Copying kObjectMembers here relies on it being defined above, because globals of one source
    // file are initialised in order of definition.
    std::set<std::string> members = kObjectMembers;
    members.insert(TemplatePool::kCopiesMadeAheadField);
    return members;
}();

// A component made from the data, and where it was described, for the checks that wait until
// every field, template override included, has been read.
struct MadeComponent {
    // Not owned: the component belongs to its object, which the shared owned list keeps alive
    // until the checks are done, even when the template copy around it failed.
    Component* component;
    const TypeInfo* type;
    std::string path;
};

// Every required field of every component made is filled, and every component has what it needs
// of its object, its lists and the templates it copies.
void CheckNeeds(const std::vector<MadeComponent>& made, LoadContext& ctx) {
    // Must run after RunDeferred, since a reference filled in by deferred work would still look
    // unset before it.
    for (const MadeComponent& m : made) {
        for (const auto& [field, isSet] : m.type->requiredFields)
            if (!isSet(*m.component)) ctx.Error(m.path + "/" + field, m.type->name + " needs this field set");
        // The text from `missing` continues a sentence that starts with the type's name. A need
        // without a field is reported at the component itself.
        for (const TypeInfo::Need& need : m.type->needs)
            if (const std::optional<std::string> missing = need.missing(*m.component))
                ctx.Error(need.field.empty() ? m.path : m.path + "/" + need.field,
                          m.type->name + " " + *missing);
    }
}

// Walks one file's data depth first. A part that cannot be built is reported and skipped, so that
// one pass finds the problems of the parts after it as well.
class Builder {
  public:
    Builder(LoadContext& ctx, std::vector<std::unique_ptr<GameObject>>& owned,
            std::vector<MadeComponent>& made, std::string pathPrefix = "")
        : ctx_(ctx), owned_(owned), made_(made), pathPrefix_(std::move(pathPrefix)) {}

    // A template's root, read from the template's own data.
    GameObject* BuildTemplateRoot(const Json& v, int depth) {
        // Only this call allows the pool's member: children are built with the default set, so
        // "copiesMadeAhead" on a child or a scene object is an unknown member.
        GameObject* root = Build(v, "", nullptr, depth, 0, kTemplateRootMembers);
        if (v.is_object()) CheckCopiesMadeAhead(v);
        return root;
    }

    // Null means that no object was made and an error was recorded. Other errors still return the
    // object, perhaps half filled, and it is the caller's final look at the error list that
    // rejects it.
    GameObject* Build(const Json& v, const std::string& path, GameObject* parent, int depth = 0,
                      int nesting = 0, const std::set<std::string>& members = kObjectMembers) {
        // The root is level 0, so children at level 32 are accepted and those at level 33 refused.
        // The count starts again at 0 inside a template copy, where `depth` limits the recursion
        // instead.
        if (nesting > kDeepestNesting) {
            ctx_.Error(path, "children nest more than 32 levels deep");
            return nullptr;
        }
        if (!v.is_object()) {
            ctx_.Error(path, "expected an object description");
            return nullptr;
        }
        for (const auto& [key, value] : v.items())
            if (!members.contains(key)) ctx_.Error(path + "/" + key, "unknown member of an object");
        // For a copy, the template's whole tree exists before the header, components and children
        // below are applied, so these override it or add to it.
        GameObject* object = v.contains("prefab") ? BuildTemplateCopy(v, path, depth) : NewObject();
        if (!object) return nullptr;
        ReadHeader(*object, v, path);
        if (parent) object->transform().SetParent(&parent->transform(), false);
        if (v.contains("components"))
            ReadComponents(*object, v["components"], path + "/components", v.contains("prefab"));
        if (v.contains("children")) {
            const Json& children = v["children"];
            if (!children.is_array())
                ctx_.Error(path + "/children", "expected an array");
            else
                for (size_t i = 0; i < children.size(); ++i)
                    Build(children[i], path + "/children/" + std::to_string(i), object, depth, nesting + 1);
        }
        return object;
    }

  private:
    // The number is only checked here, not stored. With a limit of 32, a value of 32 passes while
    // 33 and -1 are errors; negatives are tested before the cast, which would turn them into huge
    // sizes.
    void CheckCopiesMadeAhead(const Json& v) {
        const char* key = TemplatePool::kCopiesMadeAheadField;
        int copies = 0;
        if (Read(v, key, copies, "") &&
            (copies < 0 || static_cast<size_t>(copies) > TemplatePool::kMostCopiesMadeAhead))
            ctx_.Error(std::string("/") + key,
                       "expected 0 to " + std::to_string(TemplatePool::kMostCopiesMadeAhead) + " copies");
    }

    // Ownership is one flat list, children included. The returned pointer stays valid while the
    // list grows, because only the unique_ptrs move.
    GameObject* NewObject() {
        owned_.push_back(std::make_unique<GameObject>("Object"));
        return owned_.back().get();
    }

    // A copy of a template inside a scene: its own references resolve inside the copy.
    GameObject* BuildTemplateCopy(const Json& v, const std::string& path, int depth) {
        if (!v["prefab"].is_string()) {
            ctx_.Error(path + "/prefab", "expected the name of a template");
            return nullptr;
        }
        const std::string name = v["prefab"].get<std::string>();
        if (!Prefab::IsValidName(name)) {
            ctx_.Error(path + "/prefab", "not a template name: 1 to 64 letters, digits, '_' and '-'");
            return nullptr;
        }
        // Stops a template that contains itself. A scene starts at depth 0 and each copy adds 1,
        // so 17 copies can sit inside one another (depths 0 to 16) and the next is refused.
        if (depth > 16) {
            ctx_.Error(path + "/prefab", "templates nest too deeply (a template contains itself?)");
            return nullptr;
        }
        if (!Prefab::Exists(name)) {
            ctx_.Error(path + "/prefab", "no template named \"" + name + "\"");
            return nullptr;
        }
        const Prefab prefab(name);
        LoadContext inner(prefab.FilePath());
        GameObject* root = nullptr;
        try {
            // The prefix gives components their full place for CheckNeeds: component 1 of the
            // template used by object 2 is listed as "/objects/2/prefab/components/1".
            Builder builder(inner, owned_, made_, pathPrefix_ + path + "/prefab");
            root = builder.BuildTemplateRoot(prefab.Data(), depth + 1);
        } catch (const LoadError& e) {
            for (const std::string& m : e.Messages())
                ctx_.Error(path + "/prefab", m);
            return nullptr;
        }
        if (root) {
            // The template's references are resolved now, before the caller applies overrides or
            // adds children, so they cannot find what the scene adds to this copy.
            inner.SetTemplateRoot(root);
            inner.RunDeferred();
        }
        for (const std::string& m : inner.Errors())
            ctx_.Error(path + "/prefab", m);
        // Passed up so that a template named only inside a copied one still reaches namedTemplates
        // of the final result.
        for (const std::string& named : inner.NamedTemplates())
            ctx_.NoteTemplate(named);
        return root;
    }

    // The codec returns nothing, so success is judged by whether the error count grew. An absent
    // key also gives false, and the caller then keeps the object's present value, which on a copy
    // is the template's.
    template <class T>
    bool Read(const Json& v, const char* key, T& out, const std::string& path) {
        if (!v.contains(key)) return false;
        const size_t before = ctx_.Errors().size();
        FieldCodec<T>::Read(out, v[key], ctx_, path + "/" + key);
        return ctx_.Errors().size() == before;
    }

    void ReadHeader(GameObject& o, const Json& v, const std::string& path) {
        std::string text;
        if (Read(v, "name", text, path)) o.SetName(text);
        if (Read(v, "tag", text, path)) o.SetTag(text);
        int layer = 0;
        if (Read(v, "layer", layer, path)) o.SetLayer(layer);
        bool flag = true;
        if (Read(v, "active", flag, path)) o.SetActive(flag);
        if (Read(v, "keepAcrossScenes", flag, path)) o.SetKeepAcrossScenes(flag);
        Vec3 vec = o.transform().LocalPosition();
        if (Read(v, "position", vec, path)) o.transform().SetLocalPosition(vec);
        float rotation = 0;
        if (Read(v, "rotation", rotation, path)) o.transform().SetLocalRotation(rotation);
        Vec3 scale = o.transform().LocalScale();
        if (Read(v, "scale", scale, path)) o.transform().SetLocalScale(scale);
    }

    // On a copy of a template, an entry whose type the template's root already has sets fields of
    // that component (references resolve in the scene); other entries add components.
    void ReadComponents(GameObject& o, const Json& list, const std::string& path, bool overridesTemplate) {
        if (!list.is_array()) return ctx_.Error(path, "expected an array");
        for (size_t i = 0; i < list.size(); ++i)
            ReadComponent(o, list[i], path + "/" + std::to_string(i), overridesTemplate);
    }

    // Finds the first match among the components the object has at that moment. On a template
    // copy, this includes one added by an earlier entry of the same list.
    static Component* ComponentOfType(GameObject& o, const std::string& type) {
        for (const auto& c : o.Components())
            if (c->TypeName() == type) return c.get();
        return nullptr;
    }

    void ReadComponent(GameObject& o, const Json& v, const std::string& path, bool overridesTemplate) {
        if (!v.is_object() || !v.contains("type") || !v["type"].is_string())
            return ctx_.Error(path, "expected {\"type\": \"ComponentName\", ...}");
        const std::string type = v["type"].get<std::string>();
        const TypeInfo* info = ComponentRegistry::Instance().Find(type);
        if (!info) return ctx_.Error(path + "/type", "unknown component type \"" + type + "\"");
        // An overridden component is already in made_ from the template's own build, so it is not
        // listed again and its needs are checked once, with the overrides in place.
        if (Component* existing = overridesTemplate ? ComponentOfType(o, type) : nullptr)
            return ReadFields(*existing, *info, v, path);
        std::unique_ptr<Component> component = ComponentRegistry::Instance().Create(type);
        // Recorded before the move below empties `component`; the object pointed to stays where it
        // is.
        made_.push_back({component.get(), info, pathPrefix_ + path});
        ReadFields(*component, *info, v, path);
        o.AddComponent(std::move(component));
    }

    // "type" and "enabled" are handled here, so a registered field with either name would never be
    // reached. Without "enabled", the component keeps its present state.
    void ReadFields(Component& component, const TypeInfo& info, const Json& v, const std::string& path) {
        const std::string& type = info.name;
        for (const auto& [key, value] : v.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                bool enabled = true;
                FieldCodec<bool>::Read(enabled, value, ctx_, path + "/enabled");
                component.SetEnabled(enabled);
                continue;
            }
            const TypeInfo::FieldReader* reader = info.Field(key);
            if (!reader) {
                ctx_.Error(path + "/" + key, type + " has no field \"" + key + "\"");
                continue;
            }
            (*reader)(component, value, ctx_, path + "/" + key);
        }
        // Runs after each entry, before deferred references are resolved. An overridden component
        // is checked twice, first with the template's values alone, so these must pass by
        // themselves.
        if (info.check) info.check(component, ctx_, path);
    }

    LoadContext& ctx_;
    std::vector<std::unique_ptr<GameObject>>& owned_;
    std::vector<MadeComponent>& made_;
    // Used only for the paths in made_. Errors of a nested context get their outer path when they
    // are copied to the enclosing one.
    std::string pathPrefix_;
};

}  // namespace

BuiltObjects SceneLoader::BuildScene(const Json& data, const std::string& file) {
    LoadContext ctx(file);
    BuiltObjects built;
    // Without an "objects" array there is nothing to walk, so this is thrown at once instead of
    // being collected.
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array())
        throw LoadError({file + ": /: expected {\"objects\": [...]}"});
    for (const auto& [key, value] : data.items())
        if (key != "objects") ctx.Error("/" + key, "unknown member of a scene");
    std::vector<MadeComponent> made;
    Builder builder(ctx, built.owned, made);
    const Json& objects = data["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* root = builder.Build(objects[i], "/objects/" + std::to_string(i), nullptr))
            built.roots.push_back(root);
    // Set once all roots exist, so that a reference can reach an object described later in the
    // file.
    ctx.SetSceneRoots(built.roots);
    ctx.RunDeferred();
    CheckNeeds(made, ctx);
    if (!ctx.Errors().empty()) throw LoadError(ctx.Errors());
    built.namedTemplates = ctx.NamedTemplates();
    return built;
}

BuiltObjects SceneLoader::BuildTemplate(const Json& data, const std::string& file) {
    LoadContext ctx(file);
    BuiltObjects built;
    std::vector<MadeComponent> made;
    Builder builder(ctx, built.owned, made);
    // A null root comes with a recorded error, so the throw below is reached and no empty result
    // is returned.
    GameObject* root = builder.BuildTemplateRoot(data, 0);
    if (root) {
        built.roots.push_back(root);
        ctx.SetTemplateRoot(root);
        ctx.RunDeferred();
        CheckNeeds(made, ctx);
    }
    if (!ctx.Errors().empty()) throw LoadError(ctx.Errors());
    built.namedTemplates = ctx.NamedTemplates();
    return built;
}

// `file` only labels the messages. The text must be exactly one JSON value: empty text or anything
// after the value is a parse error.
Json SceneLoader::ParseText(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw LoadError({file + ": not valid JSON: " + e.what()});
    } catch (const Json::out_of_range& e) {
        // A number too large for a double.
        throw LoadError({file + ": a number out of range: " + e.what()});
    }
}

Json SceneLoader::ParseFile(const std::string& file) {
    std::string whyNot;
    const std::optional<std::string> text = Assets::ReadText(file, &whyNot);
    if (!text) throw LoadError({file + ": " + whyNot});
    return ParseText(*text, file);
}

std::string SceneLoader::ScenePath(const std::string& sceneName) {
    // Scene names follow the template name rule, which has no '/' or '.', so a name cannot lead
    // out of the scenes directory. The message quotes at most 64 characters of a refused name.
    if (!Prefab::IsValidName(sceneName))
        throw LoadError({"\"" + sceneName.substr(0, 64) + "\": not a scene name"});
    return Assets::Path("scenes/" + sceneName + ".json").string();
}

}  // namespace rt
