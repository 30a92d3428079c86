// The disk as folders of the file system: the game's files are read from
// the game's folder, saves are kept in the save folder (both the current
// directory unless told otherwise). Only ordinary files are read: a folder,
// a pipe or a device under a file's name counts as no file, and a file far
// larger than any game's is refused unread. A save is written to a fresh
// file of its own in the save folder and then renamed over its name, so no
// link or file already standing there is written through.
#pragma once

#include <string>

#include "platform/disk.h"

namespace yarne {

class FolderDisk : public Disk {
  public:
    explicit FolderDisk(std::string gameFolder = ".", std::string saveFolder = ".")
        : gameFolder_(std::move(gameFolder)), saveFolder_(std::move(saveFolder)) {}

    std::optional<std::string> ReadGameFile(std::string_view name) override;
    bool GameFileExists(std::string_view name) override;
    GameFileTrouble WhyNoGameFile(std::string_view name) override;
    std::string GameFilesPlace() override;
    std::vector<std::string> ListSaves() override;
    std::optional<std::string> ReadSave(std::string_view name) override;
    bool SaveExists(std::string_view name) override;
    bool WriteSave(std::string_view name, std::string_view bytes) override;
    bool RenameSave(std::string_view from, std::string_view to) override;
    bool ReplaceSave(std::string_view name, std::string_view bytes) override;
    bool RemoveSave(std::string_view name) override;
    std::optional<std::uint64_t> FreeSpace() override;
    bool ProgramPresent() override { return true; }

  private:
    std::string gameFolder_;
    std::string saveFolder_;
};

}  // namespace yarne
