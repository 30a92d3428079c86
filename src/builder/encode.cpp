// Laying a game out as the bytes of its game files.
#include <filesystem>
#include <fstream>

#include "builder/game_data.h"
#include "texts/description.h"

namespace yarne::build {
namespace {

// Lays a GameData out as file contents in memory, keyed by extension, and writes them to a
// directory. The texts go through one DescriptionWriter, which collects their records while
// Da1Lines notes where each one starts, so the two files must be made in that order. The default
// records are shared with the dump, which uses them to leave out unchanged fields.
constexpr std::string_view kLineEnd = "\r\n";

template <std::size_t N>
void Append(std::string& out, const std::array<std::uint8_t, N>& bytes) {
    out.append(reinterpret_cast<const char*>(bytes.data()), N);
}

// The ".D$$" file with its dummy record 0, and the ".DA1" lines that point
// into it.
class DescriptionWriter {
  public:
    // With record 0 taken, a real text starts at 1 or later, so a start of 0 can mean no text.
    DescriptionWriter() { AddRecord(""); }

    // Adds two lines, start and length. A first text of two lines gives 1 and 2, and the next
    // starts at 3; an absent text gives 0 and 0.
    void Add(const Text& text, std::vector<std::string>& da1) {
        std::int16_t start = 0;
        std::int16_t length = 0;
        if (text) {
            start = static_cast<std::int16_t>(records_);
            length = static_cast<std::int16_t>(text->size());
            for (const std::string& line : *text) AddRecord(line);
        }
        da1.push_back(std::to_string(start));
        da1.push_back(std::to_string(length));
    }

    const std::string& Bytes() const { return bytes_; }

  private:
    void AddRecord(std::string_view line) {
        // "Hi" becomes the byte 2, the two letters, then zeros; a longer line is cut to the record
        // size less one.
        std::string record(kDescriptionRecordSize, '\0');
        std::size_t n = std::min<std::size_t>(line.size(), kDescriptionRecordSize - 1);
        record[0] = static_cast<char>(n);
        record.replace(1, n, line.substr(0, n));
        bytes_ += record;
        ++records_;
    }

    std::string bytes_;
    long records_ = 0;
};

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += kLineEnd;
    }
    return out;
}

// The lines carry no keys, so their order is the format.
std::vector<std::string> Da1Lines(const GameData& g, DescriptionWriter& d) {
    std::vector<std::string> da1;
    // The cast gives the braced list a single type, without which the loop would not compile.
    for (int v : {g.StartRoom, g.TreasureRoom, g.MaxScore, g.LastRoom, g.LastNoun, g.LastCreature,
                  static_cast<std::int16_t>(g.Entries.size()), g.CarriedCount, g.WornCount})
        da1.push_back(std::to_string(v));
    d.Add(g.Intro, da1);
    da1.push_back(g.HasCommands ? "TRUE" : "FALSE");
    if (g.HasCommands) {
        for (int slot = 0; slot < kVerbSlots; ++slot) {
            da1.push_back(std::to_string(g.FirstEntry[slot]));
            da1.push_back(std::to_string(g.LastEntry[slot]));
        }
    }
    for (const std::string& s : g.VerbSynonyms) da1.push_back(s);
    // Absent messages are written too, so that each number keeps its place.
    for (int m = 1; m <= kMessageCount; ++m) d.Add(g.Messages[m], da1);
    for (const auto& texts : g.RoomTexts)
        for (const Text& t : texts) d.Add(t, da1);
    for (const auto& texts : g.NounTexts)
        for (const Text& t : texts) d.Add(t, da1);
    if (g.LastCreature > 0)
        for (const Text& t : g.CreatureTexts) d.Add(t, da1);
    return da1;
}

}  // namespace

// SourceWriter omits fields equal to these values, so a change here alters what an existing source
// means.
RoomRecord DefaultRoom(std::string_view name) {
    RoomRecord r;
    r.Name = name;
    r.RoomVerb = "none";
    r.RoomWords = " ";
    return r;
}

NounRecord DefaultNoun(std::string_view name) {
    NounRecord n;
    n.Name = name;
    n.ShortDescription = name;
    n.Adjective = " ";
    n.PositionText = "none";
    n.Synonyms = " ";
    return n;
}

CreatureRecord DefaultCreature(std::string_view name) {
    CreatureRecord c;
    c.Name = name;
    c.ShortDescription = name;
    c.Adjective = " ";
    c.Synonyms = " ";
    return c;
}

std::map<std::string, std::string> EncodeGameFiles(const GameData& g) {
    std::map<std::string, std::string> files;
    DescriptionWriter descriptions;
    // Must come before Bytes(), as this call fills the writer.
    files[".DA1"] = JoinLines(Da1Lines(g, descriptions));
    files[".D$$"] = descriptions.Bytes();
    std::string& rooms = files[".DA2"];
    for (const RoomRecord& r : g.Rooms) Append(rooms, EncodeRoom(r));
    std::string& nouns = files[".DA3"];
    for (const NounRecord& n : g.Nouns) Append(nouns, EncodeNoun(n));
    std::string& creatures = files[".DA4"];
    for (const CreatureRecord& c : g.Creatures) Append(creatures, EncodeCreature(c));
    // Created even without commands, as an empty file.
    std::string& entries = files[".DA5"];
    if (g.HasCommands)
        for (const CommandEntry& e : g.Entries) Append(entries, EncodeCommandEntry(e));
    files[".DAT"] = "Tessmark game " + g.BaseName + std::string(kLineEnd);
    if (g.Title) files[".TTL"] = JoinLines(*g.Title);
    if (g.Instructions) files[".INS"] = JoinLines(*g.Instructions);
    return files;
}

// Returns an empty string on success; after a failure, files already written remain.
std::string WriteGameFiles(const GameData& g, const std::string& directory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) return directory + ": " + ec.message();
    for (const auto& [extension, bytes] : EncodeGameFiles(g)) {
        fs::path path = fs::path(directory) / (g.BaseName + extension);
        // Binary mode keeps the line ends and record bytes unchanged.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing first lets the test below catch a failed flush too.
        out.close();
        if (!out) return path.string() + ": cannot write the file";
    }
    return {};
}

}  // namespace yarne::build
