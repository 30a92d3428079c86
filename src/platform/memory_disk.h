// A disk kept in memory: game files and saves in two maps of bytes by name.
// Used by tests and fuzz targets, and by front ends that have no file system.
#pragma once

#include <map>
#include <string>

#include "platform/disk.h"

namespace yarne {

class MemoryDisk : public Disk {
  public:
    // The files by their stored names; lookups ignore case.
    std::map<std::string, std::string> GameFiles;
    std::map<std::string, std::string> Saves;
    std::optional<std::uint64_t> Free = std::nullopt;

    std::optional<std::string> ReadGameFile(std::string_view name) override;
    bool GameFileExists(std::string_view name) override;
    std::vector<std::string> ListSaves() override;
    std::vector<std::string> ListShortNames() override;
    std::optional<std::string> ReadSave(std::string_view name) override;
    bool SaveExists(std::string_view name) override;
    bool WriteSave(std::string_view name, std::string_view bytes) override;
    bool RenameSave(std::string_view from, std::string_view to) override;
    bool RemoveSave(std::string_view name) override;
    std::optional<std::uint64_t> FreeSpace() override { return Free; }
    bool ProgramPresent() override { return true; }

  protected:
    // The name a save is stored under: the exact name first, then ignoring case.
    std::optional<std::string> StoredSaveName(std::string_view name);
};

}  // namespace yarne
