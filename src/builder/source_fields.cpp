// The source reader's second pass: values, the field tables of rooms,
// nouns and creatures, and the game's settings.
#include <algorithm>

#include "builder/source_reader.h"
#include "state/descriptions.h"
#include "world/text.h"

namespace yarne::build {

// ---------------------------------------------------------------- values

std::optional<std::int16_t> SourceReader::OneRef(const SourceLine& l, unsigned allowed) {
    // The value must be a single word: "Key brass lamp" is refused, not cut down to brass.
    auto words = SplitWords(l.Value);
    if (words.size() != 1) {
        Error(l.Number, l.Key + " needs one number or name");
        return std::nullopt;
    }
    return Ref(l.Number, words[0], allowed);
}

// An empty result means the mistake has been reported, and the caller leaves its field alone.
std::optional<bool> SourceReader::Bool(const SourceLine& l) {
    static const std::pair<const char*, bool> kWords[] = {
        {"yes", true}, {"true", true},   {"on", true},   {"1", true},
        {"no", false}, {"false", false}, {"off", false}, {"0", false}};
    // A bare key means yes, so the line "Plural" is enough.
    if (l.Value.empty()) return true;
    for (const auto& [w, b] : kWords)
        if (SameIgnoringCase(w, l.Value)) return b;
    Error(l.Number, l.Key + " takes yes or no, not '" + l.Value + "'");
    return std::nullopt;
}

// Plain text: kept as written; "..." keeps blanks at the ends.
std::optional<std::string> SourceReader::Plain(const SourceLine& l, std::size_t width) {
    std::string v = IsQuoted(l.Value) ? l.Value.substr(1, l.Value.size() - 2) : l.Value;
    // An empty value is a mistake only without quotes, so a quoted empty text can blank a field.
    if (!IsQuoted(l.Value) && v.empty()) {
        Error(l.Number, l.Key + " needs a value");
        return std::nullopt;
    }
    // The width is checked after the quotes are off, so they do not count towards it.
    return Fits(l, v, width);
}
// A word: upper-cased unless quoted.
std::optional<std::string> SourceReader::WordValue(const SourceLine& l, std::size_t width) {
    // Plain keeps the case, which makes quotes the way to write a word with small letters.
    if (IsQuoted(l.Value)) return Plain(l, width);
    if (l.Value.empty()) {
        Error(l.Number, l.Key + " needs a value");
        return std::nullopt;
    }
    return Fits(l, UpperCase(l.Value), width);
}
// A word list: upper-cased with a blank at each end, unless quoted.
std::optional<std::string> SourceReader::WordList(const SourceLine& l, std::string_view value) {
    if (IsQuoted(value)) return Fits(l, std::string(value.substr(1, value.size() - 2)), 80);
    // "lamp light" becomes " LAMP LIGHT ", 12 characters long. The two added blanks count towards
    // the 80, leaving 78 for the words. An empty list is one blank, the value that FillRoom
    // compares with and that Fill gives verbs without synonyms.
    std::string words = Trim(value);
    return Fits(l, words.empty() ? " " : " " + UpperCase(words) + " ", 80);
}
// A value that is too long is refused whole and never shortened.
std::optional<std::string> SourceReader::Fits(const SourceLine& l, std::string v,
                                              std::size_t width) {
    if (v.size() > width) {
        Error(l.Number, l.Key + " is " + std::to_string(v.size()) + " characters long; at most " +
                            std::to_string(width) + " fit");
        return std::nullopt;
    }
    return v;
}

Text SourceReader::TextOf(const SourceLine& l) {
    // The text lines stand right below their heading.
    for (std::size_t i = 0; i < l.TextLines.size(); ++i)
        if (l.TextLines[i].size() > 80)
            Error(l.Number + 1 + static_cast<int>(i), "the text line is " +
                                                          std::to_string(l.TextLines[i].size()) +
                                                          " characters long; at most 80 fit");
    // Converts to a Text that holds a value even when there are no lines, so a text given empty
    // differs from one not given.
    return l.TextLines;
}

// ---------------------------------------------------------------- the field tables

namespace {

// Reads the line's one number or name into `field`, checking that a
// reference names something the game has.
template <typename T>
void SetRef(SourceReader& b, const SourceLine& l, T& field, unsigned allowed, int alsoFine = 0) {
    auto v = b.OneRef(l, allowed);
    // The field keeps its default, and OneRef has already reported why.
    if (!v) return;
    field = *v;
    // Plain numbers name nothing and need no look-up. The numbering is finished by now, so a
    // reference may point to something declared further down.
    if (allowed != kAnyKind && *v != 0 && *v != alsoFine)
        b.CheckExists(l.Number, l.Key, *v, l.Value, allowed);
}

// A field that holds a number, or (with `allowed`) a reference to a room,
// noun or creature of the game: 0 for none, or `alsoFine`.
template <typename Record, typename T>
Field<Record> RefField(std::vector<const char*> keys, T Record::*member,
                       unsigned allowed = kAnyKind, int alsoFine = 0) {
    // The arguments are captured by value, because the tables keep these functions long after
    // RefField has returned.
    return {keys, [member, allowed, alsoFine](SourceReader& b, const SourceLine& l, Record& r) {
                SetRef(b, l, r.*member, allowed, alsoFine);
            }};
}
template <typename Record>
Field<Record> BoolField(std::vector<const char*> keys, bool Record::*member) {
    return {keys, [member](SourceReader& b, const SourceLine& l, Record& r) {
                if (auto v = b.Bool(l)) r.*member = *v;
            }};
}
// N is deduced from the member, so the length limit follows the field's own type and need not be
// repeated in the tables.
template <typename Record, std::size_t N>
Field<Record> PlainField(std::vector<const char*> keys, FixedString<N> Record::*member) {
    return {keys, [member](SourceReader& b, const SourceLine& l, Record& r) {
                if (auto v = b.Plain(l, N)) r.*member = *v;
            }};
}
// Differs from PlainField in that an unquoted value is put into capitals.
template <typename Record, std::size_t N>
Field<Record> WordField(std::vector<const char*> keys, FixedString<N> Record::*member) {
    return {keys, [member](SourceReader& b, const SourceLine& l, Record& r) {
                if (auto v = b.WordValue(l, N)) r.*member = *v;
            }};
}
template <typename Record>
Field<Record> ListField(std::vector<const char*> keys, Line Record::*member) {
    return {keys, [member](SourceReader& b, const SourceLine& l, Record& r) {
                if (auto v = b.WordList(l, l.Value)) r.*member = *v;
            }};
}

// The first key of a row is the field's real name, under which repeats and explicit values are
// recorded; the keys after it are other spellings. A new row must keep that order, or IsExplicit
// will look under the wrong name.
const std::vector<Field<RoomRecord>>& RoomFields() {
    // Built once, on the first call, inside a function because the exit rows are added by a loop.
    static const std::vector<Field<RoomRecord>> fields = [] {
        std::vector<Field<RoomRecord>> f = {
            PlainField<RoomRecord>({"Name"}, &RoomRecord::Name),
            {{"RoomVerb", "Verb"},
             [](SourceReader& b, const SourceLine& l, RoomRecord& r) {
                 if (auto v = b.WordValue(l, 22)) {
                     // Quotes let a verb through without the check against the verb names.
                     if (*v != "none" && !IsVerbName(*v) && !IsQuoted(l.Value))
                         b.Error(l.Number, "'" + *v + "' is not a verb name" + NearestVerbName(*v));
                     // Stored even after a complaint, so FillRoom does not also report the verb as
                     // absent.
                     r.RoomVerb = *v;
                 }
             }},
            ListField<RoomRecord>({"RoomWords", "Words"}, &RoomRecord::RoomWords),
            RefField<RoomRecord>({"PassageDestination", "Passage"}, &RoomRecord::PassageDestination,
                                 kRoomKind),
            BoolField<RoomRecord>({"Described"}, &RoomRecord::Described),
            RefField<RoomRecord>({"PassageKey"}, &RoomRecord::PassageKey,
                                 kNounKind | kCreatureKind),
            BoolField<RoomRecord>({"LockedDoor"}, &RoomRecord::LockedDoor),
            RefField<RoomRecord>({"ContentsCount", "Contents"}, &RoomRecord::ContentsCount),
            RefField<RoomRecord>({"Points"}, &RoomRecord::Points),
            RefField<RoomRecord>({"LightRequirement", "Light"}, &RoomRecord::LightRequirement,
                                 kNounKind, 1),
            BoolField<RoomRecord>({"EndsGame"}, &RoomRecord::EndsGame),
            BoolField<RoomRecord>({"WinsGame"}, &RoomRecord::WinsGame),
        };
        // One row per direction; each function captures its own d, so it writes to its own exit.
        for (int d = 0; d < kExitCount; ++d)
            f.push_back(
                {{kDirectionWords[d]}, [d](SourceReader& b, const SourceLine& l, RoomRecord& r) {
                     // An exit is an array element, which a member pointer of the kind RefField
                     // takes cannot name, so SetRef is called directly.
                     SetRef(b, l, r.Exits[d], kRoomKind);
                 }});
        return f;
    }();
    return fields;
}

const std::vector<Field<NounRecord>>& NounFields() {
    using N = NounRecord;
    // Rows without a kind, such as Weight and Size, hold plain numbers. Those with one must name
    // something the game has, or be 0; a Location may be a room, another noun or a creature.
    static const std::vector<Field<N>> fields = {
        WordField<N>({"Name"}, &N::Name),
        PlainField<N>({"ShortDescription", "Short"}, &N::ShortDescription),
        WordField<N>({"Adjective"}, &N::Adjective),
        BoolField<N>({"Plural"}, &N::Plural),
        PlainField<N>({"PositionText", "Position"}, &N::PositionText),
        BoolField<N>({"IsAnchor"}, &N::IsAnchor),
        RefField<N>({"PositionAnchor"}, &N::PositionAnchor, kNounKind),
        BoolField<N>({"MatchSynonyms"}, &N::MatchSynonyms),
        ListField<N>({"Synonyms"}, &N::Synonyms),
        RefField<N>({"Location"}, &N::Location, kRoomKind | kNounKind | kCreatureKind),
        RefField<N>({"Weight"}, &N::Weight),
        RefField<N>({"Size"}, &N::Size),
        RefField<N>({"Key"}, &N::Key, kNounKind),
        BoolField<N>({"Pushable"}, &N::Pushable),
        BoolField<N>({"Pullable"}, &N::Pullable),
        BoolField<N>({"Turnable"}, &N::Turnable),
        BoolField<N>({"Playable"}, &N::Playable),
        BoolField<N>({"Readable"}, &N::Readable),
        BoolField<N>({"IsOn", "On"}, &N::IsOn),
        BoolField<N>({"Closable"}, &N::Closable),
        BoolField<N>({"IsOpen", "Open"}, &N::IsOpen),
        BoolField<N>({"Lockable"}, &N::Lockable),
        BoolField<N>({"IsLocked", "Locked"}, &N::IsLocked),
        BoolField<N>({"Edible"}, &N::Edible),
        BoolField<N>({"Wearable"}, &N::Wearable),
        BoolField<N>({"Drinkable"}, &N::Drinkable),
        BoolField<N>({"Poisonous"}, &N::Poisonous),
        BoolField<N>({"Movable"}, &N::Movable),
        BoolField<N>({"LightSource"}, &N::LightSource),
        BoolField<N>({"CanShoot"}, &N::CanShoot),
        RefField<N>({"Shots"}, &N::Shots),
        RefField<N>({"Points"}, &N::Points),
        RefField<N>({"ContentsCount", "Contents"}, &N::ContentsCount),
        {{"Spare"},
         [](SourceReader& b, const SourceLine& l, N& n) {
             if (auto v = b.OneRef(l)) n.Spare = static_cast<std::uint8_t>(*v);
         }},
    };
    return fields;
}

const std::vector<Field<CreatureRecord>>& CreatureFields() {
    using C = CreatureRecord;
    // As with the nouns, rows without a kind take any number or name, and those with one are
    // checked for existence.
    static const std::vector<Field<C>> fields = {
        WordField<C>({"Name"}, &C::Name),
        PlainField<C>({"ShortDescription", "Short"}, &C::ShortDescription),
        WordField<C>({"Adjective"}, &C::Adjective),
        BoolField<C>({"MatchSynonyms"}, &C::MatchSynonyms),
        ListField<C>({"Synonyms"}, &C::Synonyms),
        BoolField<C>({"Follows"}, &C::Follows),
        RefField<C>({"Location"}, &C::Location, kRoomKind | kNounKind | kCreatureKind),
        RefField<C>({"Weapon"}, &C::Weapon, kNounKind),
        BoolField<C>({"Hostile"}, &C::Hostile),
        RefField<C>({"Points"}, &C::Points),
        RefField<C>({"ContentsCount", "Contents"}, &C::ContentsCount),
        RefField<C>({"Provocations"}, &C::Provocations),
        RefField<C>({"ProvocationLimit", "Limit"}, &C::ProvocationLimit),
        RefField<C>({"Patience"}, &C::Patience),
        RefField<C>({"Anger"}, &C::Anger),
        {{"Gender"},
         [](SourceReader& b, const SourceLine& l, C& c) {
             // The gender names are tried first, because OneRef would report them as undeclared.
             // The place in the list is the value: the third name gives 2.
             for (std::size_t v = 0; v < kGenderNames.size(); ++v)
                 if (SameIgnoringCase(kGenderNames[v], l.Value)) {
                     c.Gender = static_cast<std::uint8_t>(v);
                     // Leaves the whole function, so that OneRef below is not asked as well.
                     return;
                 }
             if (auto v = b.OneRef(l)) c.Gender = static_cast<std::uint8_t>(*v);
         }},
    };
    return fields;
}

}  // namespace

// Matches each line of a declaration to a text heading or a table row and lets that store the
// value. Defaults must be in the record beforehand, since only fields that are given get touched.
// The record must be the one inside game_, not a copy, because explicit_ is keyed by its address.
template <typename Record>
void SourceReader::ApplyFields(Declaration& d, Record& record,
                               const std::vector<Field<Record>>& fields,
                               const std::vector<const char*>& textKeys,
                               std::function<void(int, Text)> setText) {
    std::set<std::string> seen;
    for (const SourceLine& l : d.Lines) {
        std::string key = UpperCase(l.Key);
        bool found = false;
        // The text keys come in pairs, two spellings for one text, and the pair at t belongs to
        // text t / 2: for a room, "Help" stands at 2 and is text 1.
        for (std::size_t t = 0; t < textKeys.size() && !found; t += 2) {
            if (SameIgnoringCase(textKeys[t], l.Key) || SameIgnoringCase(textKeys[t + 1], l.Key)) {
                found = true;
                // Recorded under the first spelling, so using both spellings of one heading counts
                // as giving it twice.
                key = UpperCase(textKeys[t]);
                if (!l.Value.empty())
                    Error(l.Number, l.Key + ": the text goes on the lines below, each after \"|\"");
                else if (seen.insert(key).second)
                    setText(static_cast<int>(t / 2), TextOf(l));
                else
                    Error(l.Number, l.Key + " is given twice");
            }
        }
        for (const Field<Record>& f : fields) {
            // A text heading wins over a field with the same key.
            if (found) break;
            for (const char* k : f.Keys) {
                if (!SameIgnoringCase(k, l.Key)) continue;
                found = true;
                // Checked under the row's first key, so "Short" after "ShortDescription" counts as
                // a repeat. The value given first stays.
                if (!seen.insert(UpperCase(f.Keys[0])).second) {
                    Error(l.Number, l.Key + " is given twice");
                    break;
                }
                f.Set(*this, l, record);
                // Marked even if the value was refused, so ComputeCounts does not fill in a field
                // the source tried to set.
                explicit_[&record].insert(UpperCase(f.Keys[0]));
                break;
            }
        }
        if (!found) Error(l.Number, "'" + l.Key + "' is not a field of this declaration");
    }
}

// The key must be the first one of its row: ask for "ContentsCount", not for "Contents". The
// record is found by address, so the tables must not be resized between ApplyFields and this call.
bool SourceReader::IsExplicit(const void* record, const char* key) {
    auto it = explicit_.find(record);
    return it != explicit_.end() && it->second.count(UpperCase(key));
}

// ---------------------------------------------------------------- pass 2

void SourceReader::Fill() {
    GameData& g = game_;
    // One blank is the empty word list; ReadVerbSynonyms replaces it for the verbs that have
    // synonyms.
    g.VerbSynonyms.fill(" ");
    // The maps are ordered by number, so their last key is the highest number in use.
    g.LastRoom = static_cast<std::int16_t>(rooms_.rbegin()->first);
    // With no nouns this is one below the first number, which makes the size computed below come
    // out as 0.
    g.LastNoun =
        static_cast<std::int16_t>(nouns_.empty() ? kFirstNoun - 1 : nouns_.rbegin()->first);
    g.LastCreature = static_cast<std::int16_t>(creatures_.empty() ? 0 : creatures_.rbegin()->first);
    // The tables also cover numbers the source skips, with "none" records in the gaps, so a number
    // minus the first of its kind is its index. A highest room number of 6 gives five records.
    g.Rooms.assign(g.LastRoom - 1, DefaultRoom("none"));
    g.RoomTexts.assign(g.Rooms.size(), {});
    g.Nouns.assign(g.LastNoun - kFirstNoun + 1, DefaultNoun("none"));
    g.NounTexts.assign(g.Nouns.size(), {});
    // Without creatures LastCreature is 0 and the difference can fall below zero, hence the max.
    g.Creatures.assign(std::max(0, g.LastCreature - kFirstCreature + 1), DefaultCreature("none"));
    g.CreatureTexts.assign(g.Creatures.size(), {});
    // The lowest room is the start unless a StartRoom setting replaces it in FillSettings.
    g.StartRoom = static_cast<std::int16_t>(rooms_.begin()->first);

    for (Declaration& d : decls_) {
        const bool numbered = d.What == Kind::Room || d.What == Kind::Noun ||
                              d.What == Kind::Creature || d.What == Kind::Message;
        if (numbered && d.Number == 0) continue;  // already reported
        switch (d.What) {
            case Kind::Room:
                FillRoom(d);
                break;
            case Kind::Noun:
                FillNoun(d);
                break;
            case Kind::Creature:
                FillCreature(d);
                break;
            case Kind::Message:
                // Messages are indexed by their number itself, with no offset. The text hangs on
                // the declaration's first line, as it does for the other text headings.
                g.Messages[d.Number] = TextOf(d.Lines.front());
                break;
            case Kind::Intro:
                g.Intro = TextOf(d.Lines.front());
                break;
            case Kind::Title: {
                // The title ends at its marker line, which is not shown;
                // an empty title is an empty file.
                auto lines = TextOf(d.Lines.front()).value_or(std::vector<std::string>{});
                // Added only where the source did not write it, so the marker is not doubled.
                if (!lines.empty() && lines.back() != "END OF FILE") lines.push_back("END OF FILE");
                g.Title = lines;
                break;
            }
            case Kind::Instructions:
                g.Instructions = TextOf(d.Lines.front());
                break;
            default:
                break;
        }
    }
    // Just the first stray line under a heading is reported.
    for (const Declaration& d : decls_)
        if (IsTextOnly(d.What) && d.Lines.size() > 1)
            Error(d.Lines[1].Number, "'" + d.Lines[1].Key +
                                         "' is not a known setting or declaration (only "
                                         "text lines may follow this heading)");
    ReadVerbSynonyms();  // before the entries, which may name their words
    // Needs the filled records, because an entry may name a noun or creature whose Name is then
    // copied into it.
    BuildCommands();
    // Must come before FillSettings, whose CarriedCount and WornCount replace the computed values.
    ComputeCounts();
    FillSettings();
}

void SourceReader::FillRoom(Declaration& d) {
    RoomRecord& r = game_.Rooms[d.Number - kFirstRoom];
    // The defaults, with the label as the room's name, go in before the fields, which then
    // overwrite what the source gives.
    r = DefaultRoom(d.Label.empty() ? "none" : d.Label);
    auto& texts = game_.RoomTexts[d.Number - kFirstRoom];
    // The order of the pairs fixes where each text lands in RoomTexts: Description at 0, Help at
    // 1, Special at 2.
    ApplyFields<RoomRecord>(d, r, RoomFields(),
                            {"Description", "ROOM_DESCR", "Help", "HELP", "Special", "SPECIAL"},
                            [&](int i, Text t) { texts[i] = std::move(t); });
    // Tested after the fields are in, since the two may come in either order in the source.
    if (r.RoomWords != " " && r.RoomVerb == "none")
        Error(d.Line, "the room has RoomWords but no RoomVerb for them");
}

void SourceReader::FillNoun(Declaration& d) {
    NounRecord& n = game_.Nouns[d.Number - kFirstNoun];
    std::string name = d.Label.empty() ? "none" : d.Label;
    // A noun declared as lamp starts with the Name LAMP and the short description lamp, until its
    // own lines replace them.
    n = DefaultNoun(UpperCase(name));
    n.ShortDescription = name;
    auto& texts = game_.NounTexts[d.Number - kFirstNoun];
    // The pairs again fix the index of each text: "Turn" is the fifth pair and goes to 4. Moving a
    // pair would store its text under another's place.
    ApplyFields<NounRecord>(
        d, n, NounFields(),
        {"Description", "NOUN_DESCR", "Push", "PUSH_DESCR", "Pull", "PULL_DESCR", "Text", "TEXT",
         "Turn", "TURN_DESCR", "Play", "PLAY_DESCR"},
        [&](int i, Text t) { texts[i] = std::move(t); });
}

void SourceReader::FillCreature(Declaration& d) {
    CreatureRecord& c = game_.Creatures[d.Number - kFirstCreature];
    std::string name = d.Label.empty() ? "none" : d.Label;
    c = DefaultCreature(UpperCase(name));
    c.ShortDescription = name;
    Text& text = game_.CreatureTexts[d.Number - kFirstCreature];
    // There is just one text, so the index is ignored.
    ApplyFields<CreatureRecord>(d, c, CreatureFields(), {"Description", "CREATURE_DESCR"},
                                [&](int, Text t) { text = std::move(t); });
}

// Carried and worn counts, contents counts and anchors follow from the
// locations unless given.
void SourceReader::ComputeCounts() {
    GameData& g = game_;
    // One tally serves for every sort of place, because a location is just a number: two nouns and
    // a creature at 5 make counts[5] equal 3.
    std::map<int, int> counts;
    std::set<int> anchors;
    for (const NounRecord& n : g.Nouns) {
        ++counts[n.Location];
        // Collects the nouns that others are placed by; a noun in this set becomes an anchor below
        // unless its own IsAnchor line says otherwise.
        if (n.PositionAnchor != 0) anchors.insert(n.PositionAnchor);
    }
    for (const CreatureRecord& c : g.Creatures) ++counts[c.Location];
    // A place where nothing stands is not in the tally, and asking for it gives 0.
    for (std::size_t i = 0; i < g.Rooms.size(); ++i)
        if (!IsExplicit(&g.Rooms[i], "ContentsCount"))
            g.Rooms[i].ContentsCount = static_cast<std::int16_t>(counts[kFirstRoom + i]);
    for (std::size_t i = 0; i < g.Nouns.size(); ++i) {
        NounRecord& n = g.Nouns[i];
        if (!IsExplicit(&n, "ContentsCount"))
            n.ContentsCount = static_cast<std::int16_t>(counts[kFirstNoun + i]);
        // An IsAnchor line in the source wins, even when it says no and other nouns name this one.
        if (!IsExplicit(&n, "IsAnchor")) n.IsAnchor = anchors.count(kFirstNoun + i) > 0;
    }
    for (std::size_t i = 0; i < g.Creatures.size(); ++i)
        if (!IsExplicit(&g.Creatures[i], "ContentsCount"))
            g.Creatures[i].ContentsCount = static_cast<std::int16_t>(counts[kFirstCreature + i]);
    // Set without a look at the settings, which are read later and may replace both numbers.
    g.CarriedCount = static_cast<std::int16_t>(counts[kCarried]);
    g.WornCount = static_cast<std::int16_t>(counts[kWorn]);
}

void SourceReader::FillSettings() {
    GameData& g = game_;
    // The default follows from the entries, so BuildCommands must have run.
    g.HasCommands = !g.Entries.empty();
    std::set<std::string> seen;
    for (const SourceLine& l : decls_.front().Lines) {
        std::string key = UpperCase(l.Key);
        if (key == "DEFINE") continue;
        if (key == "SYNONYM") continue;  // read before the entries
        // The first value stays. DEFINE and SYNONYM are passed over above, because they may stand
        // on many lines.
        if (!seen.insert(key).second) {
            Error(l.Number, l.Key + " is given twice");
            continue;
        }
        if (key == "GAME") {
            // The name is put into capitals, so "cave" becomes CAVE.
            std::string name = UpperCase(l.Value);
            if (name.empty() || name.size() > 8 ||
                name.find_first_of(" ./\\\"") != std::string::npos)
                Error(l.Number,
                      "the game name must be 1 to 8 characters, without blanks, dots or slashes");
            g.BaseName = name;
        } else if (key == "CHECKREFERENCES") {
            continue;  // read before everything else
        } else if (key == "HASCOMMANDS") {
            if (auto b = Bool(l)) {
                // Saying yes without any entries is allowed; saying no while there are some
                // contradicts the source.
                if (!*b && !g.Entries.empty())
                    Error(l.Number, "HasCommands no, but the game has command entries");
                g.HasCommands = *b;
            }
        } else if (auto v = OneRef(
                       l, key == "STARTROOM" || key == "TREASUREROOM" ? kRoomKind : kAnyKind)) {
            // Pairs each key that takes a number with its field, so a new setting of this sort
            // needs a row here and an entry in kSettings.
            static const std::pair<const char*, std::int16_t GameData::*> kNumbers[] = {
                {"STARTROOM", &GameData::StartRoom},
                {"TREASUREROOM", &GameData::TreasureRoom},
                {"MAXSCORE", &GameData::MaxScore},
                {"CARRIEDCOUNT", &GameData::CarriedCount},
                {"WORNCOUNT", &GameData::WornCount}};
            for (const auto& [k, member] : kNumbers)
                if (key == k) g.*member = *v;
            // 0 means no treasure room. The start room is not tested here but after the loop,
            // where its default is covered too.
            if (key == "TREASUREROOM" && *v != 0)
                CheckExists(l.Number, l.Key, *v, l.Value, kRoomKind);
        }
    }
    // Looks among the declared rooms rather than at the table's size, because a skipped number has
    // a record in the table as well.
    if (!rooms_.count(g.StartRoom))
        Error(decls_.front().Line + 1,
              "the start room " + std::to_string(g.StartRoom) + " is not a declared room");
}

void SourceReader::ReadVerbSynonyms() {
    for (const SourceLine& l : decls_.front().Lines)
        if (SameIgnoringCase(l.Key, "synonym")) Synonym(l);
}

void SourceReader::Synonym(const SourceLine& l) {
    std::string value = l.Value;
    // Splits the verb from its words: "GET take grab" gives GET and "take grab", which is stored
    // as " TAKE GRAB ". A verb alone gives an empty list.
    std::size_t split = value.find_first_of(" \t");
    std::string verb = value.substr(0, split);
    std::string rest = split == std::string::npos ? "" : Trim(value.substr(split));
    int slot = VerbSlotOf(UpperCase(verb));
    // Slot 0 is refused here too, although a command's head accepts it.
    if (slot <= 0) {
        Error(l.Number, "'" + verb + "' is not a verb name (for example GET or DUMMY_VERB1)" +
                            NearestVerbName(UpperCase(verb)));
        return;
    }
    if (auto v = WordList(l, rest)) {
        // A second line for the same verb is an error even when the words differ; all of a verb's
        // synonyms belong on one line.
        if (synonymSet_.count(slot))
            Error(l.Number, "the synonyms of " + UpperCase(verb) + " are given twice");
        synonymSet_.insert(slot);
        game_.VerbSynonyms[slot] = *v;
    }
}
}  // namespace yarne::build
