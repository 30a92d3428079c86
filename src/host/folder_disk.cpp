#include "host/folder_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "host/files.h"
#include "world/text.h"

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
// (O_EXCL), so nothing stood there, not even a link. Its name is the
// target's followed by kTemporaryTag and kTemporaryDigits lower-case hex
// digits.
struct FreshFile {
    int Fd = -1;
    std::string Path;
};

constexpr std::string_view kTemporaryTag = ".TMP";
constexpr std::size_t kTemporaryDigits = 8;

// Nothing when no file could be made; errno tells why.
std::optional<FreshFile> CreateFreshFile(const fs::path& target) {
    constexpr int kTries = 100;
    std::random_device entropy;
    for (int i = 0; i < kTries; ++i) {
        char digits[kTemporaryDigits + 1];
        std::snprintf(digits, sizeof digits, "%08x",
                      static_cast<unsigned>(entropy()) & 0xffffffffu);
        std::string path = target.string() + std::string(kTemporaryTag) + digits;
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return FreshFile{fd, std::move(path)};
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// Whether `file` is a name CreateFreshFile gives a temporary of `target`
// (a file name in the same folder), matched ignoring case as names are.
bool IsTemporaryOf(std::string_view file, std::string_view target) {
    if (file.size() != target.size() + kTemporaryTag.size() + kTemporaryDigits) return false;
    if (!SameIgnoringCase(file.substr(0, target.size()), target)) return false;
    file.remove_prefix(target.size());
    if (!file.starts_with(kTemporaryTag)) return false;
    file.remove_prefix(kTemporaryTag.size());
    return file.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// False when a write failed; errno tells why.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put == 0) errno = EIO;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Whether `path` itself (not a link there) names the open file `fd`, an
// ordinary file.
bool NamesOpenFile(const std::string& path, int fd) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           S_ISREG(named.st_mode) && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Removes the temporary of a write that failed, when it is still the file
// that was written.
void RemoveTemporary(const FreshFile& fresh) {
    if (NamesOpenFile(fresh.Path, fresh.Fd)) ::unlink(fresh.Path.c_str());
}

std::string FolderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Makes the folder's entries last (a rename into it), so that a power cut
// cannot undo them: 0, or why it failed. A file system that cannot sync a
// folder keeps its entries as it can.
int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (error == EINVAL || error == ENOTSUP) error = 0;
    return error;
}

// Why a save that was renamed into place does not count as written.
constexpr const char* kSwapped = "another file took the place of the one written";

// --- The autosave's lock ---

enum class LockFound {
    Held,       // this program holds the lock now
    Elsewhere,  // another program holds it, or something not a lock file stands there
    None,       // no lock can be had here (nothing can be written here, or the
                // file system has no locks): nothing to claim
};

struct LockAttempt {
    LockFound Found = LockFound::None;
    int Fd = -1;
};

// Opens the lock file, making it when it is not there: never through a
// link (O_NOFOLLOW), never a pipe's wait. A folder that takes no new file
// may still hold another player's lock file, which is opened to read.
int OpenLockFile(const std::string& path) {
    constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return fd;
    return ::open(path.c_str(), O_RDONLY | kFlags);
}

// Takes the lock without waiting; EWOULDBLOCK when another program has it.
bool TakeLock(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR) return false;
    return true;
}

// One try: opens, checks and locks the lock file, then checks that its
// name still names the file locked (a program letting go removes its lock
// file while it holds it). Nothing when the file locked was gone: try again.
std::optional<LockAttempt> TryLock(const std::string& path) {
    const int fd = OpenLockFile(path);
    if (fd < 0) return LockAttempt{errno == ENOENT ? LockFound::None : LockFound::Elsewhere};
    LockFound found = LockFound::Elsewhere;  // what is no ordinary file is no lock file
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (!TakeLock(fd)) {
            found = errno == EWOULDBLOCK ? LockFound::Elsewhere : LockFound::None;
        } else if (NamesOpenFile(path, fd)) {
            return LockAttempt{LockFound::Held, fd};
        } else {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return LockAttempt{found};
}

LockAttempt LockFile(const std::string& path) {
    constexpr int kTries = 10;
    for (int i = 0; i < kTries; ++i)
        if (std::optional<LockAttempt> attempt = TryLock(path)) return *attempt;
    return LockAttempt{LockFound::Elsewhere};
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
    return AbsoluteFolder(gameFolder_);
}

std::vector<std::string> FolderDisk::ListSaves() {
    return ListFilesWithExtension(saveFolder_, ".$AV");
}

std::vector<std::string> FolderDisk::ListShortNames() {
    return ListShortFileNames(saveFolder_, kShortNameLength);
}

std::string FolderDisk::SavesPlace() {
    return PathForPlayer(saveFolder_);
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
    if (!fresh) return Failed(errno);
    int error = WriteAll(fresh->Fd, bytes) ? 0 : errno;
    if (!error && ::fsync(fresh->Fd) != 0) error = errno;
    if (!error) {
        BeforeRename(fresh->Path);
        if (::rename(fresh->Path.c_str(), target.c_str()) != 0) error = errno;
    }
    if (error) {
        RemoveTemporary(*fresh);
        ::close(fresh->Fd);
        return Failed(error);
    }
    // The descriptor stays open until here, so that the file it names can
    // be told from anything put in its place meanwhile.
    const bool inPlace = NamesOpenFile(target.string(), fresh->Fd);
    if (::close(fresh->Fd) != 0) error = errno;
    if (!inPlace) return Failed(kSwapped);
    if (!error) error = SyncFolder(FolderOf(target));
    return error ? Failed(error) : true;
}

bool FolderDisk::RenameSave(std::string_view from, std::string_view to) {
    auto source = Existing(saveFolder_, from);
    if (!source) return Failed(ENOENT);
    const std::string target = WritePath(saveFolder_, to);
    if (::rename(source->c_str(), target.c_str()) != 0) return Failed(errno);
    const int error = SyncFolder(FolderOf(target));
    return error ? Failed(error) : true;
}

bool FolderDisk::RemoveSave(std::string_view name) {
    auto path = Existing(saveFolder_, name);
    if (!path || ::unlink(path->c_str()) == 0 || errno == ENOENT) return true;
    return Failed(errno);
}

bool FolderDisk::ClaimAutosave(std::string_view name) {
    if (Holds(name)) return true;
    std::string path = InFolder(saveFolder_, std::string(name) + std::string(kLockSuffix));
    const LockAttempt lock = LockFile(path);
    if (lock.Found == LockFound::Held)
        claims_.push_back({std::string(name), std::move(path), lock.Fd});
    return lock.Found != LockFound::Elsewhere;
}

// Only the autosave's own temporaries are this run's to remove: while the
// claim is held no other program writes the autosave, so each of them is
// left by a write that was cut short. A SAVE's temporary may be another
// program's write in progress (any run may save, with or without an
// autosave), and stays.
void FolderDisk::RemoveLeftovers(std::string_view name) {
    if (!Holds(name)) return;
    const int folder =
        ::open(saveFolder_.empty() ? "." : saveFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    DIR* dir = ::fdopendir(folder);
    if (!dir) {
        ::close(folder);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryOf(entry->d_name, name)) stale.emplace_back(entry->d_name);
    // Only ordinary files: a link or a folder of such a name is no temporary
    // of ours, and is left as it is.
    for (const std::string& file : stale) {
        struct stat st {};
        if (::fstatat(folder, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(folder, file.c_str(), 0);
    }
    ::closedir(dir);
}

// Each lock file is removed while its lock is held and only when its name
// still names the file locked; a program that opened it meanwhile finds it
// gone once it has the lock, and makes a new one.
FolderDisk::~FolderDisk() {
    for (const Claim& claim : claims_) {
        if (NamesOpenFile(claim.LockPath, claim.Fd)) ::unlink(claim.LockPath.c_str());
        ::close(claim.Fd);
    }
}

bool FolderDisk::Holds(std::string_view name) const {
    for (const Claim& claim : claims_)
        if (SameIgnoringCase(claim.Name, name)) return true;
    return false;
}

bool FolderDisk::Failed(int error) {
    return Failed(std::string(std::strerror(error)));
}

bool FolderDisk::Failed(std::string words) {
    lastTrouble_ = std::move(words);
    return false;
}

std::optional<std::uint64_t> FolderDisk::FreeSpace() {
    std::error_code ec;
    auto info = fs::space(saveFolder_.empty() ? "." : saveFolder_, ec);
    if (ec) return std::nullopt;
    return static_cast<std::uint64_t>(info.available);
}

}  // namespace yarne
