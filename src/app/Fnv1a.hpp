#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A 64-bit FNV-1a hash over bytes, for fingerprints that must be the same in every build.
class Fnv1a {
  public:
    void Add(std::string_view bytes);
    // The hash so far as 16 lowercase hex digits.
    std::string Hex() const;

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};
