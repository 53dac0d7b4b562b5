#pragma once

#include <string>

#include "common/SerializableDictionary.hpp"
#include "runtime/core/FieldCodec.hpp"

// Reads an authored table from scene data in the same form the save file uses:
//   {"list": [{"Key": …, "Value": …}, …]}
// Keys and values go through their own codecs, so a table of references resolves them after every
// object of the file exists, like any other reference field. The entries are laid out first and then
// filled in place, because a deferred reference keeps the address of the value it fills.
template <class TKey, class TValue>
struct rt::FieldCodec<SerializableDictionary<TKey, TValue>> {
    static void Read(SerializableDictionary<TKey, TValue>& out, const Json& v, LoadContext& ctx,
                     const std::string& path) {
        if (!v.is_object() || !v.contains("list"))
            return ctx.Error(path, "expected a table {\"list\": [{\"Key\": …, \"Value\": …}, …]}");
        for (const auto& [member, value] : v.items())
            if (member != "list") ctx.Error(path + "/" + member, "unknown member of a table");
        const Json& entries = v["list"];
        if (!entries.is_array())
            return ctx.Error(path + "/list", "expected an array of {\"Key\", \"Value\"}");
        out.list.assign(entries.size(), {TKey{}, TValue{}});
        for (size_t i = 0; i < entries.size(); ++i)
            ReadEntry(out.list[i], entries[i], ctx, path + "/list/" + std::to_string(i));
        out.OnAfterDeserialize();
    }

  private:
    using Entry = typename SerializableDictionary<TKey, TValue>::SerializableKeyValuePair;

    static void ReadEntry(Entry& entry, const Json& v, LoadContext& ctx, const std::string& path) {
        if (!v.is_object() || !v.contains("Key") || !v.contains("Value"))
            return ctx.Error(path, "expected {\"Key\": …, \"Value\": …}");
        for (const auto& [member, value] : v.items())
            if (member != "Key" && member != "Value")
                ctx.Error(path + "/" + member, "unknown member of a table entry");
        FieldCodec<TKey>::Read(entry.Key, v["Key"], ctx, path + "/Key");
        FieldCodec<TValue>::Read(entry.Value, v["Value"], ctx, path + "/Value");
    }
};
