#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// Scene or template data that cannot be loaded. Each message names the file and the place in it.
class LoadError : public std::runtime_error {
  public:
    explicit LoadError(std::vector<std::string> messages);
    const std::vector<std::string>& Messages() const { return messages_; }

  private:
    std::vector<std::string> messages_;
};

}  // namespace rt
