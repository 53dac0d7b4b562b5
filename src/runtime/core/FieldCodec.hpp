#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/Color.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/LoadContext.hpp"
#include "runtime/core/Ref.hpp"
#include "runtime/core/Vec2.hpp"
#include "runtime/core/Vec3.hpp"

namespace rt {

using Json = nlohmann::json;

// Reads one authored value from scene data. Specialise it for a new kind of field:
//   static void Read(T& out, const Json& value, LoadContext& ctx, const std::string& path);
// Errors go to ctx.Error(path, ...) and leave `out` as it was.
template <class T, class Enable = void>
struct FieldCodec;

// Lets an enumeration be written by name in scene data as well as by number.
// Specialise with: static constexpr std::array<std::pair<std::string_view, E>, N> names = {...};
template <class E>
struct EnumNames;

namespace detail {
// A JSON number fits T: a whole number within T's range, or a finite value within a float's.
template <class T>
bool NumberFits(const Json& v) {
    if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned())
            return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max());
        const std::int64_t n = v.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>)
            return n >= 0 && std::uint64_t(n) <= std::numeric_limits<T>::max();
        return n >= std::int64_t(std::numeric_limits<T>::min()) &&
               n <= std::int64_t(std::numeric_limits<T>::max());
    } else {
        const double d = v.get<double>();
        return std::isfinite(d) && std::abs(d) <= double(std::numeric_limits<T>::max());
    }
}

template <class T>
std::string RangeText() {
    if constexpr (std::is_integral_v<T>)
        return std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    else
        return "a finite number within +-3.4e38";
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_number()) return ctx.Error(path, "expected a number");
        if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer()) return ctx.Error(path, "expected a whole number");
        }
        if (!detail::NumberFits<T>(v))
            return ctx.Error(path, "out of range: expected " + detail::RangeText<T>());
        out = v.get<T>();
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_boolean()) return ctx.Error(path, "expected true or false");
        out = v.get<bool>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_string()) return ctx.Error(path, "expected a text");
        out = v.get<std::string>();
    }
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_number_integer()) {
            // Every value of the underlying type is a value of a scoped enumeration; whether it
            // names anything is for the reader of the field to say.
            using Underlying = std::underlying_type_t<E>;
            if (!detail::NumberFits<Underlying>(v)) return ctx.Error(path, "unknown enumeration value");
            out = static_cast<E>(v.get<Underlying>());
            return;
        }
        if constexpr (NamedEnum<E>) {
            if (v.is_string()) {
                for (const auto& [name, value] : EnumNames<E>::names)
                    if (name == v.get<std::string>()) {
                        out = value;
                        return;
                    }
                return ctx.Error(path, "unknown name \"" + v.get<std::string>() + "\"");
            }
        }
        ctx.Error(path, "expected an enumeration value");
    }
};

namespace detail {
inline bool ReadFloats(const Json& v, size_t least, size_t most, float* out, LoadContext& ctx,
                       const std::string& path) {
    if (!v.is_array() || v.size() < least || v.size() > most) {
        ctx.Error(path, "expected an array of " + std::to_string(least) +
                            (least == most ? "" : " to " + std::to_string(most)) + " numbers");
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            ctx.Error(path + "/" + std::to_string(i), "expected a number");
            return false;
        }
        if (!NumberFits<float>(v[i])) {
            ctx.Error(path + "/" + std::to_string(i), "out of range: expected " + RangeText<float>());
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static void Read(Vec2& out, const Json& v, LoadContext& ctx, const std::string& path) {
        float f[2]{};
        if (detail::ReadFloats(v, 2, 2, f, ctx, path)) out = {f[0], f[1]};
    }
};

template <>
struct FieldCodec<Vec3> {
    // [x, y] keeps the z it had.
    static void Read(Vec3& out, const Json& v, LoadContext& ctx, const std::string& path) {
        float f[3]{out.x, out.y, out.z};
        if (detail::ReadFloats(v, 2, 3, f, ctx, path)) out = {f[0], f[1], f[2]};
    }
};

// Colours are four 8-bit channels [r, g, b, a]; alpha may be left out.
template <>
struct FieldCodec<Color> {
    static void Read(Color& out, const Json& v, LoadContext& ctx, const std::string& path) {
        float f[4]{0, 0, 0, 255};
        if (!detail::ReadFloats(v, 3, 4, f, ctx, path)) return;
        if (std::any_of(f, f + 4, [](float channel) { return channel < 0 || channel > 255; }))
            return ctx.Error(path, "expected channels from 0 to 255");
        out = Color::FromBytes(int(f[0]), int(f[1]), int(f[2]), int(f[3]));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_array()) return ctx.Error(path, "expected an array");
        // Elements are read in place: a reference fill keeps the element's address until every
        // object exists. Booleans in a vector have no address, so they go through a local.
        out.assign(v.size(), T{});
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string at = path + "/" + std::to_string(i);
            if constexpr (std::is_same_v<T, bool>) {
                bool item = false;
                FieldCodec<bool>::Read(item, v[i], ctx, at);
                out[i] = item;
            } else {
                FieldCodec<T>::Read(out[i], v[i], ctx, at);
            }
        }
    }
};

// A reference to an object or a component in the same file, by path; null leaves it empty.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& out, const Json& v, LoadContext& ctx, const std::string& path) {
        if (v.is_null()) return;
        if (!v.is_string()) return ctx.Error(path, "expected the path of an object");
        ctx.Defer([&out, &ctx, path, target = v.get<std::string>()] {
            GameObject* object = ctx.Resolve(target);
            if (!object) return ctx.Error(path, "no object at \"" + target + "\"");
            if constexpr (std::is_same_v<T, GameObject>) {
                out = object;
            } else {
                T* component = object->GetComponent<T>();
                if (!component) return ctx.Error(path, "object \"" + target + "\" has no such component");
                out = component;
            }
        });
    }
};

}  // namespace rt
