#include "shell/ending.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "platform/control_bytes.h"

namespace yarne {
namespace {

// What a call of std::terminate must still reach. It is set only while
// RunToTheEnd runs: a terminate handler can be given nothing else.
struct Running {
    std::unique_ptr<Platform>* Screen = nullptr;
    const std::function<void()>* FlushPrinter = nullptr;
    const std::function<void(const ProgramExit&)>* Report = nullptr;
};
Running running;

// A message's lines, each with its control bytes shown as escapes: nothing
// in it (a name from the command line) can move the terminal's cursor.
std::string Shown(const std::string& message) {
    std::string shown;
    std::size_t at = 0;
    for (std::size_t end; (end = message.find('\n', at)) != std::string::npos; at = end + 1)
        shown += ControlBytesEscaped(std::string_view(message).substr(at, end - at)) + "\n";
    return shown + ControlBytesEscaped(std::string_view(message).substr(at));
}

void Say(const std::string& message) {
    if (message.empty()) return;
    std::fputs(("yarne: " + Shown(message) + "\n").c_str(), stderr);
    std::fflush(stderr);
}

// The end said on standard error, then to whoever else is to be told.
void Tell(const ProgramExit& exit, const std::function<void(const ProgramExit&)>& report) {
    Say(exit.Message);
    if (report) report(exit);
}

// Writes out what is held back and gives the terminal back. A flush that
// fails reports why; the first reason for ending is kept. (This routine, the
// next and RunToTheEnd catch: the page's build names them as its only
// routines that do, so they stay routines of their own.)
[[gnu::noinline]] void Close(std::unique_ptr<Platform>& platform,
                             const std::function<void()>& flush_printer, ProgramExit& exit) {
    if (flush_printer) flush_printer();
    try {
        if (platform) platform->Flush();
    } catch (const ProgramExit& e) {
        // A game that ended well but whose last words were lost did not end
        // well; a note it left (a game not found) is still said first.
        if (exit.Status == 0) {
            exit.Status = e.Status;
            exit.Message =
                exit.Message.empty() ? e.Message : exit.Message + "\nyarne: " + e.Message;
        }
    } catch (...) {
    }
    platform.reset();
}

[[gnu::noinline]] std::string WhatWentWrong(const std::exception_ptr& fault) {
    if (!fault) return "the program was stopped (std::terminate)";
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "an unknown exception";
}

ProgramExit InternalError(const std::exception_ptr& fault) {
    return {kInternalErrorStatus, "internal error: " + WhatWentWrong(fault)};
}

[[noreturn]] void EndOnTerminate() {
    ProgramExit exit = InternalError(std::current_exception());
    if (running.Screen) {
        Close(*running.Screen, *running.FlushPrinter, exit);
        Tell(exit, *running.Report);
    } else {
        Say(exit.Message);
    }
    std::_Exit(exit.Status);
}

}  // namespace

[[gnu::noinline]] int RunToTheEnd(std::unique_ptr<Platform>& platform,
                                  const std::function<void()>& play,
                                  const std::function<void()>& flush_printer,
                                  const std::function<void(const ProgramExit&)>& report) {
    ProgramExit exit;
    running = {&platform, &flush_printer, &report};
    const std::terminate_handler before = std::set_terminate(EndOnTerminate);
    try {
        play();
    } catch (const ProgramExit& e) {
        exit = e;
    } catch (...) {
        exit = InternalError(std::current_exception());
    }
    Close(platform, flush_printer, exit);
    std::set_terminate(before);
    running = {};
    Tell(exit, report);
    return exit.Status;
}

}  // namespace yarne
