/*
 * Decides when a terminal is too small and builds the bytes of the notice, remembering the text
 * last given so that the same notice is not drawn twice.
 */
#include "frontend/terminal/size_notice.h"

#include "frontend/terminal/terminal_screen.h"

namespace yarne {

bool TooSmall(TerminalSize size, int minRows) {
    return size.Columns < kScreenColumns || size.Rows < minRows;
}

std::string ShowSizeNotice(SizeNotice& notice, TerminalSize size, int minRows) {
    std::string text = "Window too small (" + std::to_string(size.Columns) + " x " +
                       std::to_string(size.Rows) + "): please make it at least " +
                       std::to_string(kScreenColumns) + " x " + std::to_string(minRows) +
                       ".\r\nTo play in any window, start yarne with --flow;" +
                       "\r\nfor plain text, with --plain." + "\r\nCtrl-C leaves.";
    // The size is part of the text, so going from 70 x 20 to 60 x 20 draws the notice again.
    if (text == notice.Shown) return {};
    notice.Shown = text;
    return std::string(kEnterScreen) + "\x1b[0m\x1b[r\x1b[H\x1b[2J" + text;
}

}  // namespace yarne
