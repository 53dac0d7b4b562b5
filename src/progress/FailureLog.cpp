/*
 * Turns a caught exception into readable log text. TypeName demangles the dynamic type and strips
 * the library's version namespace, StackTrace puts that name and the message above the frames, and
 * Details and Trace log the result. The frames show the stack at the moment of the call, not at
 * the throw.
 */
#include "progress/FailureLog.hpp"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "runtime/core/Log.hpp"

namespace {

// A deeper stack loses its outermost frames; with the own frames skipped, at most 30 are printed.
constexpr int kMostFrames = 32;
// StackTrace and its caller in this file are not part of the story.
constexpr int kOwnFrames = 2;

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? readable.get() : name;
}

// "binary(mangled+0x1f) [0x4011]" becomes "binary(readable+0x1f) [0x4011]".
std::string ReadableFrame(const std::string& frame) {
    const size_t open = frame.find('(');
    const size_t plus = frame.find('+', open);
    // A frame without a symbol name, such as "binary(+0x1f) [0x4011]", has nothing to demangle and
    // stays as it is.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return frame;
    const std::string mangled = frame.substr(open + 1, plus - open - 1);
    return frame.substr(0, open + 1) + Demangle(mangled.c_str()) + frame.substr(plus);
}

// LLVM's C++ library keeps its names in a versioned namespace inside std (std::__1 natively,
// std::__2 in the browser): a failure is named as the standard names it, std::system_error.
std::string WithoutLibraryVersion(std::string name) {
    const std::string versioned = "std::__";
    for (size_t at = name.find(versioned); at != std::string::npos; at = name.find(versioned, at + 5)) {
        size_t end = at + versioned.size();
        while (end < name.size() && name[end] >= '0' && name[end] <= '9')
            ++end;
        // In "std::__1::system_error" the digits end at 8 and the five characters "__1::" from 5
        // on are erased. A name such as "std::__cxx11::" has no digit after the underscores and is
        // kept.
        if (end > at + versioned.size() && name.compare(end, 2, "::") == 0)
            name.erase(at + 5, end + 2 - (at + 5));
    }
    return name;
}

}  // namespace

std::string FailureLog::TypeName(const std::exception& failure) {
    return WithoutLibraryVersion(Demangle(typeid(failure).name()));
}

std::string FailureLog::StackTrace(const std::exception& failure) {
    void* frames[kMostFrames];
    const int count = ::backtrace(frames, kMostFrames);
    // The strings share one block with the pointer array, so only the array is freed. It is null
    // when the allocation fails, and each frame is then printed as "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
    std::string trace = TypeName(failure) + ": " + failure.what();
    for (int i = kOwnFrames; i < count; ++i)
        trace += "\n  at " + (symbols ? ReadableFrame(symbols.get()[i]) : std::string("?"));
    return trace;
}

void FailureLog::Details(const std::exception& failure) {
    rt::Log::Error(failure.what());
    rt::Log::Error(TypeName(failure));
    rt::Log::Error(StackTrace(failure));
}

void FailureLog::Trace(const std::exception& failure) {
    rt::Log::Error(StackTrace(failure));
}
