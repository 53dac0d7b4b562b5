#include "runtime/render/WorldDrawable.hpp"

namespace rt {
namespace {
long nextCreationOrder = 0;
}

WorldDrawable::WorldDrawable() : creationOrder_(nextCreationOrder++) {}

}  // namespace rt
