#pragma once

#include <exception>
#include <string>

// Writes a caught failure to the log as errors, for the operations that catch every failure
// themselves and let the game go on.
class FailureLog {
  public:
    // Three error lines: the failure's message, its type name, and the stack trace.
    static void Details(const std::exception& failure);
    // One error line: the stack trace.
    static void Trace(const std::exception& failure);

    // The failure's dynamic type, readable: "std::out_of_range".
    static std::string TypeName(const std::exception& failure);
    // The failure's type and message, then the frames of the call stack that caught it, innermost
    // first, one per line.
    static std::string StackTrace(const std::exception& failure);
};
