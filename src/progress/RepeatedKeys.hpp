#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Finds the keys a JSON text gives twice in one object, which a parser keeps only one of without a
// word. One pass over the text with nlohmann's SAX interface, so a file of many objects costs no
// more than reading it (the DOM parser's callback form walks each array again at every object's end).
class RepeatedKeys {
  public:
    struct Found {
        // The place of each second (or later) key of an object, as a JSON pointer without the
        // leading slash ("intSaveData/list/6/Value"), in the order met: the first `most` of them.
        std::vector<std::string> places;
        // How many there are in all.
        std::size_t count = 0;
    };
    // Stops at the first syntax error: what the text holds up to there.
    static Found In(std::string_view text, std::size_t most);
};
