#pragma once

#include <memory>

#include "host/printer.h"
#include "platform/platform.h"

namespace yarne {

// The terminal platform when standard input and output are both terminals
// that can draw the screen, otherwise the plain-stream platform. `plain`
// asks for the plain stream even on a terminal; `strict` leaves out YARNE's
// additions to the old program (the terminal keeps to the old screen).
// `flow` asks for text that flows in the terminal's scrollback (flow_platform.h)
// in place of the full screen; not with `plain` or `strict`, nor where the
// terminal cannot draw (there the plain stream's text flows the same way).
struct FlowChoice {
    bool Flow = false;
    bool Paging = true;
};
std::unique_ptr<Platform> CreatePlatform(FilePrinter& printer, bool plain = false,
                                         bool strict = false, const FlowChoice& flow = {});

// Whether CreatePlatform gives the terminal platform.
bool DrawsOnTerminal(bool plain);
// Whether standard input and output are both a terminal (a player is there,
// whatever the front end draws).
bool PlaysOnTerminal();

// Whether the terminal named by TERM can draw the screen: not when TERM is
// unset, empty or "dumb".
bool TerminalCanDraw(const char* term);

}  // namespace yarne
