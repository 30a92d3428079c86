/*
 * Turns the built web page into one that plays a single game. FindSite and ReadPublishedGame load
 * the two inputs whole into memory; PublishedFolder and PublishedSingleFile then edit a copy of
 * index.html by looking for exact pieces of its text, and ZipArchive packs a list of files such as
 * PublishedFolder returns. Where a piece that must be replaced is not found, a message goes to
 * standard error and the result is empty, so a change to the page's markup has to be matched here.
 * Both page builders take index.html from the front of Site::Files, an order that FindSite sets
 * up.
 */
#include "publish.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>

#include "deflate.h"
#include "game/load.h"
#include "host/folder_disk.h"
#include "markup.h"
#include "platform/sha256.h"
#include "world/text.h"

namespace yarne::tools {
namespace fs = std::filesystem;
namespace {

// No file of the site or the game is read past this size.
constexpr std::uintmax_t kSiteFileLimit = 64u << 20;
// The message in ReadPublishedGame gives this limit as 16 MB, so the two have to change together.
constexpr std::uintmax_t kGameFileLimit = 16u << 20;
// The game's files, in the order the page lists them.
constexpr std::array<const char*, 9> kGameExtensions = {".DAT", ".TTL", ".INS", ".DA1", ".DA2",
                                                        ".DA3", ".DA4", ".DA5", ".D$$"};
// Not named after the game: it is looked for by this whole name, after the names made of the base
// name and an extension.
constexpr const char* kOrderForm = "ORDERFRM.QEX";
// What a folder must hold to be the site.
constexpr std::array<const char*, 4> kSiteNeeds = {"index.html", "yarne.js", "yarne.wasm",
                                                   "main.js"};
// Ends in '/' because paths are made by plain joining: "game/" and "CAVE.DAT" give
// "game/CAVE.DAT".
constexpr const char* kGameFolder = "game/";
// What the site alone has: a published game's page is neither installed
// as the site nor kept by the site's service worker.
constexpr std::array<const char*, 2> kSiteOnly = {"sw.js", "manifest.webmanifest"};
// DropLines compares these with the start of a line and drops the whole line, so the page must
// keep such a link unindented and on a line of its own.
constexpr std::array<const char*, 2> kSiteOnlyLinks = {"<link rel=\"manifest\"",
                                                       "<link rel=\"apple-touch-icon\""};

// The size is asked for before the file is opened, so a file that is missing or too large is
// refused without reading it.
std::optional<std::string> ReadWhole(const fs::path& path, std::uintmax_t limit) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: copying an empty file sets the fail bit on `text`, yet
    // an empty file is a good result here and gives an empty string.
    if (!in) return std::nullopt;
    return text.str();
}

// Takes three bytes as one 24-bit group and writes it as four 6-bit digits, the highest first. A
// short last group is filled with zero bits: "A" is the group 0x410000, whose first two digits are
// both 16, so the result is "QQ==".
std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = (group << 8) | (j < n ? static_cast<std::uint8_t>(bytes[i + j]) : 0u);
        // n bytes need n + 1 digits, hence j <= n; the rest of the four places are '='.
        for (std::size_t j = 0; j < 4; ++j)
            out.push_back(j <= n ? kAlphabet[(group >> (18 - 6 * j)) & 63u] : '=');
    }
    return out;
}

// 'sha256-...' as a Content-Security-Policy names an inline script or style.
std::string PolicyHash(std::string_view text) {
    // The browser hashes what stands between the tags, so `text` must be exactly that, line ends
    // included.
    Sha256 sha;
    sha.Add(text);
    const auto digest = sha.Finish();
    return "'sha256-" +
           Base64(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size())) +
           "'";
}

// A JSON string that can stand inside a <script> element: no '<', '>' or
// '&' as themselves.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<std::uint8_t>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15u]);
        } else {
            out.push_back(c);
        }
    }
    return out + "\"";
}

// A Latin-1 line as UTF-8, its blanks at the ends dropped and runs of
// blanks made one, at most 60 characters (as the page's shelf shows it).
std::string TitleText(std::string_view line) {
    // A blank is only noted when met and written before the next character that is kept, which is
    // how blanks at the end vanish. `count` counts characters, not bytes, since a Latin-1 letter
    // can take two bytes here.
    std::string words;
    std::size_t count = 0;
    bool blank = false;
    for (char c : line) {
        const auto u = static_cast<std::uint8_t>(c);
        if (u == ' ' || u == '\t') {
            blank = !words.empty();
            continue;
        }
        if (u < 0x20) continue;
        if (count >= 60) break;
        // A blank is written only if a character still fits after it, so that the result cannot
        // end in one.
        if (blank && count + 1 < 60) {
            words.push_back(' ');
            ++count;
        }
        blank = false;
        if (u < 0x80) {
            words.push_back(c);
        } else {
            // Latin-1 codes equal the Unicode code points, so two bytes are enough: 0xE9 gives
            // 0xC3 0xA9.
            words.push_back(static_cast<char>(0xC0 | (u >> 6)));
            words.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
        ++count;
    }
    return words;
}

// The title file's first line that has text and is not a COLORS command.
std::string TitleLine(const std::string& ttl) {
    std::istringstream lines(ttl);
    for (std::string line; std::getline(lines, line);) {
        const std::string title = TitleText(line);
        if (title.empty()) continue;
        const std::string upper = UpperCase(title);
        // TitleText has already made tabs and runs of blanks into one blank, so testing for ' ' is
        // enough. "COLORS 7 1" is passed over, while "COLORSTONE" counts as a title.
        if (upper.rfind("COLORS", 0) == 0 && (upper.size() == 6 || upper[6] == ' ')) continue;
        return title;
    }
    return "";
}

// Replaces the one place `from` stands in `text`; false when it is not
// there.
bool ReplaceOnce(std::string& text, std::string_view from, std::string_view to) {
    // Changes the first match only; a caller that means a certain place must pass enough text
    // around it to tell it from others.
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

// Drops the lines that start with `prefix`; where the first was, `insert`
// goes (nothing is inserted when there was none).
std::string DropLines(const std::string& text, std::string_view prefix, std::string_view insert) {
    std::string out;
    bool inserted = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // `end` is one past the line end, or the end of the text for a last line without one, so
        // the loop moves on even over an empty line.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line(text.data() + at, end - at);
        if (line.substr(0, prefix.size()) == prefix) {
            if (!inserted) out += insert;
            inserted = true;
        } else {
            out += line;
        }
        at = end;
    }
    return out;
}

// A path in a URL: '$' and the like escaped.
std::string UrlPath(std::string_view path) {
    std::string out;
    for (char c : path) {
        // std::isalnum is undefined for negative values other than EOF, so the char is made
        // unsigned first. For '$' (0x24) the result is "%24": "game/CAVE.D$$" becomes
        // "game/CAVE.D%24%24".
        const auto u = static_cast<std::uint8_t>(c);
        if (std::isalnum(u) || c == '/' || c == '.' || c == '-' || c == '_') {
            out.push_back(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15u]);
        }
    }
    return out;
}

// The pointer looks into `files`, so it holds only while that vector is neither changed nor
// destroyed. Paths are compared exactly, case included.
const PageFile* FindFile(const std::vector<PageFile>& files, std::string_view path) {
    const auto it =
        std::find_if(files.begin(), files.end(), [&](const PageFile& f) { return f.Path == path; });
    return it == files.end() ? nullptr : &*it;
}

// Returns false in all cases, so that a bool function can report and fail in one return statement;
// Refused does the same for functions that return a string.
bool Unknown(const Site& site, std::string_view what) {
    std::cerr << "yarne-build: the page in " << site.Folder.string()
              << " is not one this yarne-build knows (" << what
              << "): build it again with make web\n";
    return false;
}

std::string Refused(const Site& site, std::string_view what) {
    Unknown(site, what);
    return "";
}

// The text between `open` and the next "</script>" after it.
std::optional<std::string> ScriptAfter(const std::string& html, std::string_view open) {
    // Gives the text without its tags, as a copy that later edits of the page leave alone. `open`
    // must be the whole opening tag, or the rest of the tag would count as script.
    const std::size_t start = html.find(open);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t body = start + open.size();
    const std::size_t end = html.find("</script>", body);
    if (end == std::string::npos) return std::nullopt;
    return html.substr(body, end - body);
}

// The page's first changes, for the folder and the single file alike: it
// says it is published and how, takes the game's title, and names the
// game in place of the demo.
bool MarkPublished(const Site& site, std::string& html, std::string_view how,
                   const std::string& title, const std::string& manifest) {
    // The edits are made in place one after the other, so on a failure `html` is left half changed
    // and the caller must throw it away.
    if (!ReplaceOnce(html, "<html lang=\"en\">",
                     "<html lang=\"en\" data-published=\"" + std::string(how) + "\">"))
        return Unknown(site, "no <html lang=\"en\">");
    if (!ReplaceOnce(html, "<title>YARNE</title>", "<title>" + MarkupEscaped(title) + "</title>"))
        return Unknown(site, "no <title>");
    // The old element's full text is needed for the replacement, so its content is read first and
    // put between the same tags again to find it.
    const std::string open = "<script id=\"demo-game\" type=\"application/json\">";
    const auto demo = ScriptAfter(html, open);
    if (!demo) return Unknown(site, "no demo game");
    if (!ReplaceOnce(
            html, open + *demo + "</script>",
            "<script id=\"published-game\" type=\"application/json\">" + manifest + "</script>"))
        return Unknown(site, "no demo game");
    for (const char* link : kSiteOnlyLinks) html = DropLines(html, link, "");
    return true;
}

// Lists the files in the order of game.Files. PublishedSingleFile joins their bytes in that same
// order, so a reader can pair names with sizes.
std::string FileNames(const PublishedGame& game) {
    std::string names;
    for (const auto& f : game.Files) names += (names.empty() ? "" : ", ") + JsonString(f.Path);
    return names;
}

// `more` goes in unescaped before the closing brace, so it must be empty or valid JSON members
// starting with a comma, such as ", \"dir\": \"game/\"".
std::string Manifest(const PublishedGame& game, const std::string& more) {
    return "{\"base\": " + JsonString(game.Base) + ", \"title\": " + JsonString(game.Title) +
           ", \"digest\": " + JsonString(game.Digest) + ", \"files\": [" + FileNames(game) + "]" +
           more + "}";
}

// --- Joining the page's modules into one classic script. The modules
// import each other by name only (`import { a, b } from './x.js';`, on
// lines of their own), with no cycle, and declare no name twice: each one
// goes after those it imports, its imports dropped and its exports made
// plain declarations, all inside one function ---
struct Joiner {
    const Site& site;
    // Modules whose text is already in `script`; one that several others import is therefore added
    // once.
    std::vector<std::string> done;
    // The chain of modules being read now, from main.js down to the current one. Meeting a name in
    // it again means a cycle, for which no order would put each module after its imports.
    std::vector<std::string> visiting;
    std::string script;
    bool ok = true;

    bool Fail(const std::string& why) {
        ok = false;
        return Unknown(site, why);
    }

    // The module named by an import line, and where its line ends; empty
    // when the line is no import.
    static std::string ImportedModule(const std::string& text, std::size_t at, std::size_t& end) {
        // The search for the closing part is not held to one line, so a list of names spread over
        // several lines is taken as one import. `end` is set only when a name is returned.
        if (text.compare(at, 8, "import {") != 0) return "";
        const std::size_t from = text.find("} from './", at);
        if (from == std::string::npos) return "";
        // 10 is the length of "} from './", so the name comes without "./", as site.Files has it.
        const std::size_t name = from + 10;
        const std::size_t close = text.find("';", name);
        if (close == std::string::npos) return "";
        end = text.find('\n', close);
        end = end == std::string::npos ? text.size() : end + 1;
        return text.substr(name, close - name);
    }

    static bool StartsWithAny(std::string_view line, std::initializer_list<std::string_view> list) {
        return std::any_of(list.begin(), list.end(),
                           [&](std::string_view p) { return line.substr(0, p.size()) == p; });
    }

    // Goes depth first: an import is visited where it is met, and a module's own text joins
    // `script` after its last line is read. If main.js imports a.js and a.js imports b.js, the
    // script holds b.js, a.js, main.js.
    void Visit(const std::string& name) {
        if (!ok || std::find(done.begin(), done.end(), name) != done.end()) return;
        if (std::find(visiting.begin(), visiting.end(), name) != visiting.end()) {
            Fail("its modules import each other in a cycle through " + name);
            return;
        }
        const PageFile* file = FindFile(site.Files, name);
        if (!file) {
            Fail("no module " + name);
            return;
        }
        visiting.push_back(name);
        // Local to this call, as nested visits add to `script` while this module is still being
        // read.
        std::string body;
        const std::string& text = file->Bytes;
        std::size_t at = 0;
        // Testing `ok` here stops the reading in the outer modules too once a nested visit has
        // failed.
        while (ok && at < text.size()) {
            std::size_t end = 0;
            const std::string imported = ImportedModule(text, at, end);
            if (!imported.empty()) {
                Visit(imported);
                at = end;
                continue;
            }
            end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            std::string_view line(text.data() + at, end - at);
            // The 7 characters dropped are "export ", which leaves a plain declaration such as
            // "const x = 1;". Other import and export forms are refused, as they would be syntax
            // errors in a classic script. Only the start of a line is looked at.
            if (StartsWithAny(line, {"export const ", "export let ", "export function ",
                                     "export async function ", "export class "}))
                line.remove_prefix(7);
            else if (StartsWithAny(line, {"import ", "import{", "export "}))
                Fail(name + " imports or exports in a form the join does not know");
            body += line;
            at = end;
        }
        visiting.pop_back();
        done.push_back(name);
        script += "// " + name + "\n" + body;
    }
};

// Modules are strict by themselves and classic scripts are not, hence 'use strict'. The function
// around the text keeps the modules' names out of the global scope, as modules do.
std::optional<std::string> JoinedModules(const Site& site) {
    Joiner joiner{site, {}, {}, {}};
    joiner.Visit("main.js");
    if (!joiner.ok) return std::nullopt;
    return "'use strict';\n(() => {\n" + joiner.script + "})();\n";
}

// Writes the lowest byte first, as zip fields need: 20 in two bytes is 14 00 in hex. `bytes` is at
// most 4, the width of the value.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::vector<fs::path> SiteFolders() {
    std::error_code ec;
    // The link names the running program's file whatever the current folder is, so the site is
    // found relative to the program. If the link cannot be read, the list is empty and FindSite
    // reports that there is no page.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path here = self.parent_path();
    return {(here / YARNE_SITE_FROM_PROGRAM).lexically_normal(),
            (here / YARNE_SITE_IN_BUILD).lexically_normal()};
}

std::optional<Site> FindSite() {
    const std::vector<fs::path> folders = SiteFolders();
    for (const fs::path& folder : folders) {
        std::error_code ec;
        // A folder that lacks one of the needed files is passed over for the next one, whereas a
        // file that cannot be read in the chosen folder ends the search.
        if (!std::all_of(kSiteNeeds.begin(), kSiteNeeds.end(),
                         [&](const char* n) { return fs::is_regular_file(folder / n, ec); }))
            continue;
        Site site{folder, {}};
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order; sorting makes the same site give the same
        // output from run to run. The stable partition then brings index.html to the front, where
        // the page builders expect it, and keeps the others sorted.
        std::sort(names.begin(), names.end());
        std::stable_partition(names.begin(), names.end(),
                              [](const std::string& n) { return n == "index.html"; });
        for (const std::string& name : names) {
            auto bytes = ReadWhole(folder / name, kSiteFileLimit);
            if (!bytes) {
                std::cerr << (folder / name).string() << ": cannot read the file\n";
                return std::nullopt;
            }
            site.Files.push_back({name, std::move(*bytes)});
        }
        return site;
    }
    std::cerr << "yarne-build: no web page to publish the game with. Build it with 'make web'\n"
                 "(it needs emscripten); 'make install' then installs it in\n"
                 "PREFIX/share/yarne/web beside the demo game. Looked in:\n";
    for (const fs::path& folder : folders) std::cerr << "  " << folder.string() << "\n";
    return std::nullopt;
}

std::optional<PublishedGame> ReadPublishedGame(const std::string& input) {
    const fs::path p(input);
    const fs::path directory = p.has_parent_path() ? p.parent_path() : fs::path(".");
    PublishedGame game;
    // The extension list is joined to this name, so the argument is a base name without one:
    // "games/cave" gives CAVE and looks for CAVE.DAT in games.
    game.Base = UpperCase(p.filename().string());
    std::error_code ec;
    std::vector<fs::path> present;
    for (const auto& entry : fs::directory_iterator(directory, ec))
        if (entry.is_regular_file(ec)) present.push_back(entry.path());
    std::vector<std::string> wanted;
    for (const char* extension : kGameExtensions) wanted.push_back(game.Base + extension);
    wanted.push_back(kOrderForm);
    for (const std::string& name : wanted) {
        // File names are matched without regard to case, so cave.dat on disk is found for
        // CAVE.DAT; the page gets it under the capital name.
        const auto it = std::find_if(present.begin(), present.end(), [&](const fs::path& f) {
            return UpperCase(f.filename().string()) == name;
        });
        if (it == present.end()) continue;
        auto bytes = ReadWhole(*it, kGameFileLimit);
        if (!bytes) {
            std::cerr << it->string() << ": cannot read the file (or larger than 16 MB)\n";
            return std::nullopt;
        }
        game.Files.push_back({name, std::move(*bytes)});
    }
    // ".DAT" heads kGameExtensions, so if that file was found it is the first one here. The other
    // files may be missing.
    if (game.Files.empty() || game.Files.front().Path != game.Base + ".DAT") {
        std::cerr << input << ".DAT: No such file or directory\n";
        return std::nullopt;
    }
    FolderDisk disk(directory.string(), directory.string());
    game.Digest = GameDigest(disk, Word(game.Base));
    const PageFile* ttl = FindFile(game.Files, game.Base + ".TTL");
    game.Title = ttl ? TitleLine(ttl->Bytes) : "";
    // A missing title file, or one with nothing but blank lines and COLORS commands, leaves the
    // base name as the title.
    if (game.Title.empty()) game.Title = game.Base;
    return game;
}

std::vector<PageFile> PublishedFolder(const Site& site, const PublishedGame& game) {
    std::string html = site.Files.front().Bytes;
    const std::string manifest =
        Manifest(game, ", \"dir\": " + JsonString(std::string(kGameFolder)));
    if (!MarkPublished(site, html, "folder", game.Title, manifest)) return {};
    std::string preloads;
    for (const auto& f : game.Files)
        preloads += "<link rel=\"preload\" href=\"" + UrlPath(kGameFolder + f.Path) +
                    "\" as=\"fetch\" crossorigin>\n";
    // The preloads of the shelf's games give way to those of this game. A page that had none gets
    // none, and that is no failure.
    html = DropLines(html, "<link rel=\"preload\" href=\"games/", preloads);
    std::vector<PageFile> files = {{"index.html", html}};
    // Starts at 1 because index.html, at 0, is already in the list in its changed form.
    for (std::size_t i = 1; i < site.Files.size(); ++i) {
        const std::string& name = site.Files[i].Path;
        if (std::find(kSiteOnly.begin(), kSiteOnly.end(), name) == kSiteOnly.end())
            files.push_back(site.Files[i]);
    }
    for (const auto& f : game.Files) files.push_back({kGameFolder + f.Path, f.Bytes});
    return files;
}

std::string PublishedSingleFile(const Site& site, const PublishedGame& game) {
    // FindSite accepts only a folder with yarne.wasm and yarne.js, so these two are found;
    // style.css is not among the files it asks for and is tested below.
    const PageFile* program = FindFile(site.Files, "yarne.wasm");
    const PageFile* runtime = FindFile(site.Files, "yarne.js");
    const PageFile* style = FindFile(site.Files, "style.css");
    const auto script = JoinedModules(site);
    if (!script) return "";
    if (!style) return Refused(site, "no style.css");
    std::string html = site.Files.front().Bytes;
    // The program and the game's files in one deflated block, the program
    // first: the manifest gives their sizes.
    std::string data = program->Bytes;
    // The program's size comes first, so there is one size more than there are file names. With
    // sizes 1000, 300 and 20, the second game file starts at byte 1300 of the inflated data.
    std::string sizes = std::to_string(program->Bytes.size());
    for (const auto& f : game.Files) {
        data += f.Bytes;
        sizes += ", " + std::to_string(f.Bytes.size());
    }
    if (!MarkPublished(site, html, "single", game.Title,
                       Manifest(game, ", \"sizes\": [" + sizes + "]")))
        return "";
    // Must come before the runtime and the joined script go in, as they add plain <script> tags of
    // their own. The tags with an id do not match.
    const auto boot = ScriptAfter(html, "<script>");
    if (!boot) return Refused(site, "no first script");
    // "</script" would end an inline script early, and "<!--" changes how the HTML parser reads
    // what follows in one. The text cannot be escaped instead without changing the code.
    for (const std::string* text : {&runtime->Bytes, &*script, &style->Bytes})
        if (text->find("</script") != std::string::npos || text->find("<!--") != std::string::npos)
            return Refused(site, "a script that cannot stand inline");
    const std::string policyOpen = "<meta http-equiv=\"Content-Security-Policy\" content=\"";
    const std::size_t policy = html.find(policyOpen);
    const std::size_t policyEnd =
        policy == std::string::npos ? policy : html.find('"', policy + policyOpen.size());
    if (policyEnd == std::string::npos) return Refused(site, "no policy");
    // Nothing is fetched: only the page's own scripts and style run.
    const std::string rules = "default-src 'none'; script-src 'wasm-unsafe-eval' " +
                              PolicyHash(*boot) + " " + PolicyHash(runtime->Bytes) + " " +
                              PolicyHash(*script) + "; style-src " + PolicyHash(style->Bytes) +
                              "; object-src 'none'; base-uri 'none'; img-src data:; "
                              "form-action 'none'";
    // The policy stands in a double-quoted attribute, so the rules may hold single quotes but no
    // double ones. The hashes are of the very strings put between the tags below; a change to
    // either side alone would make the browser refuse them.
    html.replace(policy + policyOpen.size(), policyEnd - policy - policyOpen.size(), rules);
    html = DropLines(html, "<link rel=\"preload\" href=\"games/", "");
    html = DropLines(html, "<link rel=\"modulepreload\"", "");
    // `||` runs the edits in order and stops at the first that fails. `defer` has no effect on an
    // inline script, so the runtime moves to where the module was: after the data element, which
    // must exist by then, and before the joined script.
    if (!ReplaceOnce(html, "<link rel=\"stylesheet\" href=\"style.css\">",
                     "<style>" + style->Bytes + "</style>") ||
        !ReplaceOnce(html, "<script src=\"yarne.js\" defer></script>\n", "") ||
        !ReplaceOnce(html, "<script type=\"module\" src=\"main.js\"></script>",
                     "<script id=\"published-data\" type=\"application/octet-stream\">" +
                         Base64(Deflate(data)) + "</script>\n<script>" + runtime->Bytes +
                         "</script>\n<script>" + *script + "</script>"))
        return Refused(site, "its scripts are not where they were");
    return html;
}

// Builds the archive and its central directory side by side in one pass, then puts the directory
// and the end record after the last file. A fixed date makes the same files give the same bytes.
std::string ZipArchive(const std::vector<PageFile>& files) {
    std::string archive, directory;
    constexpr std::uint32_t kDate = (0 << 9) | (1 << 5) | 1;  // 1 January 1980
    for (const auto& f : files) {
        const std::string packed = Deflate(f.Bytes);
        // Packed bytes are used only when they are fewer than the original ones, so an empty file
        // is stored as it is. The checksum is of the original bytes either way.
        const bool deflated = packed.size() < f.Bytes.size();
        const std::string& stored = deflated ? packed : f.Bytes;
        const std::uint32_t crc = Crc32(f.Bytes);
        // Taken before this file's header is added, as the directory must point at the header. The
        // fixed part is 30 bytes, so a first file with a 10-character path and 100 stored bytes
        // puts the second at 140.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        // What the local header and the central directory's entry share.
        std::string common;
        PutLittle(common, 20, 2);  // version 2.0 needed to extract
        PutLittle(common, 0, 2);   // no flags
        PutLittle(common, deflated ? 8 : 0, 2);
        PutLittle(common, 0, 2);  // time
        PutLittle(common, kDate, 2);
        PutLittle(common, crc, 4);
        PutLittle(common, static_cast<std::uint32_t>(stored.size()), 4);
        PutLittle(common, static_cast<std::uint32_t>(f.Bytes.size()), 4);
        PutLittle(common, static_cast<std::uint32_t>(f.Path.size()), 2);
        PutLittle(common, 0, 2);  // no extra field
        PutLittle(archive, 0x04034b50u, 4);
        archive += common + f.Path + stored;
        PutLittle(directory, 0x02014b50u, 4);
        PutLittle(directory, (3u << 8) | 20u, 2);  // made on Unix, version 2.0
        directory += common;
        PutLittle(directory, 0, 2);               // no comment
        PutLittle(directory, 0, 2);               // disk 0
        PutLittle(directory, 0, 2);               // internal attributes
        // The Unix mode takes the upper 16 bits of this field, which readers look at because the
        // entry says it was made on Unix.
        PutLittle(directory, 0100644u << 16, 4);  // a file, rw-r--r--
        PutLittle(directory, offset, 4);
        directory += f.Path;
    }
    // The end record needs the place where the directory begins, so this is read before the
    // directory is added.
    const auto start = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    PutLittle(archive, 0x06054b50u, 4);
    PutLittle(archive, 0, 4);  // this disk, and the directory's
    // The count goes in twice: the entries on this disk and the entries in all, which agree for an
    // archive in one piece.
    PutLittle(archive, static_cast<std::uint32_t>(files.size()), 2);
    PutLittle(archive, static_cast<std::uint32_t>(files.size()), 2);
    PutLittle(archive, static_cast<std::uint32_t>(directory.size()), 4);
    PutLittle(archive, start, 4);
    PutLittle(archive, 0, 2);  // no comment
    return archive;
}

}  // namespace yarne::tools
