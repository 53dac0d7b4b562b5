#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "runtime/core/ActionList.hpp"
#include "runtime/core/Component.hpp"
#include "runtime/core/FieldCodec.hpp"

namespace rt {

// What the loader knows of one component type: how to make it, its authored fields by name,
// and the methods scene data may wire to buttons, sliders and other controls.
struct TypeInfo {
    using FieldReader = std::function<void(Component&, const Json&, LoadContext&, const std::string&)>;
    // Looks over a component once its authored fields are read and reports what does not fit.
    using Checker = std::function<void(const Component&, LoadContext&, const std::string&)>;
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // For a type whose state can be copied (every component type the pooled template copies
    // use): a copy of a component, and the state of one put back into another of the type.
    std::unique_ptr<Component> (*copy)(const Component&) = nullptr;
    void (*restore)(Component& into, const Component& from) = nullptr;
    std::vector<std::pair<std::string, FieldReader>> fields;
    std::map<std::string, std::function<void(Component&)>> methods;
    std::map<std::string, std::function<void(Component&, float)>> floatMethods;
    Checker check;
    // Fields the component cannot work without (references it follows unchecked): the loader
    // refuses data that leaves one of them empty.
    std::vector<std::pair<std::string, std::function<bool(const Component&)>>> requiredFields;
    // What the component needs of its object, its lists and the templates it copies, checked once
    // every object of the data exists: each tells the missing piece, or nothing when it is met. The
    // field is where the need is reported (empty: the component's own entry).
    using NeedCheck = std::function<std::optional<std::string>(const Component&)>;
    struct Need {
        std::string field;
        NeedCheck missing;
    };
    std::vector<Need> needs;
    // The component destroys its own object (or the group holding it) by itself in play: what
    // keeps a handle to a copy must know it can go.
    bool destroysObjects = false;

    const FieldReader* Field(const std::string& fieldName) const;
};

// The name a component type is registered under, for messages ("a component" when it is not).
std::string RegisteredNameOf(std::type_index type);
template <class C>
std::string RegisteredNameOf() {
    return RegisteredNameOf(std::type_index(typeid(C)));
}

// Marks a field as one the scene data must fill: .Field("spawner", &GameManager::spawner, rt::Required)
struct RequiredField {};
inline constexpr RequiredField Required{};

// Marks a list the component indexes from its first entries:
//   .Field("bgSprites", &BGManager::bgSprites, rt::AtLeast{2})
struct AtLeast {
    std::size_t count;
};

namespace detail {
// A reference or template is set when it names something; a list when every entry is set.
template <class V>
bool IsSet(const V& value) {
    if constexpr (requires {
                      value.begin();
                      value.end();
                  }) {
        return std::all_of(value.begin(), value.end(), [](const auto& e) { return IsSet(e); });
    } else {
        return static_cast<bool>(value);
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V>
    TypeBuilder& Field(const std::string& name, V T::*member) {
        info_.fields.emplace_back(
            name, [member](Component& c, const Json& v, LoadContext& ctx, const std::string& path) {
                FieldCodec<V>::Read(static_cast<T&>(c).*member, v, ctx, path);
            });
        return *this;
    }
    // A field with what the component needs of it: rt::Required, rt::AtLeast{n}, or a check of
    // the value that tells the missing piece (std::optional<std::string>(const V&)).
    template <class V, class... Needs>
    requires(sizeof...(Needs) > 0) TypeBuilder& Field(const std::string& name, V T::*member, Needs... needs) {
        Field(name, member);
        (AddNeed(name, member, needs), ...);
        return *this;
    }
    // A component of type C on the same object, which this one uses without asking.
    template <class C>
    TypeBuilder& NeedsOnObject() {
        info_.needs.push_back({"", [](const Component& c) -> std::optional<std::string> {
                                   if (c.gameObject().GetComponent<C>()) return std::nullopt;
                                   return "needs a " + RegisteredNameOf<C>() + " on its object";
                               }});
        return *this;
    }
    TypeBuilder& DestroysObjects() {
        info_.destroysObjects = true;
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*method)()) {
        info_.methods[name] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }
    TypeBuilder& Method(const std::string& name, void (T::*method)(float)) {
        info_.floatMethods[name] = [method](Component& c, float v) { (static_cast<T&>(c).*method)(v); };
        return *this;
    }
    // A check of the authored fields taken together, run when a component's entry has been read;
    // it reports problems through the context with the entry's path.
    TypeBuilder& Check(void (T::*check)(LoadContext&, const std::string&) const) {
        info_.check = [check](const Component& c, LoadContext& ctx, const std::string& path) {
            (static_cast<const T&>(c).*check)(ctx, path);
        };
        return *this;
    }
    // Fields and methods of a base class, for a type that extends another registered type.
    template <class Base>
    TypeBuilder& Inherit() {
        TypeBuilder<Base> base(info_);
        Base::Reflect(base);
        return *this;
    }

  private:
    template <class V>
    void AddNeed(const std::string& name, V T::*member, RequiredField) {
        info_.requiredFields.emplace_back(
            name, [member](const Component& c) { return detail::IsSet(static_cast<const T&>(c).*member); });
    }
    template <class V>
    void AddNeed(const std::string& name, V T::*member, AtLeast least) {
        info_.needs.push_back({name, [member, least](const Component& c) -> std::optional<std::string> {
                                   const std::size_t count = (static_cast<const T&>(c).*member).size();
                                   if (count >= least.count) return std::nullopt;
                                   return "needs at least " + std::to_string(least.count) +
                                          (least.count == 1 ? " entry" : " entries") + " here, not " +
                                          std::to_string(count);
                               }});
    }
    template <class V, class Check>
    requires std::is_invocable_r_v < std::optional<std::string>, Check,
    const V& > void AddNeed(const std::string& name, V T::*member, Check check) {
        info_.needs.push_back({name, [member, check](const Component& c) -> std::optional<std::string> {
                                   if (auto missing = check(static_cast<const T&>(c).*member))
                                       return "needs " + *missing;
                                   return std::nullopt;
                               }});
    }

    TypeInfo& info_;
};

class ComponentRegistry {
  public:
    static ComponentRegistry& Instance();

    template <class T>
    bool Register(const std::string& name) {
        TypeInfo& info = types_[name];
        info.name = name;
        names_[std::type_index(typeid(T))] = name;
        info.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
            info.copy = [](const Component& c) -> std::unique_ptr<Component> {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
            };
            info.restore = [](Component& into, const Component& from) {
                static_cast<T&>(into) = static_cast<const T&>(from);
            };
        }
        if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
            TypeBuilder<T> builder(info);
            T::Reflect(builder);
        }
        return true;
    }
    const TypeInfo* Find(const std::string& name) const;
    std::unique_ptr<Component> Create(const std::string& name) const;
    std::vector<std::string> Names() const;
    const std::string* NameOf(std::type_index type) const;

  private:
    std::map<std::string, TypeInfo> types_;
    std::map<std::type_index, std::string> names_;
};

namespace detail {
// Splits "object:Component.Method" and finds the wired component; reports what is wrong.
Component* ResolveWiredTarget(const std::string& wiring, std::string& method, const TypeInfo*& type,
                              LoadContext& ctx, const std::string& path);
}  // namespace detail

template <class... Args>
struct FieldCodec<ActionList<Args...>> {
    static void Read(ActionList<Args...>& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_array()) return ctx.Error(path, "expected an array of \"object:Component.Method\"");
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string at = path + "/" + std::to_string(i);
            if (!v[i].is_string()) {
                ctx.Error(at, "expected \"object:Component.Method\"");
                continue;
            }
            ctx.Defer([&out, &ctx, at, wiring = v[i].get<std::string>()] { Bind(out, wiring, ctx, at); });
        }
    }
    static void Bind(ActionList<Args...>& out, const std::string& wiring, LoadContext& ctx,
                     const std::string& at) {
        std::string method;
        const TypeInfo* type = nullptr;
        Component* target = detail::ResolveWiredTarget(wiring, method, type, ctx, at);
        if (!target) return;
        Ref<Component> ref(target);
        if (auto m = type->methods.find(method); m != type->methods.end()) {
            out.Add([ref, call = m->second](Args...) {
                if (ref) call(*ref);
            });
            return;
        }
        if constexpr (sizeof...(Args) == 1 && (std::is_convertible_v<Args, float> && ...)) {
            if (auto m = type->floatMethods.find(method); m != type->floatMethods.end()) {
                out.Add([ref, call = m->second](Args... value) {
                    if (ref) call(*ref, static_cast<float>(value)...);
                });
                return;
            }
        }
        ctx.Error(at, type->name + " has no method \"" + method + "\" that can be wired here");
    }
};

}  // namespace rt

// Makes a component type known to scene data under its class name. Place in the type's .cpp.
#define RT_REGISTER_COMPONENT(Type)                           \
    static const bool rt_registered_##Type [[maybe_unused]] = \
        ::rt::ComponentRegistry::Instance().Register<Type>(#Type)
