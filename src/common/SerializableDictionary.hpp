#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/FloatText.hpp"
#include "common/SerializableDictionaryBase.hpp"

// The game's keyed table. The entries live in `list`, an ordered list of key/value records, because that
// is what scene data and the save file can store; `list` alone holds the entries, their order and their
// count. Beside it the table keeps a map from key to position for fast lookups. That map is never
// stored: it is built from `list` the first time a keyed operation needs it, built again whenever
// `list` may have been replaced from stored data (OnAfterDeserialize: then, not at the first lookup,
// which may come in play) and emptied with it (Clear).
//
// Stored form: {"list":[{"Key":…,"Value":…},…]}, enumerations as their integer values and floats in
// their shortest round-tripping form (FloatText).
template <class TKey, class TValue>
class SerializableDictionary : public SerializableDictionaryBase {
  public:
    // One entry. Its key never changes after it is made; only SetValue replaces the value.
    struct SerializableKeyValuePair {
        SerializableKeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
        void SetValue(TValue value) { Value = std::move(value); }

        TKey Key;
        TValue Value;
    };

    // The (key, value) pair of the collection view: Add, Contains, Remove and CopyTo take it.
    using KeyValuePair = std::pair<TKey, TValue>;
    using const_iterator = typename std::vector<SerializableKeyValuePair>::const_iterator;

    // The entries in table order. Whoever refills it from stored data calls OnAfterDeserialize after.
    std::vector<SerializableKeyValuePair> list;

    // Nothing to prepare before writing: `list` is already the stored form.
    void OnBeforeSerialize() const {}
    // `list` may have been replaced, so the positions are rebuilt.
    void OnAfterDeserialize() { keyPositions_ = MakeKeyPositions(); }

    // The value of `key`; std::out_of_range when the key is absent.
    const TValue& Item(const TKey& key) const {
        const auto& positions = KeyPositions();
        const auto found = positions.find(key);
        if (found == positions.end())
            throw std::out_of_range("The given key was not present in the dictionary.");
        return list[found->second].Value;
    }

    // Replaces the value of a present key in place; appends a new key at the end.
    void SetItem(const TKey& key, TValue value) {
        auto& positions = KeyPositions();
        const auto found = positions.find(key);
        if (found != positions.end()) {
            list[found->second].SetValue(std::move(value));
        } else {
            Append(key, std::move(value));
        }
    }

    // Copies in list order: later changes to the table do not show in them.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        CopyKeysTo(keys);
        return keys;
    }
    // The same into a list the caller keeps, which allocates nothing once it has the capacity.
    void CopyKeysTo(std::vector<TKey>& keys) const {
        keys.clear();
        keys.reserve(list.size());
        for (const auto& entry : list)
            keys.push_back(entry.Key);
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(list.size());
        for (const auto& entry : list)
            values.push_back(entry.Value);
        return values;
    }

    bool ContainsKey(const TKey& key) const { return KeyPositions().contains(key); }
    // Whether any entry holds `value` (an exact comparison over every entry).
    bool DictContainsValue(const TValue& value) const {
        for (const auto& entry : list)
            if (entry.Value == value) return true;
        return false;
    }
    // Only the key counts; the pair's value is not compared.
    bool Contains(const KeyValuePair& pair) const { return ContainsKey(pair.first); }

    // Appends a new key; a present key is refused and its entry kept as it was.
    void Add(const TKey& key, TValue value) {
        if (ContainsKey(key)) {
            throw std::invalid_argument("An element with the same key already exists in the dictionary.");
        }
        Append(key, std::move(value));
    }
    void Add(const KeyValuePair& pair) { Add(pair.first, pair.second); }

    // Gives a present key a new value and moves its entry to the end of the list; false when absent.
    // The key is taken by value because it may name the very entry that Remove destroys.
    bool ReplaceValue(TKey key, TValue value) {
        auto& positions = KeyPositions();
        const auto found = positions.find(key);
        if (found == positions.end()) return false;
        // The entry turns to the end of the list in place: the map keeps its entries, none is
        // made or freed.
        const std::size_t at = found->second;
        list[at].SetValue(std::move(value));
        std::rotate(list.begin() + static_cast<std::ptrdiff_t>(at),
                    list.begin() + static_cast<std::ptrdiff_t>(at) + 1, list.end());
        for (std::size_t position = at; position < list.size(); ++position)
            positions.find(list[position].Key)->second = static_cast<std::uint32_t>(position);
        return true;
    }

    // Removes the entry of `key`, the entries behind it moving down one place; false when absent.
    bool Remove(const TKey& key) {
        auto& positions = KeyPositions();
        const auto found = positions.find(key);
        if (found == positions.end()) return false;
        const std::uint32_t removedAt = found->second;
        positions.erase(found);
        list.erase(list.begin() + removedAt);
        const std::size_t count = list.size();
        for (std::size_t position = removedAt; position < count; ++position) {
            positions[list[position].Key] = static_cast<std::uint32_t>(position);
        }
        return true;
    }
    // Only the key counts; the pair's value is not compared.
    bool Remove(const KeyValuePair& pair) { return Remove(pair.first); }

    // The value of `key` into `value` and true; the default value and false when absent.
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto& positions = KeyPositions();
        const auto found = positions.find(key);
        if (found == positions.end()) {
            value = TValue{};
            return false;
        }
        value = list[found->second].Value;
        return true;
    }

    // The entries of `list`; a stored list with a doubled key counts both.
    std::size_t Count() const { return list.size(); }
    bool IsReadOnly() const { return false; }

    void Clear() {
        list.clear();
        if (keyPositions_) keyPositions_->clear();
    }

    // Writes the entries in list order to array[arrayIndex] on. Refuses, writing nothing, when fewer than
    // Count() places are left from arrayIndex on.
    void CopyTo(std::span<KeyValuePair> array, std::size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < list.size()) {
            throw std::invalid_argument("arrayIndex");
        }
        for (std::size_t i = 0; i < list.size(); ++i)
            array[arrayIndex + i] = {list[i].Key, list[i].Value};
    }

    // Walks the live list; the table must not change during the walk (walk a copy of Keys() for that).
    const_iterator begin() const { return list.begin(); }
    const_iterator end() const { return list.end(); }

    nlohmann::ordered_json ToJson() const {
        OnBeforeSerialize();
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const auto& entry : list) {
            nlohmann::ordered_json stored = nlohmann::ordered_json::object();
            stored["Key"] = WriteElement(entry.Key);
            stored["Value"] = WriteElement(entry.Value);
            entries.push_back(std::move(stored));
        }
        nlohmann::ordered_json table = nlohmann::ordered_json::object();
        table["list"] = std::move(entries);
        return table;
    }

    // Replaces `list` by the stored array, doubled keys included. Malformed data (no "list", entries that
    // are not {"Key","Value"} objects, values of the wrong kind or out of range) throws and leaves the
    // table as it was.
    template <class BasicJsonType>
    void FromJson(const BasicJsonType& json) {
        const auto& entries = ListOf(json);
        std::vector<SerializableKeyValuePair> read;
        read.reserve(entries.size());
        for (const auto& entry : entries) {
            read.push_back(ReadEntry(entry));
        }
        list = std::move(read);
        OnAfterDeserialize();
    }

    // Replaces `list` by the entries of a stored array that can be read, each key once, that
    // `accept(position, entry)` keeps (it may mend the entry's value): an entry that is not a
    // {"Key","Value"} object of the table's kinds, or that repeats the key of an earlier one, is left
    // out and passed to `refuse(position, why)`; one `accept` turns down is left out too. Throws,
    // leaving the table as it was, only when `json` is not a table with a "list" array.
    template <class BasicJsonType, class Refuse, class Accept>
    void FromJsonLeavingOut(const BasicJsonType& json, Refuse&& refuse, Accept&& accept) {
        const auto& entries = ListOf(json);
        std::vector<SerializableKeyValuePair> read;
        std::unordered_map<TKey, std::uint32_t> positions;
        for (std::size_t position = 0; position < entries.size(); ++position) {
            try {
                SerializableKeyValuePair entry = ReadEntry(entries[position]);
                if (positions.contains(entry.Key)) {
                    refuse(position, "the key of an earlier entry again.");
                    continue;
                }
                if (!accept(position, entry)) continue;
                positions.emplace(entry.Key, static_cast<std::uint32_t>(read.size()));
                read.push_back(std::move(entry));
            } catch (const std::exception& failure) {
                refuse(position, failure.what());
            }
        }
        list = std::move(read);
        keyPositions_ = std::move(positions);
    }

    // Found by nlohmann::json through argument-dependent lookup, so tables nest in other stored records.
    template <class BasicJsonType>
    friend void to_json(BasicJsonType& json, const SerializableDictionary& table) {
        json = BasicJsonType(table.ToJson());
    }
    template <class BasicJsonType>
    friend void from_json(const BasicJsonType& json, SerializableDictionary& table) {
        table.FromJson(json);
    }

  private:
    std::unordered_map<TKey, std::uint32_t>& KeyPositions() const {
        if (!keyPositions_) keyPositions_ = MakeKeyPositions();
        return *keyPositions_;
    }

    // A key that stored data holds twice maps to its last position.
    std::unordered_map<TKey, std::uint32_t> MakeKeyPositions() const {
        std::unordered_map<TKey, std::uint32_t> positions(list.size());
        for (std::size_t position = 0; position < list.size(); ++position) {
            positions[list[position].Key] = static_cast<std::uint32_t>(position);
        }
        return positions;
    }

    void Append(const TKey& key, TValue value) {
        KeyPositions()[key] = static_cast<std::uint32_t>(list.size());
        list.emplace_back(key, std::move(value));
    }

    template <class T>
    static nlohmann::ordered_json WriteElement(const T& element) {
        if constexpr (std::is_same_v<T, float>) {
            return FloatText::ToJsonNumber(element);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(element);
        } else {
            return element;
        }
    }

    template <class BasicJsonType>
    static const BasicJsonType& ListOf(const BasicJsonType& json) {
        if (!json.is_object()) {
            throw std::invalid_argument(std::string("A table must be an object, not ") + json.type_name() +
                                        ".");
        }
        const auto& entries = json.at("list");
        if (!entries.is_array()) {
            throw std::invalid_argument(std::string("A table's \"list\" must be an array, not ") +
                                        entries.type_name() + ".");
        }
        return entries;
    }

    template <class BasicJsonType>
    static SerializableKeyValuePair ReadEntry(const BasicJsonType& entry) {
        if (!entry.is_object()) {
            throw std::invalid_argument(std::string("A table's entry must be an object, not ") +
                                        entry.type_name() + ".");
        }
        return {ReadElement<TKey>(entry.at("Key")), ReadElement<TValue>(entry.at("Value"))};
    }

    // Stricter than nlohmann's own conversions, which would turn true into 1 or cut 2.5 down to 2.
    template <class T, class BasicJsonType>
    static T ReadElement(const BasicJsonType& json) {
        if constexpr (std::is_same_v<T, bool>) {
            return json.template get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(ReadInteger<std::underlying_type_t<T>>(json));
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger<T>(json);
        } else if constexpr (std::is_same_v<T, float>) {
            RequireKind(json.is_number(), "a number", json);
            return FloatText::FromJsonNumber(json.template get<double>());
        } else {
            return json.template get<T>();
        }
    }

    template <class Integer, class BasicJsonType>
    static Integer ReadInteger(const BasicJsonType& json) {
        RequireKind(json.is_number_integer(), "a whole number", json);
        const bool fits = json.is_number_unsigned()
                              ? std::in_range<Integer>(json.template get<std::uint64_t>())
                              : std::in_range<Integer>(json.template get<std::int64_t>());
        if (!fits) throw std::out_of_range("The number " + json.dump() + " does not fit the table's type.");
        return json.template get<Integer>();
    }

    template <class BasicJsonType>
    static void RequireKind(bool isKind, const char* kind, const BasicJsonType& json) {
        if (!isKind) {
            throw std::invalid_argument(std::string("Expected ") + kind + " in a table, got " +
                                        json.type_name() + ".");
        }
    }

    mutable std::optional<std::unordered_map<TKey, std::uint32_t>> keyPositions_;
};
