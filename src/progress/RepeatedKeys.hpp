#pragma once

#include <string>
#include <string_view>
#include <vector>

// Finds the keys a JSON text gives twice in one object, which a parser keeps only one of without a
// word. One pass over the text with nlohmann's SAX interface, so a file of many objects costs no
// more than reading it (the DOM parser's callback form walks each array again at every object's end).
class RepeatedKeys {
  public:
    // The place of every second (or later) key of an object, as a JSON pointer without the leading
    // slash ("intSaveData/list/6/Value"), in the order met. Stops at the first syntax error: what
    // the text holds up to there.
    static std::vector<std::string> In(std::string_view text);
};
