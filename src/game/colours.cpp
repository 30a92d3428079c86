/*
 * Changes the console's colours from a typed command and then clears the screen. The command
 * either picks a whole preset or lists colour words, which are looked up one by one and written
 * straight into the console's settings.
 */
#include "game/colours.h"

#include <array>

#include "console/console.h"
#include "parser/parser.h"
#include "state/game.h"

namespace yarne {
namespace {

// A word's position is its colour number, BLACK 0 to WHITE 15, so the order must stay.
constexpr std::array<const char*, 16> kColourWords{
    "BLACK",    "BLUE",         "GREEN",    "CYAN",      "RED",        "MAGENTA",
    "BROWN",    "LIGHTGRAY",    "DARKGRAY", "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN",
    "LIGHTRED", "LIGHTMAGENTA", "YELLOW",   "WHITE",
};

}  // namespace

std::int16_t ColourNumber(std::string_view word) {
    Word w(word);
    for (std::size_t i = 0; i < kColourWords.size(); ++i)
        if (w == kColourWords[i]) return static_cast<std::int16_t>(i);
    return -1;
}

void SetColours(Game& g, std::string_view command) {
    Line line(command);
    auto has = [&](std::string_view s) { return line.view().find(s) != std::string_view::npos; };
    ColourSettings& c = g.Console.Colours;
    // Found anywhere in the line, and MONO wins when both words are there.
    if (has("DEFAULT") || has("MONO")) {
        c = (g.Console.Platform.IsMonochrome() || has("MONO")) ? kMonochromeColours
                                                               : kDefaultColours;
    } else {
        // Text, input, background, status text, status background.
        std::array<std::int16_t*, 5> settings{&c.TextColour, &c.InputColour, &c.BackgroundColour,
                                              &c.StatusTextColour, &c.StatusBackgroundColour};
        Line rest = RestAfterFirstWord(line.view());
        for (std::size_t i = 0; i < settings.size(); ++i) {
            Word word = FirstWord(rest.view());
            std::int16_t colour = ColourNumber(word.view());
            // The first missing or unknown word ends the list; settings already changed stay so,
            // later ones keep their value.
            if (word.empty() || colour < 0) break;
            // Backgrounds have 8 colours: YELLOW, 14, becomes 6, BROWN.
            bool background =
                (settings[i] == &c.BackgroundColour || settings[i] == &c.StatusBackgroundColour);
            *settings[i] = static_cast<std::int16_t>(colour % (background ? 8 : 16));
            rest = RestAfterFirstWord(rest.view());
        }
    }
    ClearScreen(g);
}

}  // namespace yarne
