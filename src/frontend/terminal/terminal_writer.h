// Writing the screen's bytes to the terminal, and what a failed write means:
// once a write has failed nothing more is written, and the program ends,
// quietly when the terminal has hung up, else with the reason.
#pragma once

#include <string_view>

namespace yarne {

struct ScreenWriter {
    int Fd = -1;
    int Error = 0;  // errno of the failed write; nothing is written after it
    bool ErrorReported = false;
};

// Writes all of `bytes`, waiting while the terminal takes no more. False,
// with the bytes only partly written, as soon as `interrupted` says so: the
// caller then writes what is to be shown instead. True once they are all
// written, or a write has failed.
bool WriteAll(ScreenWriter& writer, std::string_view bytes, bool (*interrupted)());
// All of `bytes`, however long the terminal takes (or until a write fails).
inline void WriteAll(ScreenWriter& writer, std::string_view bytes) {
    WriteAll(writer, bytes, [] { return false; });
}

// Ends the program after a failed write (ProgramExit), once.
void ReportWriteError(ScreenWriter& writer);

}  // namespace yarne
