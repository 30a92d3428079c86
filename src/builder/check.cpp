#include "builder/check.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>

#include "builder/entry_facts.h"

namespace yarne::build {
namespace {

struct Checker {
    const GameData& Game;
    const SourceMap& Where;
    const std::string& File;
    std::vector<EntryFacts> Facts;
    std::vector<SourceError> Warnings;

    void Warn(int line, const std::string& what) {
        Warnings.push_back({File, line, "warning: " + what});
    }
    int LineOf(int number) const {
        auto it = Where.Lines.find(number);
        return it == Where.Lines.end() ? 0 : it->second;
    }
    int SettingLine(const char* key) const {
        auto it = Where.SettingLines.find(key);
        return it == Where.SettingLines.end() ? 0 : it->second;
    }
    // "room cellar", or "room 7" for one without a name.
    std::string Named(const char* kind, int number) const {
        auto it = Where.Names.find(number);
        return std::string(kind) + " " +
               (it == Where.Names.end() ? std::to_string(number) : it->second);
    }

    const NounRecord* Noun(int n) const {
        const int i = n - kFirstNoun;
        return i >= 0 && i < static_cast<int>(Game.Nouns.size()) ? &Game.Nouns[i] : nullptr;
    }
    const RoomRecord* Room(int n) const {
        return IsGameRoom(Game, n) ? &Game.Rooms[n - kFirstRoom] : nullptr;
    }

    // The rooms the player can come to from the start room: by exits,
    // passages, and the exits and moves of scripts (from the rooms their
    // conditions name, or from anywhere).
    std::set<int> Reachable() const {
        std::map<int, std::set<int>> leads;
        std::set<int> fromAnywhere;
        for (int r = kFirstRoom; r <= Game.LastRoom; ++r) {
            const RoomRecord* room = Room(r);
            if (!room) continue;
            for (int to : room->Exits) leads[r].insert(to);
            leads[r].insert(room->PassageDestination);
        }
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
        std::set<int> seen;
        std::deque<int> next{Game.StartRoom};
        next.insert(next.end(), fromAnywhere.begin(), fromAnywhere.end());
        while (!next.empty()) {
            const int r = next.front();
            next.pop_front();
            if (!Room(r) || !seen.insert(r).second) continue;
            for (int to : leads[r]) next.push_back(to);
        }
        return seen;
    }

    void HostileAtTheStart() {
        std::set<int> near{Game.StartRoom};
        if (const RoomRecord* start = Room(Game.StartRoom))
            for (int to : start->Exits) near.insert(to);
        for (std::size_t i = 0; i < Game.Creatures.size(); ++i) {
            const CreatureRecord& c = Game.Creatures[i];
            const int number = kFirstCreature + static_cast<int>(i);
            if (!c.Hostile || c.ProvocationLimit != 0 || !near.count(c.Location)) continue;
            Warn(LineOf(number),
                 Named("creature", number) + " is hostile with ProvocationLimit 0 " +
                     (c.Location == Game.StartRoom ? "in the start room"
                                                   : "next to the start room") +
                     ": it attacks the player at once (give it a ProvocationLimit)");
        }
    }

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

    void UnshownMessages() {
        std::set<int> shown;
        for (const EntryFacts& f : Facts) shown.insert(f.Messages.begin(), f.Messages.end());
        for (const auto& [number, line] : Where.MessageLines)
            if (!shown.count(number))
                Warn(line, "no script shows message " + std::to_string(number));
    }

    void NounsNowhere() {
        std::set<int> placed;
        std::set<std::string> subjects;
        for (std::size_t i = 0; i < Facts.size(); ++i) {
            placed.insert(Facts[i].Placed.begin(), Facts[i].Placed.end());
            if (Facts[i].PlacesSubject) subjects.insert(Game.Entries[i].NounWord.str());
        }
        const bool anySubject = subjects.count("ANY") > 0;
        for (std::size_t i = 0; i < Game.Nouns.size(); ++i) {
            const NounRecord& n = Game.Nouns[i];
            const int number = kFirstNoun + static_cast<int>(i);
            if (n.Location != kNowhere || !Where.Lines.count(number) || placed.count(number) ||
                anySubject || subjects.count(n.Name.str()))
                continue;
            Warn(LineOf(number),
                 Named("noun", number) + " starts nowhere, and no script brings it into play");
        }
    }

    void DoorsThatNeverOpen() {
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
        auto cannotBeCarried = [&](int n) {
            const NounRecord* noun = Noun(n);
            return noun && !noun->Movable;
        };
        for (std::size_t i = 0; i < Game.Nouns.size(); ++i) {
            const int key = Game.Nouns[i].Key;
            const int number = kFirstNoun + static_cast<int>(i);
            if (key != 0 && cannotBeCarried(key))
                Warn(LineOf(number), "the Key of " + Named("noun", number) + ", " +
                                         Named("noun", key) +
                                         ", cannot be carried (it is not Movable)");
        }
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
        if (Game.TreasureRoom != 0 &&
            std::none_of(Game.Nouns.begin(), Game.Nouns.end(),
                         [](const NounRecord& n) { return n.Points > 0; }))
            Warn(SettingLine("TREASUREROOM"),
                 "the game has a TreasureRoom, but no noun scores points there");
        int total = 0;
        for (const RoomRecord& r : Game.Rooms) total += r.Points;
        for (const NounRecord& n : Game.Nouns) total += n.Points;
        for (const CreatureRecord& c : Game.Creatures) total += c.Points;
        for (const EntryFacts& f : Facts) total += f.Points;
        if (Game.MaxScore > 0 && Game.MaxScore < total)
            Warn(SettingLine("MAXSCORE"),
                 "MaxScore is " + std::to_string(Game.MaxScore) +
                     ", but the rooms, nouns and "
                     "creatures give " +
                     std::to_string(total) +
                     " points with the scripts' AddScore (each counted once)");
    }
};

}  // namespace

std::vector<SourceError> CheckGame(const GameData& game, const SourceMap& where,
                                   const std::string& fileName) {
    Checker c{game, where, fileName, ReadEntryFacts(game), {}};
    c.HostileAtTheStart();
    c.UnreachableRooms();
    c.UnshownMessages();
    c.NounsNowhere();
    c.DoorsThatNeverOpen();
    c.CarriedThings();
    c.Score();
    std::stable_sort(c.Warnings.begin(), c.Warnings.end(),
                     [](const SourceError& a, const SourceError& b) { return a.Line < b.Line; });
    return c.Warnings;
}

}  // namespace yarne::build
