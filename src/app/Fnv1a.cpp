/*
 * Folds bytes into hash_ one at a time, so text added in pieces hashes like the whole.
 */
#include "app/Fnv1a.hpp"

#include <cstdio>

void Fnv1a::Add(std::string_view bytes) {
    for (const unsigned char c : bytes) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
}

std::string Fnv1a::Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}
