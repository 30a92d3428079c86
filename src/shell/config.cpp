/*
 * Turns the player's options file into the words a command line would hold, so that
 * ReadProgramOptions reads both. The path comes from two environment values, the file is read up
 * to a fixed limit, and its text is sorted line by line into options and warnings. The accepted
 * options then go ahead of the command line's arguments. ReadsConfigFile needs the command line
 * already read by itself, so that reading comes first.
 */
#include "shell/config.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/control_bytes.h"

namespace yarne {
namespace {

// A file larger than this is not an options file.
constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024;

// The player's choices, which the file may hold.
constexpr std::array<std::string_view, 6> kTaken = {"--flow",     "--plain",       "--no-paging",
                                                    "--autosave", "--no-autosave", "--printer-raw"};

// Options for one run, given on the command line only.
constexpr std::array<std::string_view, 7> kNotTaken = {
    "--strict", "--seed", "--printer", "--no-config", "--help", "--version", "--"};

// The carriage return counts as a blank, so a file with CRLF line ends gives "--plain" and not
// "--plain\r", which no table holds.
std::string_view Trimmed(std::string_view s) {
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& table, std::string_view word) {
    return std::find(table.begin(), table.end(), word) != table.end();
}

// The option's name without a value given as "--name=VALUE".
std::string_view OptionName(std::string_view option) {
    return option.substr(0, option.find('='));
}

// Why the line is not taken; empty when it is.
std::string WhatIsWrong(std::string_view option) {
    // The whole trimmed line must match: "--plain=1" and "--plain --flow" both end as unknown
    // options.
    if (Holds(kTaken, option)) return {};
    const std::string shown = ControlBytesEscaped(option);
    // Both ways of giving a value are cut back to the name: "--seed=5" at the equals sign, "--seed
    // 5" at the space.
    if (Holds(kNotTaken, OptionName(option)) ||
        Holds(kNotTaken, option.substr(0, option.find(' '))))
        return "'" + shown + "' is for the command line only";
    if (!option.starts_with("--")) return "'" + shown + "' is not an option";
    return "unknown option '" + shown + "'";
}

std::string Place(const std::string& path, std::size_t line) {
    return ControlBytesEscaped(path) + ":" + std::to_string(line) + ": ";
}

}  // namespace

std::string ConfigFilePath(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && *xdgConfigHome == '/')
        return std::string(xdgConfigHome) + "/yarne/options";
    if (home && *home) return std::string(home) + "/.config/yarne/options";
    return {};
}

ConfigOptions ReadConfigText(const std::string& text, const std::string& path) {
    ConfigOptions config;
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a line end stops at the text's size; the text "a\n" leaves `at` at
        // 2, its size, so no empty second line is counted.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = Trimmed(std::string_view(text).substr(at, end - at));
        at = end + 1;
        // Counted before the skip below, so blank lines and comments keep the number in a warning
        // right.
        ++number;
        if (line.empty() || line.starts_with('#')) continue;
        if (const std::string wrong = WhatIsWrong(line); !wrong.empty())
            config.Warnings.push_back(Place(path, number) + wrong + ", line ignored");
        else
            config.Options.emplace_back(line);
    }
    return config;
}

ConfigOptions ReadConfigFile(const std::string& path) {
    if (path.empty()) return {};
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    const std::string shown = ControlBytesEscaped(path);
    if (status.type() != std::filesystem::file_type::regular)
        return {{}, {shown + ": not a file, not read"}};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return {{}, {shown + ": cannot be read"}};
    if (size > kMaxConfigBytes) return {{}, {shown + ": larger than 64 KiB, not read"}};
    // Read no more than the limit, whatever the file grew to meanwhile.
    std::ifstream file(path, std::ios::binary);
    std::string text(kMaxConfigBytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets failbit and eofbit together, which is the normal case:
    // 20 bytes read give a gcount of 20. Failbit without eofbit, as when the file did not open, is
    // a failure.
    if (file.bad() || (file.fail() && !file.eof())) return {{}, {shown + ": cannot be read"}};
    text.resize(static_cast<std::size_t>(file.gcount()));
    return ReadConfigText(text, path);
}

bool ReadsConfigFile(const ProgramOptions& commandLine, bool playerAtTerminal) {
    return playerAtTerminal && !commandLine.NoConfig && !commandLine.Strict && !commandLine.Help &&
           !commandLine.Version && commandLine.Error.empty();
}

ProgramOptions WithConfigOptions(const ConfigOptions& config,
                                 const std::vector<std::string>& args) {
    // ReadConfigText lets no "--" through; here it would end the options early and turn the
    // command line's own into game parameters.
    std::vector<std::string> all = config.Options;
    all.insert(all.end(), args.begin(), args.end());
    return ReadProgramOptions(all);
}

}  // namespace yarne
