/*
 * Gives each drawable the next number of one shared counter; a copy takes a new number, never its
 * source's.
 */
#include "runtime/render/WorldDrawable.hpp"

namespace rt {
namespace {
long nextCreationOrder = 0;
}

WorldDrawable::WorldDrawable() : creationOrder_(nextCreationOrder++) {}

WorldDrawable::WorldDrawable(const WorldDrawable&) : WorldDrawable() {}

WorldDrawable& WorldDrawable::operator=(const WorldDrawable&) {
    creationOrder_ = nextCreationOrder++;
    return *this;
}

}  // namespace rt
