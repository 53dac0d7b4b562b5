#pragma once

#include <string>

namespace rt {

// Finds the font file texts are drawn with: DejaVu Sans Bold, looked up through fontconfig wherever
// the system keeps it (Debian's fonts-dejavu-core installs it). Where it is missing, fontconfig's
// closest bold sans-serif face stands in. The page packs the font at a fixed place of its own.
class FontFinder {
  public:
    static constexpr const char* kFamily = "DejaVu Sans";
    static constexpr const char* kStyle = "Bold";

    // The font's file; empty, with the reason, when the system has no font to offer.
    static std::string Find(std::string& whyNot);
};

}  // namespace rt
