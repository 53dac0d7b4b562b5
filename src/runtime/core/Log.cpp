/*
 * Hands each line to every open capture, then to standard error through spdlog if its level
 * reaches the one in use. A capture enters the shared list when constructed and leaves it when
 * destroyed, so Write reaches just those alive. The list, the level and the logger are function
 * statics, built on first use.
 */
#include "runtime/core/Log.hpp"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace rt {
namespace {

// A static capture's constructor builds this list before it finishes, so the list outlives that
// capture and its destructor can still erase from it.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

LogLevel& CurrentLevel() {
    static LogLevel level = LogLevel::Warning;
    return level;
}

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l =
            std::make_shared<spdlog::logger>("skorrwind", std::make_shared<spdlog::sinks::stderr_sink_st>());
        l->set_pattern("[%l] %v");
        // Leaves the filtering to CurrentLevel: the logger itself drops nothing.
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Information:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            break;
    }
    return spdlog::level::off;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Information, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* capture : Captures())
        capture->lines_.push_back({level, std::string(text)});
    // Levels compare in declared order: with Warning in use, Error passes and Information does
    // not. The second test stops a line written at Off itself, since Off >= Off holds.
    if (level >= CurrentLevel() && level != LogLevel::Off) Logger().log(ToSpd(level), "{}", text);
}

void Log::SetLevel(LogLevel level) {
    CurrentLevel() = level;
}
LogLevel Log::Level() {
    return CurrentLevel();
}
bool Log::Writes(LogLevel level) {
    // Must agree with the test in Write; captures ignore the level in use, so one open capture
    // makes this true.
    return !Captures().empty() || (level >= CurrentLevel() && level != LogLevel::Off);
}

// Names match exactly, in lower case; an unknown one leaves `out` unchanged.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    if (name == "info" || name == "information")
        out = LogLevel::Information;
    else if (name == "warning" || name == "warn")
        out = LogLevel::Warning;
    else if (name == "error")
        out = LogLevel::Error;
    else if (name == "off")
        out = LogLevel::Off;
    else
        return false;
    return true;
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    std::erase(Captures(), this);
}

// The text must equal the whole line, not a part of it.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace rt
