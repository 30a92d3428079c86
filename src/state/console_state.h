// What the output channel and line entry keep from one call to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// The printer's line as it stands on the screen so far: the readable
// transcript prints it once it ends.
struct PaperLine {
    std::string Text;  // PC character set, at most one screen row
    std::size_t Column = 0;
    bool WrapPending = false;  // the last column was written
};

// State of the output channel and of line entry.
struct Console {
    bool Transcript = false;
    // The printer gets each line as it finally stood on the screen, as UTF-8
    // text with one line end; off, it gets the bytes written, as they come.
    bool ReadableTranscript = true;
    PaperLine Paper;
    std::int16_t LinesOutput = 0;
    bool UpperCaseEcho = true;
    bool Paging = true;  // off: no RETURN pause after a screenful
    ColourSettings Colours;
};

}  // namespace yarne
