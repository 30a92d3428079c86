#include "host/folder_disk.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/files.h"

namespace yarne {
namespace fs = std::filesystem;
namespace {

std::string InFolder(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder == ".") return std::string(name);
    return (fs::path(folder) / std::string(name)).string();
}

// The existing file of that name in `folder`, matched ignoring case.
std::optional<std::string> Existing(const std::string& folder, std::string_view name) {
    if (name.empty()) return std::nullopt;
    return FindFile(InFolder(folder, name));
}

// The path to write `name` to: an existing file of that name under another
// case is kept, otherwise the name as given.
std::string WritePath(const std::string& folder, std::string_view name) {
    return Existing(folder, name).value_or(InFolder(folder, name));
}

std::optional<std::string> ReadRegularFile(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::FILE* f = std::fopen(path->c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return bytes;
}

bool IsRegular(const std::optional<std::string>& path) {
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

}  // namespace

std::optional<std::string> FolderDisk::ReadGameFile(std::string_view name) {
    return ReadRegularFile(Existing(gameFolder_, name));
}

bool FolderDisk::GameFileExists(std::string_view name) {
    return CanOpenForReading(InFolder(gameFolder_, name));
}

std::vector<std::string> FolderDisk::ListSaves() {
    return ListFilesWithExtension(saveFolder_, ".$AV");
}

std::optional<std::string> FolderDisk::ReadSave(std::string_view name) {
    return ReadRegularFile(Existing(saveFolder_, name));
}

bool FolderDisk::SaveExists(std::string_view name) {
    return IsRegular(Existing(saveFolder_, name));
}

bool FolderDisk::WriteSave(std::string_view name, std::string_view bytes) {
    const std::string path = WritePath(saveFolder_, name);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool FolderDisk::RenameSave(std::string_view from, std::string_view to) {
    auto source = Existing(saveFolder_, from);
    if (!source) return false;
    std::error_code ec;
    fs::rename(*source, WritePath(saveFolder_, to), ec);
    return !ec;
}

void FolderDisk::RemoveSave(std::string_view name) {
    if (auto path = Existing(saveFolder_, name)) {
        std::error_code ec;
        fs::remove(*path, ec);
    }
}

std::optional<std::uint64_t> FolderDisk::FreeSpace() {
    std::error_code ec;
    auto info = fs::space(saveFolder_.empty() ? "." : saveFolder_, ec);
    if (ec) return std::nullopt;
    return static_cast<std::uint64_t>(info.available);
}

}  // namespace yarne
