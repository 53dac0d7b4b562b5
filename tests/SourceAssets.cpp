#include "runtime/core/Assets.hpp"

// The tests, benchmarks and fuzz targets play the source tree's data, from their first moment on
// (some cases are made from it as the program starts).
namespace {
[[maybe_unused]] const bool kSourceAssets = (rt::Assets::SetDirectory(SKORRWIND_ASSET_DIR), true);
}  // namespace
