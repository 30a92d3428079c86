#include "game/save_file.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/disk.h"
#include "world/changes.h"
#include "world/text.h"

namespace yarne {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kHeaderLines = 2;  // game identity, description records

// The lines after the header, in file order, for a play state `w` (const or
// not) and a visitor with Number(int16&), Keyword(bool&, yes, no) and Text(Word&).
template <typename PlayStateT, typename Visitor>
void VisitSavedFields(PlayStateT& w, Visitor& v) {
    auto& s = w.State;
    v.Number(s.TurnCount);
    v.Number(w.Files.SaveCount);
    v.Number(w.Files.RestoreCount);
    v.Number(s.Score);
    v.Number(s.TreasureRoom);
    v.Number(s.MaxScore);
    v.Number(s.CurrentLife);
    v.Number(s.CarriedCount);
    v.Number(s.WornCount);
    v.Keyword(s.Verbose, "verbose", "brief");
    v.Number(s.CurrentRoom);
    for (auto& flag : s.Flags) v.Keyword(flag, "TRUE", "FALSE");
    for (auto& counter : s.TurnCounters) v.Number(counter);
    for (auto& variable : s.ScriptVariables) v.Number(variable);
    for (int n = kFirstRoom; n <= LastRoomNumber(w); ++n) {
        auto& r = w.Rooms[n];
        v.Keyword(r.Described, "has", "has not");
        v.Number(r.ContentsCount);
        for (auto& exit : r.Exits) v.Number(exit);
    }
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n) {
        auto& r = w.Nouns[n - kFirstNoun];
        v.Keyword(r.IsOpen, "open", "closed");
        v.Keyword(r.IsOn, "on", "off");
        v.Keyword(r.IsLocked, "locked", "unlocked");
        v.Keyword(r.CanShoot, "can_shoot", "cant_shoot");
        v.Number(r.Shots);
        v.Number(r.Location);
        v.Number(r.ContentsCount);
        v.Text(r.PositionText);
    }
    for (int n = kFirstCreature; n <= LastCreatureNumber(w); ++n) {
        auto& r = w.Creatures[n - kFirstCreature];
        v.Number(r.Location);
        v.Number(r.ContentsCount);
        v.Number(r.Provocations);
        v.Number(r.Anger);
        v.Keyword(r.Follows, "TRUE", "FALSE");
    }
}

struct LineWriter {
    std::string Bytes;

    void Put(std::string_view text) {
        Bytes += text;
        Bytes += kLineEnd;
    }
    void Number(std::int16_t value) { Put(Decimal(value)); }
    void Keyword(bool set, const char* yes, const char* no) { Put(set ? yes : no); }
    void Text(const Word& text) { Put(text.view()); }
};

// Reads the lines into a world, stopping at the first line it cannot use.
struct LineReader {
    const std::vector<std::string>& Lines;
    std::size_t Next = kHeaderLines;
    bool Failed = false;

    const std::string* Take() {
        if (Failed || Next >= Lines.size()) {
            Failed = true;
            return nullptr;
        }
        return &Lines[Next++];
    }
    void Number(std::int16_t& value) {
        if (const std::string* line = Take(); line && !ParseSavedNumber(*line, value))
            Failed = true;
    }
    // The first keyword of the pair sets the flag; any other text clears it.
    void Keyword(bool& set, const char* yes, const char*) {
        if (const std::string* line = Take()) set = Word(*line) == yes;
    }
    void Text(Word& text) {
        if (const std::string* line = Take()) text = *line;
    }
};

bool IsLoadedRoom(const PlayState& p, int n) {
    return n >= kFirstRoom && n <= LastRoomNumber(p);
}

// Where a thing can be: nowhere, carried, worn, a room, a noun or a creature.
bool IsPlaceIn(const PlayState& p, int n) {
    return n == kNowhere || n == kCarried || n == kWorn || IsLoadedRoom(p, n) ||
           (n >= kFirstNoun && n <= LastNounNumber(p)) ||
           (n >= kFirstCreature && n <= LastCreatureNumber(p));
}

// The values that every other part of the program relies on.
bool HoldsTogether(const PlayState& p) {
    if (!IsLoadedRoom(p, p.State.CurrentRoom) || p.State.CurrentLife < 1) return false;
    for (int n = kFirstNoun; n <= LastNounNumber(p); ++n)
        if (!IsPlaceIn(p, p.Nouns[n - kFirstNoun].Location)) return false;
    for (int n = kFirstCreature; n <= LastCreatureNumber(p); ++n)
        if (!IsPlaceIn(p, p.Creatures[n - kFirstCreature].Location)) return false;
    return true;
}

// --- Placement links ---

// The word a noun is known by in a text: its synonyms when it matches by
// them, else its name. `cut` also accepts a word that was cut short.
bool KnownBy(const NounRecord& r, std::string_view word, bool cut) {
    auto same = [&](std::string_view candidate) {
        return cut ? candidate.substr(0, word.size()) == word : candidate == word;
    };
    if (!r.MatchSynonyms) return same(r.Name.view());
    std::string_view list = r.Synonyms.view();
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = list.find(' ', at);
        if (end == std::string_view::npos) end = list.size();
        if (end > at && same(list.substr(at, end - at))) return true;
        at = end + 1;
    }
    return false;
}

// The anchor's word in a position text made by PUT: a preposition, " the "
// and the word (all cut to 22 characters). Empty when the text is not so made.
std::string AnchorWord(std::string_view text) {
    constexpr std::string_view kThe = " the ";
    std::size_t blank = text.find(' ');
    if (blank == 0 || blank == std::string_view::npos) return {};
    if (text.substr(blank, kThe.size()) != kThe) return {};
    return UpperCase(text.substr(blank + kThe.size()));
}

// The noun a placed noun's text names: one in the same place first, else
// the first that answers to the word; 0 when none does.
int AnchorNamedBy(const World& w, int placed) {
    const NounRecord& p = *NounAt(w, placed);
    const std::string word = AnchorWord(p.PositionText.view());
    if (word.empty()) return 0;
    const bool cut = p.PositionText.size() == Word::kMax;
    int first = 0;
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n) {
        const NounRecord& r = *NounAt(w, n);
        if (n == placed || !KnownBy(r, word, cut)) continue;
        if (r.Location == p.Location) return n;
        if (first == 0) first = n;
    }
    return first;
}

}  // namespace

namespace {

// A number line holds an optional minus and digits: no plus sign.
std::optional<std::int64_t> ParseSavedLine(std::string_view line) {
    if (!line.empty() && line.front() == '+') return std::nullopt;
    return ParseDecimal(line);
}

// The count of description records: a number line, 0 or more.
std::optional<std::int64_t> ParseSavedCount(std::string_view line) {
    const std::optional<std::int64_t> v = ParseSavedLine(line);
    if (v && *v < 0) return std::nullopt;
    return v;
}

}  // namespace

bool ParseSavedNumber(std::string_view line, std::int16_t& value) {
    const std::optional<std::int64_t> v = ParseSavedLine(line);
    if (!v || *v < INT16_MIN || *v > INT16_MAX) return false;
    value = static_cast<std::int16_t>(*v);
    return true;
}

std::string EncodeSavedGame(const SaveHeader& header, const PlayState& p) {
    LineWriter out;
    out.Put(Word(header.GameIdentity).view());
    out.Put(Decimal(header.DescriptionRecords));
    VisitSavedFields(p, out);
    return std::move(out.Bytes);
}

std::string EncodeSavedGame(const SaveHeader& header, const World& w) {
    return EncodeSavedGame(header, TakePlayState(w));
}

DecodedState DecodeSavedState(const SaveHeader& running, const PlayState& p,
                              std::string_view bytes) {
    DecodedState result;
    const std::vector<std::string> lines = TextLines(bytes);
    if (lines.empty()) {
        result.Problem = SaveFileProblem::Damaged;
        return result;
    }
    result.SavedIdentity = Word(lines[0]).str();
    if (result.SavedIdentity != running.GameIdentity) {
        result.Problem = SaveFileProblem::OtherGame;
        return result;
    }
    const std::optional<std::int64_t> records =
        lines.size() < 2 ? std::nullopt : ParseSavedCount(lines[1]);
    if (!records) {
        result.Problem = SaveFileProblem::Damaged;
        return result;
    }
    if (*records != running.DescriptionRecords) {
        result.Problem = SaveFileProblem::DescriptionsChanged;
        return result;
    }
    result.Restored = p;
    LineReader reader{lines};
    VisitSavedFields(result.Restored, reader);
    if (reader.Failed || !HoldsTogether(result.Restored)) result.Problem = SaveFileProblem::Damaged;
    result.LinesRead = reader.Next;
    return result;
}

DecodedSave DecodeSavedGame(const SaveHeader& running, const World& w, std::string_view bytes) {
    DecodedSave result;
    DecodedState state = DecodeSavedState(running, TakePlayState(w), bytes);
    result.Problem = state.Problem;
    result.SavedIdentity = std::move(state.SavedIdentity);
    if (result.Problem != SaveFileProblem::None) return result;
    result.Restored = w;
    PutPlayState(state.Restored, result.Restored);
    RelinkPlacedNouns(result.Restored, w);
    return result;
}

void RelinkPlacedNouns(World& w, const World& before) {
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n) {
        NounRecord& r = *NounAt(w, n);
        const NounRecord& old = *NounAt(before, n);
        int anchor = 0;
        if (r.PositionText != "none") {
            anchor = AnchorNamedBy(w, n);
            if (anchor == 0 && old.PositionText == r.PositionText) anchor = old.PositionAnchor;
        }
        r.PositionAnchor = static_cast<std::int16_t>(anchor);
    }
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n) NounAt(w, n)->IsAnchor = false;
    for (int n = kFirstNoun; n <= LastNounNumber(w); ++n)
        if (NounRecord* anchor = NounAt(w, NounAt(w, n)->PositionAnchor)) anchor->IsAnchor = true;
}

}  // namespace yarne
