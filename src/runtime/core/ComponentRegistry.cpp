/*
 * Looks up component types by name, builds components from them and resolves wiring strings to
 * live components. All of it reads the single registry from Instance, which Register fills with
 * two maps: name to TypeInfo, and C++ type to name. Create stamps the registered name on a new
 * component, and ResolveWiredTarget later matches on that stamp.
 */
#include "runtime/core/ComponentRegistry.hpp"

namespace rt {

const TypeInfo::FieldReader* TypeInfo::Field(const std::string& fieldName) const {
    for (const auto& [n, reader] : fields)
        if (n == fieldName) return &reader;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first call, so registrations run by static initializers in other .cpp files find it
    // ready in whatever order they run.
    static ComponentRegistry registry;
    return registry;
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    const TypeInfo* info = Find(name);
    if (!info) return nullptr;
    std::unique_ptr<Component> c = info->create();
    c->typeName_ = name;
    return c;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [n, info] : types_)
        names.push_back(n);
    return names;
}

const std::string* ComponentRegistry::NameOf(std::type_index type) const {
    auto it = names_.find(type);
    return it == names_.end() ? nullptr : &it->second;
}

std::string RegisteredNameOf(std::type_index type) {
    const std::string* name = ComponentRegistry::Instance().NameOf(type);
    return name ? *name : "component";
}

namespace detail {

Component* ResolveWiredTarget(const std::string& wiring, std::string& method, const TypeInfo*& type,
                              LoadContext& ctx, const std::string& path) {
    // Searching from the end lets the object path hold dots and colons: "a.b:Panel.Show" splits at
    // 3 and 9 into "a.b", "Panel" and "Show".
    const size_t colon = wiring.rfind(':');
    const size_t dot = wiring.rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon) {
        ctx.Error(path, "\"" + wiring + "\" is not of the form \"object:Component.Method\"");
        return nullptr;
    }
    const std::string objectPath = wiring.substr(0, colon);
    const std::string typeName = wiring.substr(colon + 1, dot - colon - 1);
    method = wiring.substr(dot + 1);
    type = ComponentRegistry::Instance().Find(typeName);
    if (!type) {
        ctx.Error(path, "unknown component type \"" + typeName + "\"");
        return nullptr;
    }
    GameObject* object = ctx.Resolve(objectPath);
    if (!object) {
        ctx.Error(path, "no object at \"" + objectPath + "\"");
        return nullptr;
    }
    // Names must match exactly, so a derived type does not stand in for its base; the first of
    // several wins. The caller checks that the method exists.
    for (const auto& c : object->Components())
        if (c->TypeName() == typeName) return c.get();
    ctx.Error(path, "object \"" + objectPath + "\" has no " + typeName);
    return nullptr;
}

}  // namespace detail
}  // namespace rt
