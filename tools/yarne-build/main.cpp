// yarne-build: builds the game files of a game from its source, or writes
// a set of game files back as source.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "builder/game_data.h"
#include "builder/source.h"
#include "builder/token_reference.h"
#include "host/folder_disk.h"
#include "world/text.h"

namespace {

constexpr const char* kUsage =
    "usage: yarne-build [-o DIRECTORY] [-n NAME] SOURCE\n"
    "       yarne-build --dump [-o FILE] [DIRECTORY/]NAME\n"
    "       yarne-build --tokens\n"
    "\n"
    "The first form reads the game source and writes NAME.DAT, .TTL, .INS, .DA1\n"
    "to .DA5 and .D$$ into DIRECTORY (default: the current directory). NAME is\n"
    "the source's 'game' line unless -n gives it.\n"
    "The second form reads a set of game files and prints them as source.\n"
    "The third prints the reference of every condition and action token.\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

int Build(const std::string& sourcePath, const std::string& directory, const std::string& name) {
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        std::cerr << sourcePath << ": cannot read the file\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    yarne::build::BuildResult result = yarne::build::ParseSource(text.str(), sourcePath);
    for (const auto& e : result.Errors) std::cerr << e.ToString() << "\n";
    if (!result.Ok()) return 1;
    if (!name.empty()) result.Game.BaseName = yarne::UpperCase(name);
    std::string error = yarne::build::WriteGameFiles(result.Game, directory);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}

int Dump(const std::string& game, const std::string& outPath) {
    std::filesystem::path p(game);
    std::string directory = p.has_parent_path() ? p.parent_path().string() : ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) {
        std::cerr << directory << ": No such file or directory\n";
        return 1;
    }
    yarne::FolderDisk disk(directory, directory);
    yarne::build::GameData data;
    std::string error = yarne::build::ReadGameFiles(disk, p.filename().string(), data);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    std::string source = yarne::build::DumpSource(data);
    if (outPath.empty()) {
        std::cout << source;
        return 0;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << source;
    out.close();
    if (!out) {
        std::cerr << outPath << ": cannot write the file\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool dump = false;
    std::string out, name, input;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dump") {
            dump = true;
        } else if ((a == "-o" || a == "-n") && i + 1 < args.size()) {
            (a == "-o" ? out : name) = args[++i];
        } else if (a == "--tokens" && args.size() == 1) {
            std::cout << yarne::build::TokenReference();
            return 0;
        } else if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else if (input.empty()) {
            input = a;
        } else {
            return Usage();
        }
    }
    if (input.empty() || (dump && !name.empty())) return Usage();
    return dump ? Dump(input, out) : Build(input, out.empty() ? "." : out, name);
}
