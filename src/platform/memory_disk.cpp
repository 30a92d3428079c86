/*
 * Keeps game files and saves in two maps and answers each request through one shared name lookup.
 * Reads hand out copies, so a caller's text does not change when the disk does. ReplaceSave is
 * inherited, so it runs through WriteSave under a temporary name and then RenameSave here.
 */
#include "platform/memory_disk.h"

#include "world/text.h"

namespace yarne {
namespace {

using Files = std::map<std::string, std::string>;

// The stored entry of `name`: the exact name first, then ignoring case.
Files::iterator Find(Files& files, std::string_view name) {
    // The exact match goes first because the map can hold names that differ only in case; without
    // it the scan would return whichever sorts first.
    auto exact = files.find(std::string(name));
    if (exact != files.end()) return exact;
    for (auto it = files.begin(); it != files.end(); ++it)
        if (SameIgnoringCase(it->first, name)) return it;
    return files.end();
}

std::optional<std::string> Bytes(Files& files, std::string_view name) {
    auto it = Find(files, name);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool HasSaveExtension(std::string_view name) {
    constexpr std::string_view kExtension = ".$AV";
    // Strictly longer, so a bare ".$AV" with nothing before it is not listed.
    return name.size() > kExtension.size() &&
           SameIgnoringCase(name.substr(name.size() - kExtension.size()), kExtension);
}

}  // namespace

std::optional<std::string> MemoryDisk::ReadGameFile(std::string_view name) {
    return Bytes(GameFiles, name);
}

bool MemoryDisk::GameFileExists(std::string_view name) {
    return Find(GameFiles, name) != GameFiles.end();
}

std::vector<std::string> MemoryDisk::ListSaves() {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Saves)
        if (HasSaveExtension(name)) names.push_back(name);
    return names;
}

std::vector<std::string> MemoryDisk::ListShortNames() {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Saves)
        if (!name.empty() && name.size() <= kShortNameLength) names.push_back(name);
    return names;
}

std::optional<std::string> MemoryDisk::ReadSave(std::string_view name) {
    return Bytes(Saves, name);
}

bool MemoryDisk::SaveExists(std::string_view name) {
    return Find(Saves, name) != Saves.end();
}

bool MemoryDisk::WriteSave(std::string_view name, std::string_view bytes) {
    auto it = Find(Saves, name);
    // Writing over a save keeps its stored spelling: writing "game.$av" onto "GAME.$AV" changes
    // only the bytes.
    if (it == Saves.end())
        Saves.emplace(std::string(name), std::string(bytes));
    else
        it->second = std::string(bytes);
    return true;
}

bool MemoryDisk::RenameSave(std::string_view from, std::string_view to) {
    auto source = Find(Saves, from);
    if (source == Saves.end()) return false;
    // The bytes are taken out and the source erased before the target is looked up, so a rename
    // that only changes case does not find its own source as the target.
    std::string bytes = std::move(source->second);
    Saves.erase(source);
    auto target = Find(Saves, to);
    // emplace leaves an existing key as it is, so the old target must go first. The save is then
    // stored under the spelling of `to`.
    if (target != Saves.end()) Saves.erase(target);
    Saves.emplace(std::string(to), std::move(bytes));
    return true;
}

std::optional<std::string> MemoryDisk::StoredSaveName(std::string_view name) {
    auto it = Find(Saves, name);
    if (it == Saves.end()) return std::nullopt;
    // Gives the key itself, which may differ in case from the name asked for.
    return it->first;
}

bool MemoryDisk::RemoveSave(std::string_view name) {
    auto it = Find(Saves, name);
    if (it != Saves.end()) Saves.erase(it);
    return true;
}

}  // namespace yarne
