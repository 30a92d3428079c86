// yarne-build: builds the game files of a game from its source, or writes
// a set of game files back as source.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "builder/check.h"
#include "builder/game_data.h"
#include "builder/map.h"
#include "builder/source.h"
#include "builder/token_reference.h"
#include "builder/verb_reference.h"
#include "builder/verb_words.h"
#include "game/load.h"
#include "game_input.h"
#include "host/folder_disk.h"
#include "publish.h"
#include "world/text.h"

namespace {

// Goes to standard output with status 0 when asked for by -h or --help, and through Usage
// otherwise.
constexpr const char* kUsage =
    "usage: yarne-build [-w] [-o DIRECTORY] [-n NAME] SOURCE\n"
    "       yarne-build --dump [-o FILE] [DIRECTORY/]NAME\n"
    "       yarne-build --check SOURCE|[DIRECTORY/]NAME\n"
    "       yarne-build --map [-o FILE] SOURCE|[DIRECTORY/]NAME\n"
    "       yarne-build --digest [DIRECTORY/]NAME\n"
    "       yarne-build --web DIRECTORY SOURCE|[DIRECTORY/]NAME\n"
    "       yarne-build --web-zip FILE.zip SOURCE|[DIRECTORY/]NAME\n"
    "       yarne-build --web-single FILE.html SOURCE|[DIRECTORY/]NAME\n"
    "       yarne-build --tokens\n"
    "       yarne-build --verbs\n"
    "\n"
    "The first form reads the game source and writes NAME.DAT, .TTL, .INS, .DA1\n"
    "to .DA5 and .D$$ into DIRECTORY (default: the current directory). NAME is\n"
    "the source's 'game' line unless -n gives it. Warnings about likely mistakes\n"
    "go to standard error and do not stop the build; -w leaves them out.\n"
    "The second form reads a set of game files and prints them as source.\n"
    "The third only warns: exit status 1 when it did (for game files, the lines\n"
    "are those of --dump).\n"
    "The fourth writes the map of the rooms in Graphviz's DOT language; a FILE\n"
    "ending in .svg, .png or .pdf is drawn by the dot program.\n"
    "The fifth prints the game's digest, the SHA-256 of its files that names\n"
    "the game to YARNE's autosave and to the page's shelf.\n"
    "--web writes a folder, index.html at its root, that plays the one game in\n"
    "a browser from any static web server or inside an iframe; --web-zip writes\n"
    "that folder as a zip archive; --web-single writes one HTML file that plays\n"
    "when opened from disk. A SOURCE is built first. The page is the one that\n"
    "'make web' builds, found where 'make install' puts it beside this program\n"
    "(PREFIX/share/yarne/web), or in the build folder of an uninstalled build.\n"
    "--tokens prints the reference of every condition and action token, --verbs\n"
    "that of every built-in verb.\n";

// The folder a file is written into is made when missing, as the build
// makes its output folder; false (with the reason told) when it cannot be.
bool MakeParentFolder(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and goes into the current directory, so there is nothing to
    // make.
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) std::cerr << parent.string() << ": " << ec.message() << "\n";
    // The error code decides, not the call's own result, which is false when the folder was
    // already there.
    return !ec;
}

// Status 2 sets a wrong command line apart from the 1 of work that failed.
int Usage() {
    std::cerr << kUsage;
    return 2;
}

// Parses, warns, then writes. A parse error returns before anything is written, while warnings
// leave the status at 0. GameToPublish also calls this, with its temporary folder as the
// directory.
int Build(const std::string& sourcePath, const std::string& directory, const std::string& name,
          bool warn) {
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
    if (warn)
        for (const auto& w : yarne::build::CheckGame(result.Game, result.Where, sourcePath))
            std::cerr << w.ToString() << "\n";
    // An empty name keeps the one from the source. The change comes after CheckGame, so the
    // warnings are worked out on the game as its source names it.
    if (!name.empty()) result.Game.BaseName = yarne::UpperCase(name);
    std::string error = yarne::build::WriteGameFiles(result.Game, directory);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}

// Splits the path as Dump does: "games/cave" is the game CAVE in the folder games, and a bare name
// is looked for in the current directory.
int Digest(const std::string& game) {
    std::filesystem::path p(game);
    std::string directory = p.has_parent_path() ? p.parent_path().string() : ".";
    yarne::FolderDisk disk(directory, directory);
    const yarne::Word name(yarne::UpperCase(p.filename().string()));
    // Tested first so that a mistyped name gives a message and status 1 instead of a digest.
    if (!disk.GameFileExists(yarne::GameFileName(name, ".DAT").view())) {
        std::cerr << game << ".DAT: No such file or directory\n";
        return 1;
    }
    std::cout << yarne::GameDigest(disk, name) << "\n";
    return 0;
}

int Dump(const std::string& game, const std::string& outPath) {
    std::filesystem::path p(game);
    std::string directory = p.has_parent_path() ? p.parent_path().string() : ".";
    std::error_code ec;
    // Checked before the FolderDisk is set up, so a wrong folder is reported by its own name.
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
    // The output is touched only after the game was read, so a failed read leaves an older dump
    // file as it was.
    if (!MakeParentFolder(outPath)) return 1;
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << source;
    // Closing flushes what is still buffered, so an error such as a full disk may show only now;
    // the stream must be tested after this.
    out.close();
    if (!out) {
        std::cerr << outPath << ": cannot write the file\n";
        return 1;
    }
    return 0;
}

// The word listing goes to standard output and the warnings to standard error, so they can be
// redirected apart. Status 1 means either that the input did not load or that there were warnings.
int Check(const std::string& input) {
    yarne::tools::Loaded loaded = yarne::tools::LoadSourceOrGame(input);
    if (!loaded.Ok) return 1;
    std::cout << yarne::build::VerbWordListing(loaded.Result.Game);
    const auto warnings = yarne::build::CheckGame(loaded.Result.Game, loaded.Result.Where, input);
    for (const auto& w : warnings) std::cerr << w.ToString() << "\n";
    return warnings.empty() ? 0 : 1;
}

// Binary mode matters here, as archives pass through as well as text. The stream is closed before
// the test for the same reason as in Dump, and the reason for a failure is already told when false
// comes back.
bool WriteFile(const std::string& path, const std::string& text) {
    if (!MakeParentFolder(path)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::cerr << path << ": cannot write the file\n";
    return static_cast<bool>(out);
}

// Runs `dot -TFORMAT -o OUT DOTFILE`; false (with the reason told) when
// it cannot be run or fails.
bool RunDot(const std::string& format, const std::string& out, const std::string& dotFile) {
    // These strings own the characters that argv points to, so the list must be complete before
    // the pointers are taken and must outlive the spawn.
    std::vector<std::string> args = {"dot", "-T" + format, "-o", out, dotFile};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The program is looked up on PATH and started without a shell, so blanks in file names need
    // no quoting. Some systems report a missing program only as a failed child, which the wait
    // below catches.
    if (posix_spawnp(&pid, "dot", nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "yarne-build: cannot run dot (Graphviz) to draw " << out
                  << "; write the map as .dot instead\n";
        return false;
    }
    int status = 0;
    // A child ended by a signal counts as failed too, since WIFEXITED is false for it.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "yarne-build: dot could not draw " << out << "\n";
        return false;
    }
    return true;
}

// Without a file the graph goes to standard output. A name ending in .svg, .png or .pdf is drawn
// by dot, and with another ending the file gets the DOT text itself.
int Map(const std::string& input, const std::string& outPath) {
    yarne::tools::Loaded loaded = yarne::tools::LoadSourceOrGame(input);
    if (!loaded.Ok) return 1;
    const std::string dot = yarne::build::MapDot(loaded.Result.Game);
    if (outPath.empty()) {
        std::cout << dot;
        return 0;
    }
    const std::string extension = std::filesystem::path(outPath).extension().string();
    if (extension != ".svg" && extension != ".png" && extension != ".pdf")
        return WriteFile(outPath, dot) ? 0 : 1;
    // WriteFile makes the folder for its own output, but here dot does the writing, so the folder
    // has to be made first.
    if (!MakeParentFolder(outPath)) return 1;
    // The graph goes to dot through a temporary file of its own.
    std::string dotFile = (std::filesystem::temp_directory_path() / "yarne-map-XXXXXX").string();
    // mkstemp replaces the six X's inside the string and creates the file, so from here dotFile
    // holds the real name.
    const int fd = mkstemp(dotFile.data());
    if (fd < 0) {
        std::cerr << "yarne-build: cannot make a temporary file for dot\n";
        return 1;
    }
    // Only the name is needed further on; WriteFile opens the file again by its path.
    close(fd);
    // dot runs only if the graph was written. substr(1) takes the point off, so ".svg" becomes the
    // format "svg". The temporary file is removed whichever step failed.
    const bool drawn = WriteFile(dotFile, dot) && RunDot(extension.substr(1), outPath, dotFile);
    std::filesystem::remove(dotFile);
    return drawn ? 0 : 1;
}

// The game to publish: game files, or a source built into a temporary
// folder first.
std::optional<yarne::tools::PublishedGame> GameToPublish(const std::string& input, bool warn) {
    // Game files are read where they lie; the rest of the function is for a source.
    if (!yarne::tools::IsSourcePath(input)) return yarne::tools::ReadPublishedGame(input);
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path() / "yarne-publish-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::cerr << "yarne-build: cannot make a temporary folder for the game\n";
        return std::nullopt;
    }
    // Stays empty when the build fails or leaves no .DAT file, and the caller takes that as
    // failure.
    std::optional<yarne::tools::PublishedGame> game;
    // The empty name leaves the choice to the source's 'game' line, so the file name is not known
    // here and the folder has to be searched.
    if (Build(input, folder, "", warn) == 0) {
        // The one game just built there.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            // For CAVE.DAT the parent and stem give the folder followed by CAVE, the same form of
            // name a user would type for game files.
            const std::filesystem::path p = entry.path();
            if (p.extension() == ".DAT")
                game = yarne::tools::ReadPublishedGame((p.parent_path() / p.stem()).string());
        }
    }
    // Reached after a failed build as well, so the folder does not stay behind. The game must have
    // been read before this.
    std::filesystem::remove_all(folder, ec);
    return game;
}

// One form for each of --web, --web-zip and --web-single.
enum class Web { Folder, Zip, Single };

// Stops at the first file that cannot be written; those already written stay.
bool WriteFolder(const std::string& folder, const std::vector<yarne::tools::PageFile>& files) {
    for (const auto& f : files)
        if (!WriteFile((std::filesystem::path(folder) / f.Path).string(), f.Bytes)) return false;
    return true;
}

// The page is looked for first, so that a missing one is reported before a source is built. An
// empty page or file list counts as failure and nothing is written then. `warn` has an effect only
// when the input is a source.
int Publish(Web how, const std::string& input, const std::string& out, bool warn) {
    const auto site = yarne::tools::FindSite();
    if (!site) return 1;
    const auto game = GameToPublish(input, warn);
    if (!game) return 1;
    if (how == Web::Single) {
        const std::string html = yarne::tools::PublishedSingleFile(*site, *game);
        return !html.empty() && WriteFile(out, html) ? 0 : 1;
    }
    const auto files = yarne::tools::PublishedFolder(*site, *game);
    if (files.empty()) return 1;
    if (how == Web::Zip) return WriteFile(out, yarne::tools::ZipArchive(files)) ? 0 : 1;
    return WriteFolder(out, files) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Build is both the default and the sign that no mode was named yet, which is how a second
    // mode option is noticed.
    enum class Mode { Build, Dump, Check, Map, Digest, Web } mode = Mode::Build;
    Web web = Web::Folder;
    std::string out, name, input;
    bool warn = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dump" || a == "--check" || a == "--map" || a == "--digest") {
            if (mode != Mode::Build) return Usage();
            mode = a == "--dump"    ? Mode::Dump
                   : a == "--check" ? Mode::Check
                   : a == "--map"   ? Mode::Map
                                    : Mode::Digest;
        } else if ((a == "--web" || a == "--web-zip" || a == "--web-single") &&
                   i + 1 < args.size()) {
            // A web option's own value fills `out`, so an -o before it is refused here and one
            // after it is refused in the next branch.
            if (mode != Mode::Build || !out.empty()) return Usage();
            mode = Mode::Web;
            web = a == "--web" ? Web::Folder : a == "--web-zip" ? Web::Zip : Web::Single;
            out = args[++i];
        } else if ((a == "-o" || a == "-n") && i + 1 < args.size()) {
            if (mode == Mode::Web) return Usage();
            (a == "-o" ? out : name) = args[++i];
        } else if (a == "--tokens" && args.size() == 1) {
            std::cout << yarne::build::TokenReference();
            return 0;
        } else if (a == "--verbs" && args.size() == 1) {
            std::cout << yarne::build::VerbReference();
            return 0;
        } else if (a == "-w") {
            warn = false;
        } else if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            // Also reached by an option that lacks its value, such as a final -o, and by --tokens
            // or --verbs given with other arguments, because their branches above did not apply.
            return Usage();
        } else if (input.empty()) {
            input = a;
        } else {
            return Usage();
        }
    }
    // These checks wait until the loop is done because options may come in either order: "-n CAVE
    // --dump X" is refused here, although the mode was not yet known when -n was read.
    if (input.empty() || (mode != Mode::Build && !name.empty())) return Usage();
    // Check and Digest write no file, so -o has no meaning for them; -w is taken only where a
    // source may be built, in Build and Web.
    if (((mode == Mode::Check || mode == Mode::Digest) && !out.empty()) ||
        (mode != Mode::Build && mode != Mode::Web && !warn))
        return Usage();
    switch (mode) {
        case Mode::Dump:
            return Dump(input, out);
        case Mode::Check:
            return Check(input);
        case Mode::Map:
            return Map(input, out);
        case Mode::Digest:
            return Digest(input);
        case Mode::Web:
            return Publish(web, input, out, warn);
        case Mode::Build:
            break;
    }
    // Without -o the game files go into the current directory.
    return Build(input, out.empty() ? "." : out, name, warn);
}
