/*
 * Looks for things in a built game that are legal but would leave play broken, and gathers a
 * warning for each in one list. CheckGame makes a single Checker, which reads the facts of the
 * command entries once, and then runs the checks one after another; they share the game, the
 * source map and the facts and change nothing but the warnings. An entry is known by its index
 * from 0, the same in Game.Entries, Facts and Where.EntryLines, while rooms, nouns and creatures
 * are known by their game numbers. At the end the warnings are sorted by source line.
 */
#include "builder/check.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "builder/clashes.h"
#include "builder/entry_facts.h"
#include "builder/source_reader.h"
#include "parser/parser.h"
#include "state/tokens.h"
#include "state/vocabulary.h"
#include "world/text.h"

namespace yarne::build {
namespace {

// Game, Where and File are references, so a Checker must not outlive what CheckGame was given.
// CheckGame fills the fields by position, so their order here has to match the braces there.
struct Checker {
    const GameData& Game;
    const SourceMap& Where;
    const std::string& File;
    // Facts[i] describes Game.Entries[i]. Several checks index both with the same i, so neither
    // may be sorted or filtered alone.
    std::vector<EntryFacts> Facts;
    std::vector<SourceError> Warnings;

    // A line of 0 means that the source gives no place for the warning; such warnings come first
    // after the sort.
    void Warn(int line, const std::string& what) {
        Warnings.push_back({File, line, "warning: " + what});
    }
    // Gives 0 for a number the source never wrote down. Checks that should speak only of things
    // written in the source ask Where.Lines.count first.
    int LineOf(int number) const {
        auto it = Where.Lines.find(number);
        return it == Where.Lines.end() ? 0 : it->second;
    }
    // The keys are looked up exactly as given, and the callers here pass them in capitals, as in
    // "MAXSCORE".
    int SettingLine(const char* key) const {
        auto it = Where.SettingLines.find(key);
        return it == Where.SettingLines.end() ? 0 : it->second;
    }
    // "room cellar", or "room 7" for one without a name.
    std::string Named(const char* kind, int number) const {
        return std::string(kind) + " " + NameOf(number);
    }
    // Falls back to the digits, so a warning can still be written for a number without a name.
    std::string NameOf(int number) const {
        auto it = Where.Names.find(number);
        return it == Where.Names.end() ? std::to_string(number) : it->second;
    }
    // Messages have a name map of their own, so a message number must not go through NameOf:
    // message 7 and room 7 are different things.
    std::string MessageNamed(int number) const {
        auto it = Where.MessageNames.find(number);
        return "message " + (it == Where.MessageNames.end() ? std::to_string(number) : it->second);
    }
    // "noun lamp" or "creature troll".
    std::string ThingNamed(int number) const {
        // Splits on kFirstCreature alone, so it expects the number of a noun or creature; a room's
        // number would come out as a noun.
        return Named(number >= kFirstCreature ? "creature" : "noun", number);
    }
    // Takes the index from 0, not the entry number from 1 that FirstEntry and LastEntry use.
    int EntryLine(std::size_t entry) const {
        return entry < Where.EntryLines.size() ? Where.EntryLines[entry] : 0;
    }

    // Turns a noun's number into its record: kFirstNoun is index 0, kFirstNoun + 2 is index 2.
    // Numbers outside the table give null, so callers may pass a location, a key or a 0 and use
    // the result as the test for "is this a noun".
    const NounRecord* Noun(int n) const {
        const int i = n - kFirstNoun;
        return i >= 0 && i < static_cast<int>(Game.Nouns.size()) ? &Game.Nouns[i] : nullptr;
    }
    // Gives null for what IsGameRoom refuses, so loops over room numbers can step across gaps and
    // Reachable can queue exits unchecked.
    const RoomRecord* Room(int n) const {
        return IsGameRoom(Game, n) ? &Game.Rooms[n - kFirstRoom] : nullptr;
    }

    // The rooms the player can come to from the start room: by exits,
    // passages, and the exits and moves of scripts (from the rooms their
    // conditions name, or from anywhere).
    // Without `without`: the rooms reached without passing through it.
    std::set<int> Reachable(int without = 0) const {
        // leads holds the ways out of each room; fromAnywhere holds rooms that a script can lead
        // to from a place its conditions do not pin down. Targets are stored unfiltered, since the
        // walk below drops those that are not rooms.
        std::map<int, std::set<int>> leads;
        std::set<int> fromAnywhere;
        for (int r = kFirstRoom; r <= Game.LastRoom; ++r) {
            const RoomRecord* room = Room(r);
            if (!room) continue;
            for (int to : room->Exits) leads[r].insert(to);
            leads[r].insert(room->PassageDestination);
        }
        // Moves and made exits count alike. An entry without a Rooms set may run in any room, so
        // its targets become extra starting points. That can count too many rooms as reached but
        // does not lose one, which keeps the warnings on the careful side.
        for (const EntryFacts& f : Facts) {
            std::vector<int> targets = f.Moves;
            for (const MadeExit& e : f.Exits) targets.push_back(e.To);
            if (!f.Rooms) {
                fromAnywhere.insert(targets.begin(), targets.end());
                continue;
            }
            // The way back that SetExit makes starts in a room already reached.
            for (int r : *f.Rooms) leads[r].insert(targets.begin(), targets.end());
        }
        // A breadth-first walk from the start room and the extra starting points together.
        std::set<int> seen;
        std::deque<int> next{Game.StartRoom};
        next.insert(next.end(), fromAnywhere.begin(), fromAnywhere.end());
        while (!next.empty()) {
            const int r = next.front();
            next.pop_front();
            // The insert into seen must come last: it marks the room and also says whether it is
            // new, which ends the walk when exits lead in circles. The room `without` is dropped
            // before it is marked, so it is neither in the result nor a way onward. With exits 1
            // to 2 to 3 and start room 1, Reachable(2) gives only room 1.
            if (!Room(r) || r == without || !seen.insert(r).second) continue;
            for (int to : leads[r]) next.push_back(to);
        }
        return seen;
    }

    // Near means the start room itself and the rooms one exit away. Passages and exits made by
    // scripts are not followed here.
    void HostileAtTheStart() {
        std::set<int> near{Game.StartRoom};
        if (const RoomRecord* start = Room(Game.StartRoom))
            for (int to : start->Exits) near.insert(to);
        for (std::size_t i = 0; i < Game.Creatures.size(); ++i) {
            const CreatureRecord& c = Game.Creatures[i];
            const int number = kFirstCreature + static_cast<int>(i);
            // Any ProvocationLimit other than 0 is enough to keep a creature out of this warning.
            if (!c.Hostile || c.ProvocationLimit != 0 || !near.count(c.Location)) continue;
            Warn(LineOf(number),
                 Named("creature", number) + " is hostile with ProvocationLimit 0 " +
                     (c.Location == Game.StartRoom ? "in the start room"
                                                   : "next to the start room") +
                     ": it attacks the player at once (give it a ProvocationLimit)");
        }
    }

    // Rooms without a source line are passed over, as there is nothing the writer could mend. The
    // winning room gets its own wording because without it the game cannot be won by reaching that
    // room.
    void UnreachableRooms() {
        const std::set<int> reached = Reachable();
        for (int r = kFirstRoom; r <= Game.LastRoom; ++r) {
            const RoomRecord* room = Room(r);
            if (!room || reached.count(r) || !Where.Lines.count(r)) continue;
            if (room->WinsGame)
                Warn(LineOf(r), "the winning " + Named("room", r) +
                                    " cannot be reached: no exit, passage or script leads there "
                                    "from the start room");
            else
                Warn(LineOf(r), "no exit, passage or script leads to " + Named("room", r) +
                                    " from the start room");
        }
    }

    // A message counts as shown if any entry names it, even an entry that EntriesThatNeverRun
    // reports; that warning then stands for both.
    void UnshownMessages() {
        std::set<int> shown;
        for (const EntryFacts& f : Facts) shown.insert(f.Messages.begin(), f.Messages.end());
        for (const auto& [number, line] : Where.MessageLines)
            if (!shown.count(number)) Warn(line, "no script shows " + MessageNamed(number));
    }

    // Whether a script brings thing `number`, named `name`, into play.
    bool BroughtByAScript(int number, const std::string& name) const {
        // A script can place a thing by its number, or place whatever noun the command named. In
        // the second case the entry's noun word decides: under GET LAMP only the thing named LAMP
        // is brought, while under GET ANY each thing is.
        for (std::size_t i = 0; i < Facts.size(); ++i) {
            if (Facts[i].Placed.count(number)) return true;
            const std::string subject = Game.Entries[i].NounWord.str();
            if (Facts[i].PlacesSubject && (subject == "ANY" || subject == name)) return true;
        }
        return false;
    }

    void ThingsNowhere() {
        // Speaks only when all three hold: the thing starts at kNowhere, it has a line in the
        // source, and no script places it. The script search runs last because it goes through all
        // the entries.
        auto check = [&](int number, int location, const std::string& name) {
            if (location != kNowhere || !Where.Lines.count(number) ||
                BroughtByAScript(number, name))
                return;
            Warn(LineOf(number),
                 ThingNamed(number) + " starts nowhere, and no script brings it into play");
        };
        for (std::size_t i = 0; i < Game.Nouns.size(); ++i)
            check(kFirstNoun + static_cast<int>(i), Game.Nouns[i].Location,
                  Game.Nouns[i].Name.str());
        for (std::size_t i = 0; i < Game.Creatures.size(); ++i)
            check(kFirstCreature + static_cast<int>(i), Game.Creatures[i].Location,
                  Game.Creatures[i].Name.str());
    }

    void DoorsThatNeverOpen() {
        // Rooms in which some entry changes exits. One such entry without a room condition sets
        // `anywhere`, and then no door is reported, since that entry might serve any of them.
        std::set<int> changed;
        bool anywhere = false;
        for (const EntryFacts& f : Facts) {
            if (f.Exits.empty()) continue;
            if (!f.Rooms)
                anywhere = true;
            else
                changed.insert(f.Rooms->begin(), f.Rooms->end());
        }
        for (int r = kFirstRoom; r <= Game.LastRoom; ++r) {
            const RoomRecord* room = Room(r);
            if (!room || !room->LockedDoor || anywhere || changed.count(r)) continue;
            Warn(LineOf(r),
                 Named("room", r) +
                     " is marked LockedDoor, but no script changes its exits (SetExit): "
                     "LockedDoor changes only what DOOR answers, so its door never opens");
        }
    }

    void CarriedThings() {
        // A number that is not a noun gives false, so a Key or Weapon that names no noun is not
        // reported as too heavy to carry.
        auto cannotBeCarried = [&](int n) {
            const NounRecord* noun = Noun(n);
            return noun && !noun->Movable;
        };
        for (std::size_t i = 0; i < Game.Nouns.size(); ++i) {
            // Key 0 means that the noun has no key; the 0 is tested before the number is looked
            // up.
            const int key = Game.Nouns[i].Key;
            const int number = kFirstNoun + static_cast<int>(i);
            if (key != 0 && cannotBeCarried(key))
                Warn(LineOf(number), "the Key of " + Named("noun", number) + ", " +
                                         Named("noun", key) +
                                         ", cannot be carried (it is not Movable)");
        }
        // The same test for weapons, where 0 again means none. The warning goes to the creature's
        // line because that is where the Weapon is written.
        for (std::size_t i = 0; i < Game.Creatures.size(); ++i) {
            const int weapon = Game.Creatures[i].Weapon;
            const int number = kFirstCreature + static_cast<int>(i);
            if (weapon != 0 && cannotBeCarried(weapon))
                Warn(LineOf(number),
                     "the Weapon of " + Named("creature", number) + ", " + Named("noun", weapon) +
                         ", cannot be carried (it is not Movable), so it cannot be thrown");
        }
    }

    void Score() {
        // TreasureRoom 0 means the game has none. With one, a single noun with more than 0 points
        // is enough to satisfy this check.
        if (Game.TreasureRoom != 0 &&
            std::none_of(Game.Nouns.begin(), Game.Nouns.end(),
                         [](const NounRecord& n) { return n.Points > 0; }))
            Warn(SettingLine("TREASUREROOM"),
                 "the game has a TreasureRoom, but no noun scores points there");
        // The end summary's possible score when MaxScore is 0, and the
        // points the player can be given.
        int computed = 0;
        // The two sums part over negative points: a room of 10 and a noun of -5 make computed 5
        // but given 10, as a loss is not something the player can be given.
        int given = 0;
        auto count = [&](int points) {
            computed += points;
            given += std::max(points, 0);
        };
        for (const RoomRecord& r : Game.Rooms) count(r.Points);
        for (const NounRecord& n : Game.Nouns) count(n.Points);
        for (const CreatureRecord& c : Game.Creatures) count(c.Points);
        // Only entries whose AddScore is above 0 count, each once however often it could run.
        // firstAddScore keeps the first known line among them, as the place for the last warning
        // here.
        int scripts = 0;
        int firstAddScore = 0;
        for (std::size_t i = 0; i < Facts.size(); ++i) {
            if (Facts[i].Points <= 0) continue;
            scripts += Facts[i].Points;
            if (firstAddScore == 0) firstAddScore = EntryLine(i);
        }
        // From here on given covers the scripts too, and both warnings below depend on it. With 20
        // points in rooms and 15 in scripts, MaxScore 35 is silent, MaxScore 30 draws the first
        // warning, and MaxScore 0 draws the second, which names 20 as the possible score and
        // proposes 35.
        given += scripts;
        if (Game.MaxScore > 0 && Game.MaxScore != given)
            Warn(SettingLine("MAXSCORE"),
                 "MaxScore is " + std::to_string(Game.MaxScore) +
                     ", but the rooms, nouns and creatures give " + std::to_string(given) +
                     " points with the scripts' AddScore (each counted once)");
        // Cannot fire together with the warning above, as the two need opposite signs of MaxScore.
        // Without scoring scripts the computed sum is left to stand.
        if (Game.MaxScore <= 0 && scripts > 0)
            Warn(firstAddScore,
                 "MaxScore is not given, so the possible score is the " + std::to_string(computed) +
                     " points of the rooms, nouns and creatures, but the scripts' AddScore give " +
                     std::to_string(scripts) + " more (each counted once): write MaxScore " +
                     std::to_string(given));
    }

    // ---- things in a loop, dark rooms, locks, synonyms, treasures

    const CreatureRecord* Creature(int n) const {
        // Works as Noun does: null for a number outside the creature table.
        const int i = n - kFirstCreature;
        return i >= 0 && i < static_cast<int>(Game.Creatures.size()) ? &Game.Creatures[i] : nullptr;
    }
    // The Location of a noun or creature; nothing for any other number.
    std::optional<int> LocationOf(int thing) const {
        // Having a value is also the test for "this is a thing, not a place". The walks through
        // holders below stop at the first number that gives nothing here: a room, carried, worn or
        // nowhere.
        if (const NounRecord* n = Noun(thing)) return n->Location;
        if (const CreatureRecord* c = Creature(thing)) return c->Location;
        return std::nullopt;
    }
    std::vector<int> AllThings() const {
        std::vector<int> things;
        for (std::size_t i = 0; i < Game.Nouns.size(); ++i)
            things.push_back(kFirstNoun + static_cast<int>(i));
        for (std::size_t i = 0; i < Game.Creatures.size(); ++i)
            things.push_back(kFirstCreature + static_cast<int>(i));
        return things;
    }

    // Things whose Locations lead round to themselves are in no room and
    // with no player: they vanish in play.
    void ThingsInALoop() {
        // A set of sets, since the same loop is found again from each of its members and must be
        // reported once.
        std::set<std::set<int>> loops;
        for (int first : AllThings()) {
            std::vector<int> chain{first};
            // Climbs from holder to holder while the place is itself a thing, and stops when a
            // holder is already in the chain.
            for (auto at = LocationOf(first); at && LocationOf(*at); at = LocationOf(*at)) {
                auto seen = std::find(chain.begin(), chain.end(), *at);
                if (seen != chain.end()) {
                    // Only the part from the repeated holder on is the loop. With the lamp in the
                    // box, the box in the bag and the bag in the box, the chain is lamp, box, bag
                    // and then box again, so the loop is box and bag; the lamp merely hangs from
                    // it and is not named.
                    loops.insert(std::set<int>(seen, chain.end()));
                    break;
                }
                chain.push_back(*at);
            }
        }
        for (const std::set<int>& loop : loops) {
            std::vector<std::string> names;
            int line = 0;
            for (int thing : loop) {
                names.push_back(ThingNamed(thing));
                // Takes the lowest known line among the members. A 0 is replaced by whatever comes
                // next and never replaces a real line.
                if (line == 0 || (LineOf(thing) != 0 && LineOf(thing) < line)) line = LineOf(thing);
            }
            if (names.size() == 1)
                Warn(line,
                     names[0] + " is inside itself: it is in no room, so it vanishes in play");
            else
                Warn(line, JoinedWithAnd(names) +
                               " are inside each other in a loop: none of them is in a room, "
                               "so they vanish in play");
        }
    }

    // One word comes back alone, two as "a and b", three as "a, b and c", and an empty list as "".
    static std::string JoinedWithAnd(const std::vector<std::string>& words) {
        std::string out;
        for (std::size_t i = 0; i < words.size(); ++i)
            out += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
        return out;
    }

    // Where a thing is in the end, through the things that hold it: a room,
    // carried, worn or nowhere (also for a thing in a loop).
    int OutermostPlace(int thing) const {
        // A number that is not a thing has no location and ends as nowhere.
        int at = LocationOf(thing).value_or(kNowhere);
        for (int steps = 0; LocationOf(at); ++steps) {
            // Things in a loop would be climbed for ever, so the climb gives up after more steps
            // than there can be things and answers nowhere.
            if (steps > kMaxCreature) return kNowhere;
            at = *LocationOf(at);
        }
        return at;
    }

    // Whether the player can have thing `light` with them in dark room
    // `room`: it lies there, starts with the player, a script brings it, or
    // it can be carried in from a room reached without passing through the
    // dark room.
    bool CanLight(int light, int room, const std::set<int>& reachedFirst) const {
        // The light has to be a noun; a creature's number gives false.
        const NounRecord* noun = Noun(light);
        if (!noun) return false;
        // Uses the outermost place, so a lamp in a box in the player's hands counts as carried,
        // and one in a box in the dark room counts as lying there.
        const int place = OutermostPlace(light);
        if (place == room || place == kCarried || place == kWorn) return true;
        int at = light;
        // Asks about the light and then about each holder in turn, because a script that brings
        // the box also brings the lamp inside it. Creature(at) cannot be null here: the loop
        // condition has just shown that `at` is a noun or a creature, and holder has ruled out the
        // noun. The step limit again guards against loops.
        for (int steps = 0; steps <= kMaxCreature && LocationOf(at); ++steps) {
            const NounRecord* holder = Noun(at);
            if (BroughtByAScript(at, holder ? holder->Name.str() : Creature(at)->Name.str()))
                return true;
            at = *LocationOf(at);
        }
        // Only the light itself must be Movable. Whether its holder is open, or would give it up,
        // is not looked at.
        return noun->Movable && reachedFirst.count(place) > 0;
    }

    // LightRequirement is read in three ways: 0 or less needs no light, 1 is met by any noun that
    // is a LightSource, and another value is the number of the one noun that will do.
    void DarkRooms() {
        for (int r = kFirstRoom; r <= Game.LastRoom; ++r) {
            const RoomRecord* room = Room(r);
            if (!room || room->LightRequirement <= 0 || !Where.Lines.count(r)) continue;
            std::vector<int> lights;
            if (room->LightRequirement == 1) {
                for (std::size_t i = 0; i < Game.Nouns.size(); ++i)
                    if (Game.Nouns[i].LightSource)
                        lights.push_back(kFirstNoun + static_cast<int>(i));
            } else if (Noun(room->LightRequirement)) {
                // Added only if such a noun exists, so a wrong number leaves the list empty and
                // gets the "no such noun" wording below.
                lights.push_back(room->LightRequirement);
            }
            const std::string dark =
                Named("room", r) + " is dark (LightRequirement " +
                (room->LightRequirement == 1 ? std::string("1") : NameOf(room->LightRequirement)) +
                ")";
            if (lights.empty()) {
                Warn(LineOf(r),
                     dark + ", but the game has " +
                         (room->LightRequirement == 1 ? "no light source (LightSource) to see it by"
                                                      : "no such noun to see it by"));
                continue;
            }
            // Worked out anew for each dark room with that room shut off, so a lamp that can be
            // reached only through the dark does not count as a light for it.
            const std::set<int> reachedFirst = Reachable(r);
            if (std::none_of(lights.begin(), lights.end(),
                             [&](int l) { return CanLight(l, r, reachedFirst); }))
                Warn(LineOf(r), dark + ", but no " +
                                    (room->LightRequirement == 1 ? "light source" : "such noun") +
                                    " can be carried there: none lies there or in a room "
                                    "reached before it, starts with the player, or is brought "
                                    "by a script");
        }
    }

    // A lock is in question only if the noun is both Lockable and Locked, has Key 0 and is written
    // in the source. With a key set, CarriedThings looks at whether that key can be carried.
    void LocksWithoutKeys() {
        for (std::size_t i = 0; i < Game.Nouns.size(); ++i) {
            const NounRecord& n = Game.Nouns[i];
            const int number = kFirstNoun + static_cast<int>(i);
            if (!n.Lockable || !n.IsLocked || n.Key != 0 || !Where.Lines.count(number)) continue;
            // Unlocked, opened, or swapped for another by a script.
            bool opened = BroughtByAScript(number, n.Name.str());
            // The noun word is matched as in BroughtByAScript: an entry that opens its subject
            // counts for this noun if its word is ANY or the noun's Name. The search ends at the
            // first entry that helps.
            for (std::size_t e = 0; e < Facts.size() && !opened; ++e) {
                const std::string subject = Game.Entries[e].NounWord.str();
                opened = Facts[e].Opened.count(number) ||
                         (Facts[e].OpensSubject && (subject == "ANY" || subject == n.Name.str()));
            }
            if (!opened)
                Warn(LineOf(number), Named("noun", number) +
                                         " is Lockable and Locked, but it has no Key and no script "
                                         "unlocks or opens it (UnlockThing, OpenThing): it stays "
                                         "locked");
        }
    }

    void SynonymsNotMatched() {
        // A generic lambda, because nouns and creatures are different record types that share the
        // fields used here.
        auto check = [&](int number, const auto& record) {
            // Splitting first means that a list with no words in it counts as having no synonyms.
            const auto words = SplitWords(record.Synonyms.view());
            if (record.MatchSynonyms || words.empty() || !Where.Lines.count(number)) return;
            Warn(LineOf(number), ThingNamed(number) +
                                     " has Synonyms but not MatchSynonyms, so the game does not "
                                     "understand " +
                                     JoinedWithAnd(words) +
                                     " (MatchSynonyms makes it answer to its Synonyms only: list " +
                                     record.Name.str() + " among them too)");
        };
        for (std::size_t i = 0; i < Game.Nouns.size(); ++i)
            check(kFirstNoun + static_cast<int>(i), Game.Nouns[i]);
        for (std::size_t i = 0; i < Game.Creatures.size(); ++i)
            check(kFirstCreature + static_cast<int>(i), Game.Creatures[i]);
    }

    // Points of 0 or less do not make a treasure, so scenery that costs points is left alone.
    void TreasuresThatCannotBeMoved() {
        for (std::size_t i = 0; i < Game.Nouns.size(); ++i) {
            const NounRecord& n = Game.Nouns[i];
            const int number = kFirstNoun + static_cast<int>(i);
            if (n.Points <= 0 || n.Movable || !Where.Lines.count(number)) continue;
            Warn(LineOf(number), Named("noun", number) +
                                     " has Points but is not Movable: it cannot be carried, so "
                                     "it scores only while the player stands beside it");
        }
    }

    // ---- entries that can never run

    // A token as written: "Not IfFlagOn lever_oiled", with the names the
    // source gave its parameters.
    std::string TokenText(std::size_t entry, const EntryToken& t) const {
        // The code is used as an index, so the token must carry a code from the token table.
        const TokenInfo& info = Tokens()[static_cast<std::size_t>(t.Code)];
        std::string out = std::string(t.Negated ? "Not " : "") + info.Name;
        const std::vector<std::string> none;
        const auto& names = entry < Where.EntryNames.size() ? Where.EntryNames[entry] : none;
        for (int k = 0; k < info.Params; ++k) {
            // The parameters follow the token's own word in the entry: with the token at word 4,
            // its first parameter is word 5 and its second is word 6.
            const auto word = static_cast<std::size_t>(t.Word + 1 + k);
            const int value = k == 0 ? t.P1 : t.P2;
            const TokenParamKind kind = info.Kinds[static_cast<std::size_t>(k)];
            if (word < names.size() && !names[word].empty())
                out += " " + names[word];
            else if (kind != kNumberParam && kind != kRoomBoundParam)
                out += " " + NameOf(value);
            else
                out += " " + std::to_string(value);
        }
        return out;
    }

    // "command GET LAMP", the entry's words without the ANY at its end.
    std::string EntryHead(std::size_t entry) const {
        const CommandEntry& e = Game.Entries[entry];
        // The trimming stops at one word, so an entry for any verb still reads "command ANY". An
        // ANY before a real word stays, since dropping it would move the object into the noun's
        // place.
        std::vector<std::string> words{e.VerbWord.str(), e.NounWord.str(), e.ObjectWord.str()};
        while (words.size() > 1 && words.back() == "ANY") words.pop_back();
        std::string out = "command";
        for (const std::string& w : words) out += " " + w;
        return out;
    }

    // Alone marks a clash within a single condition; Second then adds nothing and is not printed.
    std::string ClashText(std::size_t entry, const Clash& c) const {
        if (c.Alone) return TokenText(entry, c.First) + " can never hold";
        return TokenText(entry, c.First) + " and " + TokenText(entry, c.Second) +
               " cannot both hold";
    }

    // Why the conditions of an entry can never all hold, or "".
    std::string ContradictionOf(std::size_t entry) const {
        // The conditions outside any Or are tried first, as a clash there settles the entry
        // whatever the alternatives say.
        const EntryConditions& c = Facts[entry].Conditions;
        if (auto clash = ClashIn(Game, c.MustHold)) return ClashText(entry, *clash);
        if (c.Alternatives.empty()) return "";
        std::vector<std::string> why;
        // Each alternative is tried together with the conditions that must hold anyway, and one
        // that fits is enough to let the entry run. For A and (B or C), the entry is dead only if
        // A clashes with B and A also clashes with C, and the text then gives both reasons.
        for (const auto& alternative : c.Alternatives) {
            std::vector<EntryToken> all = c.MustHold;
            all.insert(all.end(), alternative.begin(), alternative.end());
            auto clash = ClashIn(Game, all);
            if (!clash) return "";
            why.push_back(ClashText(entry, *clash));
        }
        std::string out = "none of the conditions it joins with Or can hold (";
        for (std::size_t i = 0; i < why.size(); ++i) out += (i ? "; " : "") + why[i];
        return out + ")";
    }

    // The words a command's noun or object can be when it reaches the
    // scripts: a thing's Name (the parser gives a synonym typed as the
    // Name), the words the parser takes without a thing, a number, and
    // the words a redirection writes.
    std::set<std::string> WordsThatReachScripts() const {
        // Holds only the names and the redirected words. The words taken without a thing and the
        // numbers are recognised by UnansweredWord itself.
        std::set<std::string> words;
        for (const NounRecord& n : Game.Nouns) words.insert(n.Name.str());
        for (const CreatureRecord& c : Game.Creatures) words.insert(c.Name.str());
        for (const CommandEntry& e : Game.Entries)
            if (e.TargetSlot >= kRedirectBase) {
                words.insert(e.NounWord.str());
                words.insert(e.ObjectWord.str());
            }
        return words;
    }

    std::string UnansweredWord(std::size_t entry, const std::set<std::string>& reach) const {
        const CommandEntry& e = Game.Entries[entry];
        // Slots 1 to kExitCount + 1 are taken as the directions.
        const int slot = BuiltInVerbSlot(e.VerbWord.view());
        // A direction takes any word after it, unchecked.
        if (e.VerbWord == "ANY" || (slot >= 1 && slot <= kExitCount + 1)) return "";
        for (const Word* w : {&e.NounWord, &e.ObjectWord}) {
            const std::string word = w->str();
            // An empty word is not a number, though all_of would say so, hence the separate test.
            const bool number = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
                return c >= '0' && c <= '9';
            });
            if (word == "ANY" || reach.count(word) || IsSpecialNounWord(word) || number) continue;
            std::string why = "no noun or creature is named " + word;
            // Explains the likeliest slip. If the noun LAMP has the synonym LANTERN, an entry GET
            // LANTERN is never reached, because the typed LANTERN arrives as LAMP. The first thing
            // with that synonym is named and the rest are not searched.
            for (int thing : AllThings()) {
                const NounRecord* n = Noun(thing);
                const auto& synonyms = n ? n->Synonyms : Creature(thing)->Synonyms;
                const auto& name = n ? n->Name : Creature(thing)->Name;
                if (ListHasWord(synonyms.view(), word)) {
                    why += " (" + ThingNamed(thing) + " answers to " + word +
                           ", but its commands reach the scripts as " + name.str() + ")";
                    break;
                }
            }
            return why;
        }
        return "";
    }

    // An earlier entry of the slot that ends the scan whenever it runs and
    // matches every command that `entry` matches.
    std::optional<std::size_t> ShadowOf(std::size_t entry) const {
        const CommandEntry& e = Game.Entries[entry];
        // One way only: GET ANY covers GET LAMP, but GET LAMP does not cover GET ANY.
        auto covers = [](const Word& earlier, const Word& later) {
            return earlier == "ANY" || earlier == later;
        };
        // FirstEntry and LastEntry count entries from 1, so the index is compared as entry + 1; a
        // last below 0 marks a slot without entries. With first 3 and last 6, the entry at index 4
        // is number 5, and numbers 3 and 4 are tried as its shadow.
        for (int s = 0; s < kVerbSlots; ++s) {
            const int first = Game.FirstEntry[static_cast<std::size_t>(s)];
            const int last = Game.LastEntry[static_cast<std::size_t>(s)];
            if (last < 0 || static_cast<int>(entry) + 1 < first ||
                static_cast<int>(entry) + 1 > last)
                continue;
            for (int k = first; k < static_cast<int>(entry) + 1; ++k) {
                const auto i = static_cast<std::size_t>(k - 1);
                if (i >= Game.Entries.size()) break;
                const CommandEntry& before = Game.Entries[i];
                // A redirecting entry is not taken as a shadow, nor is one whose AlwaysStopsWith
                // is 0, which means that the scan may go on after it.
                if (before.TargetSlot >= kRedirectBase || !Facts[i].AlwaysStopsWith) continue;
                if (covers(before.VerbWord, e.VerbWord) && covers(before.NounWord, e.NounWord) &&
                    covers(before.ObjectWord, e.ObjectWord))
                    return i;
            }
        }
        return std::nullopt;
    }

    // Gives at most one warning for an entry, with the first reason found: a word that never
    // arrives, then conditions that clash, then an earlier entry that always ends the scan.
    // Redirecting entries are passed over.
    void EntriesThatNeverRun() {
        const std::set<std::string> reach = WordsThatReachScripts();
        for (std::size_t i = 0; i < Game.Entries.size() && i < Facts.size(); ++i) {
            if (Game.Entries[i].TargetSlot >= kRedirectBase) continue;
            std::string why = UnansweredWord(i, reach);
            if (why.empty()) why = ContradictionOf(i);
            if (why.empty())
                if (auto earlier = ShadowOf(i)) {
                    const char* stop =
                        Tokens()[static_cast<std::size_t>(Facts[*earlier].AlwaysStopsWith)].Name;
                    why = "the entry before it on line " + std::to_string(EntryLine(*earlier)) +
                          " (" + EntryHead(*earlier) + ") always ends with " + stop +
                          ", so this one is never tried";
                }
            if (!why.empty()) Warn(EntryLine(i), EntryHead(i) + " can never run: " + why);
        }
    }
};

}  // namespace

std::vector<SourceError> CheckGame(const GameData& game, const SourceMap& where,
                                   const std::string& fileName) {
    // ReadEntryFacts has to run on this same game, as its result is matched to game.Entries by
    // index.
    Checker c{game, where, fileName, ReadEntryFacts(game), {}};
    c.HostileAtTheStart();
    c.UnreachableRooms();
    c.UnshownMessages();
    c.ThingsNowhere();
    c.DoorsThatNeverOpen();
    c.CarriedThings();
    c.Score();
    c.ThingsInALoop();
    c.DarkRooms();
    c.LocksWithoutKeys();
    c.SynonymsNotMatched();
    c.TreasuresThatCannotBeMoved();
    c.EntriesThatNeverRun();
    // The sort is stable and compares lines only, so warnings for the same line keep the order of
    // the calls above.
    std::stable_sort(c.Warnings.begin(), c.Warnings.end(),
                     [](const SourceError& a, const SourceError& b) { return a.Line < b.Line; });
    return c.Warnings;
}

}  // namespace yarne::build
