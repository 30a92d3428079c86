#include "host/folder_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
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

// A saved game is far smaller than this (a few thousand short lines).
constexpr std::size_t kMaxSaveBytes = std::size_t{1} << 20;

// What was found under a name: the bytes of an ordinary file, or why not.
struct FileBytes {
    std::optional<std::string> Bytes;
    GameFileTrouble Trouble = GameFileTrouble::Missing;
};

// Opens without waiting (a pipe would block an ordinary open for ever) and
// tells what stands there before anything is read.
int OpenToRead(const std::string& path, GameFileTrouble& trouble) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        trouble = errno == EISDIR ? GameFileTrouble::Folder : GameFileTrouble::Missing;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        trouble = GameFileTrouble::Missing;
    else if (S_ISDIR(st.st_mode))
        trouble = GameFileTrouble::Folder;
    else if (!S_ISREG(st.st_mode))
        trouble = GameFileTrouble::NotAFile;
    else
        return fd;
    ::close(fd);
    return -1;
}

// Reads at most `limit` bytes: a longer file is refused, however it grows.
FileBytes ReadBounded(int fd, std::size_t limit) {
    FileBytes result;
    std::string bytes;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.Trouble = GameFileTrouble::Unreadable;
            return result;
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            result.Trouble = GameFileTrouble::TooLarge;
            return result;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    result.Bytes = std::move(bytes);
    return result;
}

FileBytes ReadOrdinaryFile(const std::optional<std::string>& path, std::size_t limit) {
    FileBytes result;
    if (!path) return result;
    const int fd = OpenToRead(*path, result.Trouble);
    if (fd < 0) return result;
    result = ReadBounded(fd, limit);
    ::close(fd);
    return result;
}

// A file made for this write alone, beside `target`: its name is new
// (O_EXCL), so nothing stood there, not even a link.
struct FreshFile {
    int Fd = -1;
    std::string Path;
};

std::optional<FreshFile> CreateFreshFile(const fs::path& target) {
    constexpr int kTries = 100;
    std::random_device entropy;
    for (int i = 0; i < kTries; ++i) {
        char tag[16];
        std::snprintf(tag, sizeof tag, ".TMP%08x", static_cast<unsigned>(entropy()));
        std::string path = target.string() + tag;
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return FreshFile{fd, std::move(path)};
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool IsRegular(const std::optional<std::string>& path) {
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

bool IsOrdinaryFile(const std::optional<std::string>& path) {
    if (!path) return false;
    GameFileTrouble trouble{};
    const int fd = OpenToRead(*path, trouble);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

std::optional<std::string> FolderDisk::ReadGameFile(std::string_view name) {
    return ReadOrdinaryFile(Existing(gameFolder_, name), kMaxGameFileBytes).Bytes;
}

bool FolderDisk::GameFileExists(std::string_view name) {
    return IsOrdinaryFile(Existing(gameFolder_, name));
}

GameFileTrouble FolderDisk::WhyNoGameFile(std::string_view name) {
    return ReadOrdinaryFile(Existing(gameFolder_, name), kMaxGameFileBytes).Trouble;
}

std::string FolderDisk::GameFilesPlace() {
    std::error_code ec;
    std::string folder =
        fs::absolute(gameFolder_.empty() ? "." : gameFolder_, ec).lexically_normal().string();
    if (ec) return gameFolder_;
    if (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    return folder;
}

std::vector<std::string> FolderDisk::ListSaves() {
    return ListFilesWithExtension(saveFolder_, ".$AV");
}

std::optional<std::string> FolderDisk::ReadSave(std::string_view name) {
    return ReadOrdinaryFile(Existing(saveFolder_, name), kMaxSaveBytes).Bytes;
}

bool FolderDisk::SaveExists(std::string_view name) {
    return IsRegular(Existing(saveFolder_, name));
}

bool FolderDisk::WriteSave(std::string_view name, std::string_view bytes) {
    return ReplaceSave(name, bytes);
}

bool FolderDisk::ReplaceSave(std::string_view name, std::string_view bytes) {
    const fs::path target = WritePath(saveFolder_, name);
    std::optional<FreshFile> fresh = CreateFreshFile(target);
    if (!fresh) return false;
    bool ok = WriteAll(fresh->Fd, bytes);
    ok = ::fsync(fresh->Fd) == 0 && ok;
    ok = ::close(fresh->Fd) == 0 && ok;
    if (ok) ok = ::rename(fresh->Path.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(fresh->Path.c_str());
    return ok;
}

bool FolderDisk::RenameSave(std::string_view from, std::string_view to) {
    auto source = Existing(saveFolder_, from);
    if (!source) return false;
    std::error_code ec;
    fs::rename(*source, WritePath(saveFolder_, to), ec);
    return !ec;
}

bool FolderDisk::RemoveSave(std::string_view name) {
    if (auto path = Existing(saveFolder_, name)) {
        std::error_code ec;
        fs::remove(*path, ec);
        return !ec;
    }
    return true;
}

std::optional<std::uint64_t> FolderDisk::FreeSpace() {
    std::error_code ec;
    auto info = fs::space(saveFolder_.empty() ? "." : saveFolder_, ec);
    if (ec) return std::nullopt;
    return static_cast<std::uint64_t>(info.available);
}

}  // namespace yarne
