#include "frontend/web/web_disk.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "world/text.h"

namespace yarne {
namespace {

enum class FileKind { Game = 0, Save = 1 };

// The page's side. web_take_file hands over one file the page holds for the
// program, in memory the program frees: kind, name length, name, data length,
// data (the numbers 32-bit little-endian); null when there is none.
// clang-format off
EM_JS(std::uint8_t*, web_take_file, (), {
    const file = Module.web.takeFile();
    if (!file) return 0;
    const name = new TextEncoder().encode(file.name);
    const size = 12 + name.length + file.bytes.length;
    const p = _malloc(size);
    const view = new DataView(HEAPU8.buffer, p, size);
    view.setUint32(0, file.kind, true);
    view.setUint32(4, name.length, true);
    HEAPU8.set(name, p + 8);
    view.setUint32(8 + name.length, file.bytes.length, true);
    HEAPU8.set(file.bytes, p + 12 + name.length);
    return p;
});
// web_store_save writes one save and removes the saves named in `removed`
// (names on lines of their own) in one step.
EM_ASYNC_JS(int, web_store_save, (const char* name, const char* removed, const char* bytes,
                                  int length), {
    const ok = await Module.web.storeSave(UTF8ToString(name), UTF8ToString(removed),
                                          HEAPU8.slice(bytes, bytes + length));
    return ok ? 1 : 0;
});
EM_ASYNC_JS(int, web_remove_save, (const char* name), {
    const ok = await Module.web.removeSave(UTF8ToString(name));
    return ok ? 1 : 0;
});
// clang-format on

struct FreeBytes {
    void operator()(std::uint8_t* p) const { std::free(p); }
};

std::uint32_t Number(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

WebDisk::WebDisk() {
    TakeIncoming();
}

void WebDisk::TakeIncoming() {
    while (true) {
        std::unique_ptr<std::uint8_t, FreeBytes> file(web_take_file());
        if (!file) return;
        const std::uint8_t* p = file.get();
        auto kind = static_cast<FileKind>(Number(p));
        std::uint32_t nameLength = Number(p + 4);
        std::string name(reinterpret_cast<const char*>(p + 8), nameLength);
        std::uint32_t length = Number(p + 8 + nameLength);
        std::string bytes(reinterpret_cast<const char*>(p + 12 + nameLength), length);
        auto& files = kind == FileKind::Game ? GameFiles : Saves;
        // An uploaded save replaces the one of the same name, whatever its case.
        for (auto it = files.begin(); it != files.end(); ++it) {
            if (SameIgnoringCase(it->first, name)) {
                files.erase(it);
                break;
            }
        }
        files[name] = std::move(bytes);
    }
}

std::vector<std::string> WebDisk::ListSaves() {
    TakeIncoming();
    return MemoryDisk::ListSaves();
}

std::optional<std::string> WebDisk::ReadSave(std::string_view name) {
    TakeIncoming();
    return MemoryDisk::ReadSave(name);
}

bool WebDisk::SaveExists(std::string_view name) {
    TakeIncoming();
    return MemoryDisk::SaveExists(name);
}

// Each change is made in memory, then written to the page's store; when the
// store fails, memory goes back to how it was.
bool WebDisk::WriteSave(std::string_view name, std::string_view bytes) {
    TakeIncoming();
    auto before = Saves;
    MemoryDisk::WriteSave(name, bytes);
    std::string stored = StoredSaveName(name).value_or(std::string(name));
    std::string data(bytes);
    if (web_store_save(stored.c_str(), "", data.data(), static_cast<int>(data.size()))) return true;
    Saves = std::move(before);
    return false;
}

bool WebDisk::RenameSave(std::string_view from, std::string_view to) {
    TakeIncoming();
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

void WebDisk::RemoveSave(std::string_view name) {
    TakeIncoming();
    std::optional<std::string> stored = StoredSaveName(name);
    MemoryDisk::RemoveSave(name);
    if (stored) web_remove_save(stored->c_str());
}

}  // namespace yarne
