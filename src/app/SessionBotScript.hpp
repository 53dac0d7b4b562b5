#pragma once

#include <string>

namespace rt {
class Engine;
}

// --bot-script FILE: at the end of the session, the pointer events the player bot made, as an
// input script that plays the same run again (an empty script where no bot played). Without a
// file it does nothing.
class SessionBotScript {
  public:
    explicit SessionBotScript(std::string file) : file_(std::move(file)) {}

    // Writes the script, or says on standard error why it could not (false); none without an
    // engine.
    bool Write(const rt::Engine* engine) const;

  private:
    std::string file_;
};
