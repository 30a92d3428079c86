// The disk as folders of the file system: the game's files are read from
// the game's folder, saves are kept in the save folder (both the current
// directory unless told otherwise). Only ordinary files are read: a folder,
// a pipe or a device under a file's name counts as no file, and a file far
// larger than any game's is refused unread. A save is written to a fresh
// file of its own in the save folder and then renamed over its name, so no
// link or file already standing there is written through; it counts as
// written only when the name then holds that very file, made lasting with
// the folder's entry for it.
//
// The autosave's owner is the program holding an advisory lock on a lock
// file of its own beside the autosave (the autosave itself is replaced at
// every step, so a lock on it would not last). The system lets the lock go
// when the program ends, however it ends.
#pragma once

#include <string>
#include <vector>

#include "platform/disk.h"

namespace yarne {

// Appended to the autosave's name to name its lock file: the name never
// ends in ".$AV", so it is never listed, and no typed save name forms it.
inline constexpr std::string_view kLockSuffix = ".LOCK";

class FolderDisk : public Disk {
  public:
    explicit FolderDisk(std::string gameFolder = ".", std::string saveFolder = ".")
        : gameFolder_(std::move(gameFolder)), saveFolder_(std::move(saveFolder)) {}
    // Lets go of the autosave's claims, removing their lock files.
    ~FolderDisk() override;
    FolderDisk(const FolderDisk&) = delete;
    FolderDisk& operator=(const FolderDisk&) = delete;

    std::optional<std::string> ReadGameFile(std::string_view name) override;
    bool GameFileExists(std::string_view name) override;
    GameFileTrouble WhyNoGameFile(std::string_view name) override;
    std::string GameFilesPlace() override;
    std::vector<std::string> ListSaves() override;
    std::vector<std::string> ListShortNames() override;
    std::string SavesPlace() override;
    std::optional<std::string> ReadSave(std::string_view name) override;
    bool SaveExists(std::string_view name) override;
    bool WriteSave(std::string_view name, std::string_view bytes) override;
    bool RenameSave(std::string_view from, std::string_view to) override;
    bool ReplaceSave(std::string_view name, std::string_view bytes) override;
    bool RemoveSave(std::string_view name) override;
    std::optional<std::uint64_t> FreeSpace() override;
    std::string LastTrouble() override { return lastTrouble_; }
    bool ClaimAutosave(std::string_view name) override;
    void RemoveLeftovers(std::string_view name) override;
    bool ProgramPresent() override { return true; }

  protected:
    // Called with a save's temporary written and still open, just before it
    // is renamed into place: what else may happen to the folder meanwhile.
    virtual void BeforeRename(const std::string& /*temporary*/) {}

  private:
    // A lock held on the lock file of the autosave `Name`.
    struct Claim {
        std::string Name;
        std::string LockPath;
        int Fd = -1;
    };

    bool Holds(std::string_view name) const;
    // Keeps the system's words for `error`; returns false.
    bool Failed(int error);
    bool Failed(std::string words);

    std::string gameFolder_;
    std::string saveFolder_;
    std::string lastTrouble_;
    std::vector<Claim> claims_;
};

}  // namespace yarne
