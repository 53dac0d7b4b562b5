/*
 * Hands libFuzzer's bytes to the input script entry as text.
 */
#include "FuzzEntries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEntries::InputScript(FuzzEntries::Bytes(data, size));
    return 0;
}
