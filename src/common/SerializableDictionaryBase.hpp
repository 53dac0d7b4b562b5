#pragma once

// The common root of every SerializableDictionary<TKey, TValue>, so that code handling stored fields can
// recognise any keyed table (std::is_base_of_v) without knowing its key and value types.
class SerializableDictionaryBase {};
