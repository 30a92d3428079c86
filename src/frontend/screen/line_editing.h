// The standard line read of a front end that draws its own screen: each
// character typed is shown as it comes, Backspace takes the last one back off
// the screen, Enter ends the line (and the cursor goes to the next line).
// Control characters and editing keys are ignored, and the line keeps at most
// kMaxReadLine characters.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"

namespace yarne {

inline constexpr std::size_t kMaxReadLine = 127;

// `nextCharacter` gives the next key typed as its character code, or -1 for
// a function or cursor-pad key.
template <typename NextCharacter>
std::string EditLine(Platform& screen, NextCharacter nextCharacter) {
    std::string line;
    while (true) {
        const int key = nextCharacter();
        if (key == kKeyEnter) break;
        if (key == kKeyBackspace) {
            if (!line.empty()) {
                line.pop_back();
                screen.Write("\b \b");
            }
            continue;
        }
        if (key < 32 || line.size() >= kMaxReadLine) continue;  // Esc among them
        line.push_back(static_cast<char>(key));
        screen.Write(line.substr(line.size() - 1));
    }
    screen.Write("\r\n");
    return line;
}

}  // namespace yarne
