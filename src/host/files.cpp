/*
 * Resolves names to existing paths whatever their letter case, lists folders and words paths for
 * display. FindFile walks a path one component at a time through FindEntry, while the two listings
 * share OrdinaryFileNames and differ only in the filter they pass. PathForPlayer shortens what
 * AbsoluteFolder returns. A folder that cannot be opened gives no match or an empty list.
 */
#include "host/files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "world/text.h"

namespace yarne {
namespace fs = std::filesystem;

namespace {

// Finds the entry of `dir` called `part`, exact name first.
std::optional<fs::path> FindEntry(const fs::path& dir, const std::string& part) {
    std::error_code ec;
    fs::path exact = dir / part;
    if (fs::exists(exact, ec)) return exact;
    // An empty `dir` is scanned as "." but stays empty in the result, so a relative name comes
    // back relative. Of several matches, the first in directory order wins.
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return std::nullopt;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (SameIgnoringCase(name, part)) return dir / name;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindFile(std::string_view name) {
    if (name.empty()) return std::nullopt;
    fs::path wanted{std::string(name)};
    std::error_code ec;
    if (fs::exists(wanted, ec)) return wanted.string();
    // Each found component keeps its spelling on disk: "SAVES/a.txt" can come back as
    // "saves/A.TXT".
    fs::path current = wanted.is_absolute() ? wanted.root_path() : fs::path();
    for (const auto& part : wanted.relative_path()) {
        std::string p = part.string();
        if (p == "." || p == "..") {
            current /= p;
            continue;
        }
        auto found = FindEntry(current, p);
        if (!found) return std::nullopt;
        current = *found;
    }
    return current.string();
}

// --- Listing ---

namespace {

// The names of the ordinary files in `folder` that `keep` takes.
template <typename Keep>
std::vector<std::string> OrdinaryFileNames(const std::string& folder, Keep keep) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
    if (ec) return names;
    for (const auto& entry : it) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        if (keep(std::string_view(name))) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

std::vector<std::string> ListFilesWithExtension(const std::string& folder,
                                                std::string_view extension) {
    return OrdinaryFileNames(folder, [extension](std::string_view name) {
        // The strict comparison leaves out a file named just ".$AV" and keeps the subtraction
        // below from wrapping around.
        return name.size() > extension.size() &&
               SameIgnoringCase(name.substr(name.size() - extension.size()), extension);
    });
}

std::vector<std::string> ListShortFileNames(const std::string& folder, std::size_t longest) {
    return OrdinaryFileNames(folder, [longest](std::string_view name) {
        return !name.empty() && name.size() <= longest;
    });
}

std::string AbsoluteFolder(const std::string& path) {
    std::error_code ec;
    std::string full = fs::absolute(path.empty() ? "." : path, ec).lexically_normal().string();
    if (ec) return path;
    // Normalizing keeps a trailing slash, as "/a/b/../" becomes "/a/"; the size test spares the
    // root "/".
    if (full.size() > 1 && full.ends_with('/')) full.pop_back();
    return full;
}

std::string PathForPlayer(const std::string& path) {
    const std::string full = AbsoluteFolder(path);
    const char* home = std::getenv("HOME");
    std::string root = home ? fs::path(home).lexically_normal().string() : std::string();
    if (root.size() > 1 && root.ends_with('/')) root.pop_back();
    if (root.empty() || root == "/") return full;
    if (full == root) return "~";
    // The added "/" stops a home of "/home/al" from matching "/home/alice"; "/home/al/x" becomes
    // "~/x".
    if (full.starts_with(root + "/")) return "~" + full.substr(root.size());
    return full;
}

}  // namespace yarne
