// How the program ends, whatever ends it, for every front end: the output
// still held back is written, the terminal is given back and what went
// wrong is said on standard error (and to the page).
#pragma once

#include <functional>
#include <memory>

#include "platform/platform.h"

namespace yarne {

// The exit status of a fault inside the program itself.
inline constexpr int kInternalErrorStatus = 70;

// Runs `play` on `platform` and returns the exit status. The platform is
// flushed and then destroyed before the status is returned, and a message
// of ProgramExit goes to standard error as "yarne: ...". An exception that
// is not a ProgramExit, or a call of std::terminate while `play` runs, is
// an internal error: what was written so far is still shown, and the
// program ends with kInternalErrorStatus after "yarne: internal error: ...".
// `flush_printer` is called on every way out, and so is `report`, last,
// with the status and the message (without "yarne: ") that end the run: the
// page is told them.
int RunToTheEnd(std::unique_ptr<Platform>& platform, const std::function<void()>& play,
                const std::function<void()>& flush_printer = {},
                const std::function<void(const ProgramExit&)>& report = {});

}  // namespace yarne
