// Publishing a game on the web: the page that `make web` builds, made to
// play one game, as a folder, a zip archive of that folder, or one
// self-contained HTML file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace yarne::tools {

// One file of a published game's page: its path inside the folder (with
// '/' between folders) and its bytes.
struct PageFile {
    std::string Path;
    std::string Bytes;
};

// A built game as the page gets it: its base name, title line, digest and
// files (named BASE.EXT in capitals, and ORDERFRM.QEX).
struct PublishedGame {
    std::string Base;
    std::string Title;
    std::string Digest;
    std::vector<PageFile> Files;
};

// The site's files, read from its folder (index.html first); the games of
// its shelf (the games/ folder) are left out.
struct Site {
    std::filesystem::path Folder;
    std::vector<PageFile> Files;
};

// Where the site is looked for, in order: beside the installed programs
// (PREFIX/share/yarne/web), then in the build tree of an uninstalled build.
std::vector<std::filesystem::path> SiteFolders();
// The first of SiteFolders that holds a whole site; none: the reason is
// on standard error.
std::optional<Site> FindSite();

// The game's files from [DIRECTORY/]NAME; none: the reason is on standard
// error.
std::optional<PublishedGame> ReadPublishedGame(const std::string& game);

// The folder's files: index.html, the page's scripts, styles and program,
// the game in game/. Empty when the site's page is not one this
// yarne-build knows how to change (the reason is on standard error).
std::vector<PageFile> PublishedFolder(const Site& site, const PublishedGame& game);
// The same folder as one zip archive.
std::string ZipArchive(const std::vector<PageFile>& files);
// One HTML file holding the page, its script, the program and the game.
// Empty on failure, as for PublishedFolder.
std::string PublishedSingleFile(const Site& site, const PublishedGame& game);

}  // namespace yarne::tools
