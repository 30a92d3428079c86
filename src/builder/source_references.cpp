// The source reader's references: a room, noun, creature or message that a
// field or a token names must be one the game has.
#include "builder/source_reader.h"
#include "world/text.h"

namespace yarne::build {

// "CheckReferences no" takes every number as it is (for game files
// written back, and for trying what the player does with a broken game).
void SourceReader::ReadCheckReferences() {
    for (const SourceLine& l : decls_.front().Lines)
        if (SameIgnoringCase(l.Key, "CheckReferences"))
            if (auto b = Bool(l)) checkReferences_ = *b;
}

bool SourceReader::IsRoom(int n) const {
    return rooms_.count(n) > 0;
}
bool SourceReader::IsNoun(int n) const {
    return nouns_.count(n) > 0;
}
bool SourceReader::IsCreature(int n) const {
    return creatures_.count(n) > 0;
}
bool SourceReader::IsMessage(int n) const {
    return messages_.count(n) > 0;
}
bool SourceReader::IsPlace(int n) const {
    return n == kNowhere || n == kCarried || n == kWorn || IsRoom(n) || IsNoun(n) || IsCreature(n);
}

// A reference by name or number to a room, noun or creature (of the
// kinds in `allowed`) that the game does not have is a mistake.
void SourceReader::CheckExists(int line, const std::string& key, int value, const std::string& word,
                               unsigned allowed) {
    if (!checkReferences_) return;
    if (((allowed & kRoomKind) && IsRoom(value)) || ((allowed & kNounKind) && IsNoun(value)) ||
        ((allowed & kCreatureKind) && IsCreature(value)))
        return;
    if ((allowed & kRoomKind) && (allowed & kNounKind) && (value == kCarried || value == kWorn))
        return;
    std::string what;
    for (auto [kind, name] : {std::pair{kRoomKind, "room"}, std::pair{kNounKind, "noun"},
                              std::pair{kCreatureKind, "creature"}}) {
        if (!(allowed & kind)) continue;
        if (!what.empty()) what += " or ";
        what += name;
    }
    Error(line, key + ": " + Missing(what, value, word));
}

// "the game has no room 7", or with the name as written: "... no room cellar (7)".
std::string SourceReader::Missing(const std::string& what, int value, const std::string& word) {
    const std::string number = std::to_string(value);
    return "the game has no " + what + " " + (word == number ? number : word + " (" + number + ")");
}

// The names a token parameter may be given by: the kinds it stands for,
// and defined numbers.
unsigned SourceReader::AllowedFor(TokenParamKind kind) {
    switch (kind) {
        case kRoomParam:
        case kRoomOrNoneParam:
        case kRoomBoundParam:
            return kRoomKind | kDefinedKind;
        case kThingParam:
            return kNounKind | kCreatureKind | kDefinedKind;
        case kPlaceParam:
            return kRoomKind | kNounKind | kCreatureKind | kDefinedKind;
        case kMessageParam:
            return kMessageKind | kDefinedKind;
        case kNumberParam:
            break;
    }
    return kAnyKind;
}

void SourceReader::CheckTokenParameter(int line, const std::string& token, TokenParamKind kind,
                                       int value, const std::string& word) {
    if (!checkReferences_) return;
    bool ok = true;
    std::string what;
    switch (kind) {
        case kRoomParam:
            ok = IsRoom(value);
            what = "room";
            break;
        case kRoomOrNoneParam:
            ok = value == 0 || IsRoom(value);
            what = "room";
            break;
        case kThingParam:
            ok = IsNoun(value) || IsCreature(value);
            what = "noun or creature";
            break;
        case kPlaceParam:
            ok = IsPlace(value);
            what = "room, noun or creature";
            break;
        case kMessageParam:
            ok = IsMessage(value);
            what = "message";
            break;
        case kNumberParam:
        case kRoomBoundParam:
            break;
    }
    if (!ok) Error(line, token + ": " + Missing(what, value, word));
}

// A token that draws from a range of rooms or messages needs all of them.
void SourceReader::CheckTokenRange(int line, const std::string& token, int code,
                                   const std::vector<std::int16_t>& words) {
    const bool rooms = code == 87;      // MovePlayerRandom
    const bool messages = code == 114;  // MessageFromRange
    if (!checkReferences_) return;
    if ((!rooms && !messages) || words.size() < 3 || words[words.size() - 3] != code) return;
    const int first = words[words.size() - 2];
    const int last = words[words.size() - 1];
    if (!(rooms ? IsRoom(first) && IsRoom(last) : IsMessage(first) && IsMessage(last))) return;
    for (int n = first + 1; n < last; ++n)
        if (!(rooms ? IsRoom(n) : IsMessage(n)))
            Error(line, token + ": the game has no " + (rooms ? "room " : "message ") +
                            std::to_string(n) + ", between " + std::to_string(first) + " and " +
                            std::to_string(last));
}
}  // namespace yarne::build
