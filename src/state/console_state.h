// What the output channel and line entry keep from one call to the next.
#pragma once

#include <cstdint>

namespace yarne {

// The five screen colour settings.
struct ColourSettings {
    std::int16_t TextColour = 3;
    std::int16_t BackgroundColour = 0;
    std::int16_t InputColour = 14;
    std::int16_t StatusTextColour = 4;
    std::int16_t StatusBackgroundColour = 7;
};

// The colours of a monochrome screen, and the colour screen's defaults.
inline constexpr ColourSettings kMonochromeColours{7, 0, 15, 0, 7};
inline constexpr ColourSettings kDefaultColours{};

// State of the output channel and of line entry.
struct Console {
    bool Transcript = false;
    std::int16_t LinesOutput = 0;
    bool UpperCaseEcho = true;
    bool ShortcutKeysEnabled = false;
    bool Paging = true;  // off: no RETURN pause after a screenful
    ColourSettings Colours;
};

}  // namespace yarne
