#include "shell/demo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/control_bytes.h"

// The data folder as seen from the programs' folder once installed:
// "../share" for the usual layout, or an absolute folder.
#ifndef YARNE_DATA_FROM_BIN
#define YARNE_DATA_FROM_BIN "../share"
#endif

namespace yarne {
namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

// A word the shell takes as it stands, or the word in single quotes.
std::string ForTheShell(const std::string& word) {
    const bool plain = std::all_of(word.begin(), word.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 ||
               std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
    });
    if (plain) return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string DemoGamePath() {
    const fs::path folder = ProgramFolder();
    if (folder.empty()) return {};
    const fs::path places[] = {folder / YARNE_DATA_FROM_BIN / "yarne" / "lantern",
                               folder / "games" / "lantern"};
    for (const fs::path& place : places) {
        std::error_code error;
        if (fs::is_regular_file(place / "LANTERN.DAT", error))
            return (place.lexically_normal() / "LANTERN").string();
    }
    return {};
}

std::string NoGameNamedHint(const std::string& demoPath) {
    if (demoPath.empty()) return "no game named";
    return "no game named; to play the demo: yarne " + ControlBytesEscaped(ForTheShell(demoPath));
}

}  // namespace yarne
