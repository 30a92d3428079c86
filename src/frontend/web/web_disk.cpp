#include "frontend/web/web_disk.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "world/text.h"

namespace yarne {
namespace {

// The page's side. Files come over in memory the program frees, as
// entries of name length, name, data length, data (the numbers 32-bit
// little-endian) after a 32-bit count. Every function answers null or 0
// rather than throwing when the page cannot do what is asked.
//
// web_take_file: one game file the page holds for the program; null when
// there is none.
// clang-format off
EM_JS(std::uint8_t*, web_take_file, (), {
    try {
        const file = Module.web.takeFile();
        return file ? Module.web.pack([file], _malloc, () => HEAPU8) : 0;
    } catch (e) {
        console.warn('game file:', e);
        return 0;
    }
});
// web_read_saves: every save the store holds for this game; null when the
// store cannot be read.
EM_ASYNC_JS(std::uint8_t*, web_read_saves, (), {
    try {
        const saves = await Module.web.readSaves();
        return saves ? Module.web.pack(saves, _malloc, () => HEAPU8) : 0;
    } catch (e) {
        console.warn('saved games store:', e);
        return 0;
    }
});
// web_store_save writes one save and removes the saves named in `removed`
// (names on lines of their own) in one step.
EM_ASYNC_JS(int, web_store_save, (const char* name, const char* removed, const char* bytes,
                                  int length), {
    try {
        const ok = await Module.web.storeSave(UTF8ToString(name), UTF8ToString(removed),
                                              HEAPU8.slice(bytes, bytes + length));
        return ok ? 1 : 0;
    } catch (e) {
        console.warn('saved games store:', e);
        return 0;
    }
});
// web_claim_autosave: whether this tab owns the game's autosave (the page
// holds its lock); 1 where the page cannot tell.
EM_ASYNC_JS(int, web_claim_autosave, (const char* name), {
    try {
        const owned = await Module.web.claimAutosave(UTF8ToString(name));
        return owned ? 1 : 0;
    } catch (e) {
        console.warn('autosave lock:', e);
        return 1;
    }
});
EM_ASYNC_JS(int, web_remove_save, (const char* name), {
    try {
        const ok = await Module.web.removeSave(UTF8ToString(name));
        return ok ? 1 : 0;
    } catch (e) {
        console.warn('saved games store:', e);
        return 0;
    }
});
// clang-format on

struct FreeBytes {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Block = std::unique_ptr<std::uint8_t, FreeBytes>;

std::uint32_t Number(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The data length of a file the page did not read, being too large.
constexpr std::uint32_t kTooLarge = 0xFFFFFFFF;

// The files of one block from the page, added to `files` (a file of the
// same name in another case is replaced); the names of those too large to
// be read added to `tooLarge`.
void Unpack(const Block& block, std::map<std::string, std::string>& files,
            std::vector<std::string>& tooLarge) {
    const std::uint8_t* p = block.get();
    const std::uint32_t count = Number(p);
    p += 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t nameLength = Number(p);
        std::string name(reinterpret_cast<const char*>(p + 4), nameLength);
        p += 4 + nameLength;
        const std::uint32_t length = Number(p);
        p += 4;
        if (length == kTooLarge) {
            tooLarge.push_back(std::move(name));
            continue;
        }
        std::string bytes(reinterpret_cast<const char*>(p), length);
        p += length;
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (SameIgnoringCase(it->first, name)) {
                files.erase(it);
                break;
            }
        }
        files[name] = std::move(bytes);
    }
}

}  // namespace

WebDisk::WebDisk() {
    TakeGameFiles();
}

void WebDisk::TakeGameFiles() {
    while (Block file{web_take_file()}) Unpack(file, GameFiles, tooLarge_);
}

GameFileTrouble WebDisk::WhyNoGameFile(std::string_view name) {
    for (const std::string& large : tooLarge_)
        if (SameIgnoringCase(large, name)) return GameFileTrouble::TooLarge;
    return GameFileTrouble::Missing;
}

// The page leaves out saves larger than the program reads; when the store
// cannot be read, the saves last seen stay.
void WebDisk::ReadStore() {
    Block saves{web_read_saves()};
    if (!saves) return;
    Saves.clear();
    std::vector<std::string> none;
    Unpack(saves, Saves, none);
}

std::vector<std::string> WebDisk::ListSaves() {
    ReadStore();
    return MemoryDisk::ListSaves();
}

std::vector<std::string> WebDisk::ListShortNames() {
    ReadStore();
    return MemoryDisk::ListShortNames();
}

std::optional<std::string> WebDisk::ReadSave(std::string_view name) {
    ReadStore();
    return MemoryDisk::ReadSave(name);
}

bool WebDisk::SaveExists(std::string_view name) {
    ReadStore();
    return MemoryDisk::SaveExists(name);
}

// Each change is made in memory, then written to the page's store; when the
// store fails, memory goes back to how it was.
bool WebDisk::WriteSave(std::string_view name, std::string_view bytes) {
    auto before = Saves;
    MemoryDisk::WriteSave(name, bytes);
    std::string stored = StoredSaveName(name).value_or(std::string(name));
    std::string data(bytes);
    if (web_store_save(stored.c_str(), "", data.data(), static_cast<int>(data.size()))) return true;
    Saves = std::move(before);
    return false;
}

bool WebDisk::RenameSave(std::string_view from, std::string_view to) {
    std::optional<std::string> source = StoredSaveName(from);
    if (!source) return false;
    std::optional<std::string> target = StoredSaveName(to);
    auto before = Saves;
    if (!MemoryDisk::RenameSave(from, to)) return false;
    const std::string& bytes = Saves[std::string(to)];
    // One step in the store: the source and any old target of another case
    // go with the write.
    std::string removed = *source;
    if (target && *target != *source) removed += "\n" + *target;
    if (web_store_save(std::string(to).c_str(), removed.c_str(), bytes.data(),
                       static_cast<int>(bytes.size())))
        return true;
    Saves = std::move(before);
    return false;
}

// The page takes the autosave's lock before the program starts; asked
// again, it tries again.
bool WebDisk::ClaimAutosave(std::string_view name) {
    return web_claim_autosave(std::string(name).c_str()) != 0;
}

bool WebDisk::RemoveSave(std::string_view name) {
    std::optional<std::string> stored = StoredSaveName(name);
    MemoryDisk::RemoveSave(name);
    if (stored) web_remove_save(stored->c_str());
    return true;
}

}  // namespace yarne
