/*
 * Keeps one process-wide set of values; the registered reset assigns the defaults in place, so
 * references already held stay valid.
 */
#include "common/SessionValues.hpp"

#include "common/ClassWideState.hpp"

SessionValues& SessionValues::Current() {
    static SessionValues values;
    return values;
}

namespace {
[[maybe_unused]] const bool kResetRegistered =
    ClassWideState::Add([] { SessionValues::Current() = SessionValues{}; });
}  // namespace
