/*
 * Builds the what() text from the messages, one per line, before the list itself is moved into the
 * member.
 */
#include "runtime/core/LoadError.hpp"

namespace rt {
namespace {
std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += (all.empty() ? "" : "\n") + l;
    return all;
}
}  // namespace

LoadError::LoadError(std::vector<std::string> messages)
    : std::runtime_error(Join(messages)), messages_(std::move(messages)) {}

}  // namespace rt
