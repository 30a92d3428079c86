/*
 * Brings both kinds of input to one parsed result: source text is read directly, and game files
 * are first dumped as source text, so both end in the same ParseSource. Each failure is told on
 * standard error and returned with Ok still false.
 */
#include "game_input.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "builder/game_data.h"
#include "host/folder_disk.h"

namespace yarne::tools {

bool IsSourcePath(const std::string& input) {
    std::error_code ec;
    // A missing "game.txt" still counts as source and gets the message about an unreadable file; a
    // name without a dot counts only if such a file exists.
    return std::filesystem::is_regular_file(input, ec) ||
           std::filesystem::path(input).filename().string().find('.') != std::string::npos;
}

Loaded LoadSourceOrGame(const std::string& input) {
    Loaded loaded;
    std::string text;
    if (IsSourcePath(input)) {
        std::ifstream in(input, std::ios::binary);
        std::ostringstream read;
        if (in) read << in.rdbuf();
        // An empty file sets the failure bit on `read`, not on `in`, so it passes as empty text.
        if (!in) {
            std::cerr << input << ": cannot read the file\n";
            return loaded;
        }
        text = read.str();
    } else {
        std::filesystem::path p(input);
        std::string directory = p.has_parent_path() ? p.parent_path().string() : ".";
        std::error_code ec;
        if (!std::filesystem::is_directory(directory, ec)) {
            std::cerr << directory << ": No such file or directory\n";
            return loaded;
        }
        FolderDisk disk(directory, directory);
        build::GameData data;
        std::string error = build::ReadGameFiles(disk, p.filename().string(), data);
        if (!error.empty()) {
            std::cerr << error << "\n";
            return loaded;
        }
        text = build::DumpSource(data);
    }
    loaded.Result = build::ParseSource(text, input);
    for (const auto& e : loaded.Result.Errors) std::cerr << e.ToString() << "\n";
    loaded.Ok = loaded.Result.Ok();
    return loaded;
}

}  // namespace yarne::tools
