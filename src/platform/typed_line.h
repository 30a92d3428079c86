// The line the player is typing, as the screen shows it.
#pragma once

#include <cstddef>
#include <string_view>

namespace yarne {

class Platform;

// The typed line's text (PC characters) and the cursor's place in it.
struct TypedLineShown {
    std::string_view Text;
    std::size_t Cursor = 0;
};

// How much of the start of `now` is shown already as `was` shows it.
std::size_t SharedStart(TypedLineShown was, TypedLineShown now);

// Brings the screen from showing `was` to showing `now`, the cursor at
// now.Cursor: back to where the two first differ, the rest of `now`, blanks
// over what `was` had beyond it, back to the cursor. Moves back go through
// Platform::MoveCursorBack.
void RedrawTypedLine(Platform& screen, TypedLineShown was, TypedLineShown now);

}  // namespace yarne
