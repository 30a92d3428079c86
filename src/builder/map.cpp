#include "builder/map.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "builder/entry_facts.h"
#include "platform/cp437.h"
#include "state/tokens.h"
#include "state/vocabulary.h"
#include "world/text.h"

namespace yarne::build {
namespace {

// The grid the rooms are laid out on, in inches: a column per step east,
// a row per step north.
constexpr double kColumnWidth = 3;
constexpr double kRowHeight = 1.6;
constexpr int kCompassDirections = 8;  // NORTH ... SOUTHWEST, the first exits

struct Cell {
    int X = 0;
    int Y = 0;
    auto operator<=>(const Cell&) const = default;
};

// The step of each compass exit, in the order of the exits: north, south,
// east, west, northeast, northwest, southeast, southwest.
constexpr std::array<Cell, kCompassDirections> kSteps{
    {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
// The side of a room an exit leaves from, as a DOT compass port.
constexpr std::array<const char*, kCompassDirections> kPorts{"n",  "s",  "e",  "w",
                                                             "ne", "nw", "se", "sw"};
// Where to put a room that only up, down, in, out, a passage or a script
// leads to: beside the room it is reached from, up to the upper right,
// down to the lower right, the rest to the right first.
constexpr std::array<int, kCompassDirections> kUpFirst{4, 5, 2, 3, 0, 6, 7, 1};
constexpr std::array<int, kCompassDirections> kDownFirst{6, 7, 2, 3, 1, 4, 5, 0};
constexpr std::array<int, kCompassDirections> kAsideFirst{2, 6, 4, 1, 3, 7, 5, 0};
constexpr int kUp = 8;
constexpr int kDown = 9;

std::string Quoted(std::string_view pcText) {
    std::string out = "\"";
    for (char c : Cp437ToUtf8(pcText)) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

std::string Node(int room) {
    return "r" + std::to_string(room);
}

std::string Direction(int index) {
    return LowerCase(kDirectionWords[static_cast<std::size_t>(index)]);
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

const RoomRecord& RoomOf(const GameData& game, int room) {
    return game.Rooms[static_cast<std::size_t>(room - kFirstRoom)];
}
const NounRecord* NounOf(const GameData& game, int n) {
    const int i = n - kFirstNoun;
    return i >= 0 && i < static_cast<int>(game.Nouns.size()) ? &game.Nouns[i] : nullptr;
}
const CreatureRecord* CreatureOf(const GameData& game, int n) {
    const int i = n - kFirstCreature;
    return i >= 0 && i < static_cast<int>(game.Creatures.size()) ? &game.Creatures[i] : nullptr;
}

// "brass lamp": a thing as the player would call it.
template <typename Record>
std::string Called(const Record& r) {
    const std::string adjective = TrimUpper(r.Adjective.view());
    return LowerCase((adjective.empty() || adjective == "NONE" ? "" : adjective + " ") +
                     r.Name.str());
}

// ---------------------------------------------------------------- layout

// A way from one room to another that the layout follows: an exit (its
// index) or a passage or a script (-1).
struct Link {
    int From = 0;
    int To = 0;
    int Exit = -1;
};

std::vector<Link> LinksOf(const GameData& game, const std::vector<EntryFacts>& facts) {
    std::vector<Link> links;
    for (int r = kFirstRoom; r <= game.LastRoom; ++r) {
        if (!IsGameRoom(game, r)) continue;
        const RoomRecord& room = RoomOf(game, r);
        for (int d = 0; d < kExitCount; ++d)
            if (IsGameRoom(game, room.Exits[static_cast<std::size_t>(d)]))
                links.push_back({r, room.Exits[static_cast<std::size_t>(d)], d});
        if (IsGameRoom(game, room.PassageDestination))
            links.push_back({r, room.PassageDestination, -1});
    }
    for (const EntryFacts& f : facts) {
        if (!f.Rooms || f.Rooms->empty()) continue;
        const int from = *f.Rooms->begin();
        for (const MadeExit& e : f.Exits)
            if (IsGameRoom(game, e.To) && e.Direction >= 1 && e.Direction <= kExitCount)
                links.push_back({from, e.To, e.Direction - 1});
        for (int to : f.Moves)
            if (IsGameRoom(game, to)) links.push_back({from, to, -1});
    }
    // Compass exits first, so that they decide where rooms go.
    std::stable_sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
        const bool ca = a.Exit >= 0 && a.Exit < kCompassDirections;
        const bool cb = b.Exit >= 0 && b.Exit < kCompassDirections;
        return ca && !cb;
    });
    return links;
}

Cell Plus(Cell a, Cell b) {
    return {a.X + b.X, a.Y + b.Y};
}
Cell Minus(Cell a, Cell b) {
    return {a.X - b.X, a.Y - b.Y};
}

class Layout {
  public:
    Layout(const GameData& game, const std::vector<EntryFacts>& facts)
        : game_(game), links_(LinksOf(game, facts)) {
        std::vector<int> rooms;
        if (IsGameRoom(game, game.StartRoom)) rooms.push_back(game.StartRoom);
        for (int r = kFirstRoom; r <= game.LastRoom; ++r)
            if (IsGameRoom(game, r) && r != game.StartRoom) rooms.push_back(r);
        for (int r : rooms) {
            if (cells_.count(r)) continue;
            // A room nothing placed leads to starts a part of its own, below
            // the rest.
            int lowest = 1;
            for (const auto& [room, cell] : cells_) lowest = std::min(lowest, cell.Y);
            Put(r, Free({0, cells_.empty() ? 0 : lowest - 2}, kAsideFirst));
            Spread(r);
        }
    }

    Cell At(int room) const { return cells_.at(room); }
    // A free side of a room (west, south, north or east) for the mark that
    // points at the start room.
    Cell FreeSide(int room) const {
        const Cell c = At(room);
        for (int d : {3, 1, 0, 2}) {
            const Cell there = Plus(c, kSteps[static_cast<std::size_t>(d)]);
            if (!taken_.count(there)) return kSteps[static_cast<std::size_t>(d)];
        }
        return kSteps[3];
    }

  private:
    void Put(int room, Cell c) {
        cells_[room] = c;
        taken_.insert(c);
    }

    // The cell itself when it is free, else the nearest free one around it.
    Cell Free(Cell c, const std::array<int, kCompassDirections>& order) const {
        return taken_.count(c) ? Around(c, order) : c;
    }
    // The nearest free cell around a cell, the directions tried in `order`.
    Cell Around(Cell c, const std::array<int, kCompassDirections>& order) const {
        for (int ring = 1;; ++ring)
            for (int d : order) {
                const Cell step = kSteps[static_cast<std::size_t>(d)];
                const Cell there{c.X + step.X * ring, c.Y + step.Y * ring};
                if (!taken_.count(there)) return there;
            }
    }

    // Where a room goes that `exit` of the room at `from` leads to (or, with
    // `back`, that leads by `exit` to the room at `from`).
    Cell Beside(Cell from, int exit, bool back) const {
        if (exit >= 0 && exit < kCompassDirections) {
            const Cell step = kSteps[static_cast<std::size_t>(exit)];
            return Free(back ? Minus(from, step) : Plus(from, step), kAsideFirst);
        }
        const bool up = (exit == kUp) != back;
        const bool down = (exit == kDown) != back;
        return Around(from, up ? kUpFirst : down ? kDownFirst : kAsideFirst);
    }

    // Places the rooms reached from `first`, nearest first, each beside the
    // room it is reached from (or that it leads to).
    void Spread(int first) {
        std::deque<int> next{first};
        while (!next.empty()) {
            const int r = next.front();
            next.pop_front();
            for (const Link& l : links_) {
                const bool out = l.From == r && !cells_.count(l.To);
                const bool in = l.To == r && !cells_.count(l.From);
                if (!out && !in) continue;
                const int other = out ? l.To : l.From;
                Put(other, Beside(cells_.at(r), l.Exit, in));
                next.push_back(other);
            }
        }
    }

    const GameData& game_;
    std::vector<Link> links_;
    std::map<int, Cell> cells_;
    std::set<Cell> taken_;
};

std::string Pinned(double x, double y) {
    std::ostringstream out;
    out << "pos=\"" << x << "," << y << "!\"";
    return out.str();
}

std::string PinnedAt(Cell c) {
    return Pinned(c.X * kColumnWidth, c.Y * kRowHeight);
}

// ---------------------------------------------------------------- rooms

// Where a thing is in the end, through what holds it: a room, or 0.
int OutermostRoom(const GameData& game, int thing) {
    int at = thing;
    for (int steps = 0; steps <= kMaxCreature; ++steps) {
        if (const NounRecord* n = NounOf(game, at))
            at = n->Location;
        else if (const CreatureRecord* c = CreatureOf(game, at))
            at = c->Location;
        else
            break;
    }
    if (at == kCarried || at == kWorn) return game.StartRoom;
    return IsGameRoom(game, at) ? at : 0;
}

// The creatures and the treasures that start in each room, a line each:
// "shaggy hound, 5 points", "giant spider, hostile".
std::map<int, std::vector<std::string>> ListedThings(const GameData& game) {
    std::map<int, std::vector<std::string>> listed;
    auto points = [](int p) { return std::to_string(p) + (p == 1 ? " point" : " points"); };
    for (std::size_t i = 0; i < game.Creatures.size(); ++i) {
        const CreatureRecord& c = game.Creatures[i];
        const int room = OutermostRoom(game, kFirstCreature + static_cast<int>(i));
        if (room == 0) continue;
        std::string line = Called(c);
        if (c.Hostile) line += ", hostile";
        if (c.Points > 0) line += ", " + points(c.Points);
        listed[room].push_back(line);
    }
    for (std::size_t i = 0; i < game.Nouns.size(); ++i) {
        const NounRecord& n = game.Nouns[i];
        const int number = kFirstNoun + static_cast<int>(i);
        const int room = OutermostRoom(game, number);
        if (n.Points <= 0 || room == 0) continue;
        listed[room].push_back(Called(n) + ", " + points(n.Points));
        if (n.Location == kCarried || n.Location == kWorn)
            listed[room].push_back("(carried)");
        else if (const NounRecord* holder = NounOf(game, n.Location))
            listed[room].push_back("(in the " + Called(*holder) + ")");
        else if (const CreatureRecord* owner = CreatureOf(game, n.Location))
            listed[room].push_back("(with the " + Called(*owner) + ")");
    }
    return listed;
}

void WriteRooms(std::ostringstream& out, const GameData& game, const Layout& layout) {
    const auto listed = ListedThings(game);
    for (int r = kFirstRoom; r <= game.LastRoom; ++r) {
        if (!IsGameRoom(game, r)) continue;
        const RoomRecord& room = RoomOf(game, r);
        std::string label = Quoted(room.Name.view());
        if (auto it = listed.find(r); it != listed.end()) {
            label.pop_back();
            label += "\\n";
            for (const std::string& line : it->second) label += "\\n" + line;
            label += "\"";
        }
        out << "  " << Node(r) << " [label=" << label;
        if (room.WinsGame)
            out << ", shape=doubleoctagon";
        else if (room.EndsGame)
            out << ", shape=octagon";
        std::vector<std::string> style;
        if (r == game.StartRoom) style.push_back("bold");
        if (room.LightRequirement > 0) style.push_back("filled");
        if (!style.empty()) out << ", style=\"" << Joined(style) << "\"";
        if (room.LightRequirement > 0) out << ", fillcolor=gray75";
        out << ", " << PinnedAt(layout.At(r)) << "];\n";
    }
    if (!IsGameRoom(game, game.StartRoom)) return;
    const Cell start = layout.At(game.StartRoom);
    const Cell side = layout.FreeSide(game.StartRoom);
    out << "  start [shape=point, "
        << Pinned((start.X + side.X * 0.5) * kColumnWidth, (start.Y + side.Y * 0.5) * kRowHeight)
        << "];\n  start -> " << Node(game.StartRoom) << ";\n";
}

// ---------------------------------------------------------------- locks

const int kIfThingLocked = TokenCodeOf("IfThingLocked").value_or(-1);
const int kIfThingClosed = TokenCodeOf("IfThingClosed").value_or(-1);
const int kIfThingUnlocked = TokenCodeOf("IfThingUnlocked").value_or(-1);
const int kIfThingOpen = TokenCodeOf("IfThingOpen").value_or(-1);
const int kCommandDone = TokenCodeOf("CommandDone").value_or(-1);

// The nouns that start locked, by number and by name.
struct Locks {
    const GameData& Game;

    const NounRecord* Locked(int n) const {
        const NounRecord* noun = NounOf(Game, n);
        return noun && noun->IsLocked ? noun : nullptr;
    }
    const NounRecord* LockedNamed(const Word& name) const {
        for (const NounRecord& n : Game.Nouns)
            if (n.IsLocked && n.Name == name) return &n;
        return nullptr;
    }
    // "locked: oak door (brass key)".
    std::string Marked(const NounRecord& n) const {
        std::string out = "locked: " + Called(n);
        if (const NounRecord* key = NounOf(Game, n.Key)) out += " (" + Called(*key) + ")";
        return out;
    }

    // A lock that an entry's exits stand behind: a locked noun it unlocks or
    // opens, or the LockedDoor of the rooms it runs in.
    std::string Behind(const CommandEntry& e, const EntryFacts& f) const {
        for (int n : f.Opened)
            if (const NounRecord* noun = Locked(n)) return Marked(*noun);
        if (f.OpensSubject)
            if (const NounRecord* noun = LockedNamed(e.NounWord)) return Marked(*noun);
        if (f.Rooms && !f.Rooms->empty() &&
            std::all_of(f.Rooms->begin(), f.Rooms->end(),
                        [&](int r) { return IsGameRoom(Game, r) && RoomOf(Game, r).LockedDoor; }))
            return "locked door";
        return "";
    }

    // The lock that keeps a direction's entry from letting the player go:
    // its conditions ask that a locked noun still be locked or closed, and
    // it ends the command.
    std::string Guarding(const EntryFacts& f) const {
        if (std::none_of(f.Tokens.begin(), f.Tokens.end(),
                         [](const EntryToken& t) { return t.Code == kCommandDone; }))
            return "";
        for (const EntryToken& t : f.Conditions.MustHold) {
            const bool shut =
                (!t.Negated && (t.Code == kIfThingLocked || t.Code == kIfThingClosed)) ||
                (t.Negated && (t.Code == kIfThingUnlocked || t.Code == kIfThingOpen));
            if (const NounRecord* noun = shut ? Locked(t.P1) : nullptr) return Marked(*noun);
        }
        return "";
    }
};

// The locks marked on the exits of rooms: room and exit index -> mark.
std::map<std::pair<int, int>, std::string> GuardedExits(const GameData& game,
                                                        const std::vector<EntryFacts>& facts) {
    const Locks locks{game};
    std::map<std::pair<int, int>, std::string> guarded;
    for (std::size_t i = 0; i < facts.size() && i < game.Entries.size(); ++i) {
        const int slot = BuiltInVerbSlot(game.Entries[i].VerbWord.view());
        if (slot < 1 || slot > kExitCount || !facts[i].Rooms) continue;
        const std::string mark = locks.Guarding(facts[i]);
        if (mark.empty()) continue;
        for (int r : *facts[i].Rooms) guarded.emplace(std::pair{r, slot - 1}, mark);
    }
    return guarded;
}

// ---------------------------------------------------------------- exits

std::string Ports(int fromExit, int backExit) {
    std::string out;
    if (fromExit >= 0 && fromExit < kCompassDirections)
        out += ", tailport=" + std::string(kPorts[static_cast<std::size_t>(fromExit)]);
    if (backExit >= 0 && backExit < kCompassDirections)
        out += ", headport=" + std::string(kPorts[static_cast<std::size_t>(backExit)]);
    return out;
}

// The exits between two rooms, both ways in one edge; a lock on either way
// is marked on it.
void WriteExits(std::ostringstream& out, const GameData& game,
                const std::map<std::pair<int, int>, std::string>& guarded) {
    std::map<std::pair<int, int>, std::vector<int>> ways;
    for (int r = kFirstRoom; r <= game.LastRoom; ++r) {
        if (!IsGameRoom(game, r)) continue;
        const RoomRecord& room = RoomOf(game, r);
        for (int d = 0; d < kExitCount; ++d) {
            const int to = room.Exits[static_cast<std::size_t>(d)];
            if (IsGameRoom(game, to)) ways[{r, to}].push_back(d);
        }
    }
    auto words = [](const std::vector<int>& exits) {
        std::vector<std::string> out;
        for (int d : exits) out.push_back(Direction(d));
        return Joined(out);
    };
    for (const auto& [pair, there] : ways) {
        const auto [from, to] = pair;
        auto back = ways.find({to, from});
        const bool twoWay = from != to && back != ways.end();
        if (twoWay && to < from) continue;  // drawn with the other
        std::string label = words(there);
        std::string lock;
        for (int d : there)
            if (auto g = guarded.find({from, d}); g != guarded.end()) lock = g->second;
        if (twoWay) {
            label += " / " + words(back->second);
            for (int d : back->second)
                if (auto g = guarded.find({to, d}); g != guarded.end()) lock = g->second;
        }
        if (!lock.empty()) label += "\\n" + lock;
        out << "  " << Node(from) << " -> " << Node(to) << " [label=\"" << label << "\"";
        if (twoWay) out << ", dir=both";
        if (from != to) out << Ports(there.front(), twoWay ? back->second.front() : -1);
        if (!lock.empty()) out << ", color=firebrick, fontcolor=firebrick";
        out << "];\n";
    }
}

// "pray", "pull rope": the command of an entry as the player types it, the
// game's first word for a verb of its own.
std::string CommandWords(const GameData& game, const CommandEntry& e) {
    std::string verb = LowerCase(e.VerbWord.str());
    const int slot = BuiltInVerbSlot(e.VerbWord.view());
    if (slot >= 0 && slot < static_cast<int>(game.VerbSynonyms.size()) &&
        e.VerbWord.str().starts_with("DUMMY_VERB")) {
        const std::string first = TrimUpper(game.VerbSynonyms[static_cast<std::size_t>(slot)]);
        if (!first.empty()) verb = LowerCase(first.substr(0, first.find(' ')));
    }
    for (const Word* w : {&e.NounWord, &e.ObjectWord})
        if (!(*w == "ANY")) verb += " " + LowerCase(w->str());
    return verb;
}

// Passages, and the exits and moves that scripts make: dashed, from the
// rooms the script's conditions name, or from "any room" apart.
void WriteMadeExits(std::ostringstream& out, const GameData& game,
                    const std::vector<EntryFacts>& facts, const Layout& layout) {
    for (int r = kFirstRoom; r <= game.LastRoom; ++r) {
        if (!IsGameRoom(game, r)) continue;
        const int to = RoomOf(game, r).PassageDestination;
        if (IsGameRoom(game, to))
            out << "  " << Node(r) << " -> " << Node(to) << " [label=\"passage\", style=dashed];\n";
    }
    const Locks locks{game};
    std::set<std::string> lines;
    std::set<std::string> anywhere;
    for (std::size_t i = 0; i < facts.size() && i < game.Entries.size(); ++i) {
        const EntryFacts& f = facts[i];
        const std::string lock = locks.Behind(game.Entries[i], f);
        std::vector<std::pair<int, std::string>> edges;  // to, attributes
        for (const MadeExit& e : f.Exits) {
            if (!IsGameRoom(game, e.To) || e.Direction < 1 || e.Direction > kExitCount) continue;
            std::string label = Direction(e.Direction - 1) + " (script)";
            if (!lock.empty()) label += "\\n" + lock;
            std::string attributes = "label=\"" + label + "\", style=dashed";
            if (!lock.empty()) attributes += ", color=firebrick, fontcolor=firebrick";
            edges.emplace_back(e.To, attributes);
        }
        for (int to : f.Moves)
            if (IsGameRoom(game, to))
                edges.emplace_back(to, "label=\"" + CommandWords(game, game.Entries[i]) +
                                           " (script move)\", style=dashed");
        for (const auto& [to, attributes] : edges) {
            const std::string tail = " -> " + Node(to) + " [" + attributes + "];\n";
            if (!f.Rooms) {
                anywhere.insert("  anywhere" + tail);
                continue;
            }
            for (int r : *f.Rooms) lines.insert("  " + Node(r) + tail);
        }
    }
    for (const std::string& l : lines) out << l;
    if (anywhere.empty()) return;
    int lowest = 0;
    int left = 0;
    for (int r = kFirstRoom; r <= game.LastRoom; ++r)
        if (IsGameRoom(game, r)) {
            lowest = std::min(lowest, layout.At(r).Y);
            left = std::min(left, layout.At(r).X);
        }
    out << "  anywhere [label=\"any room\\n(script exits from a room its conditions do not "
           "name)\", shape=box, style=dashed, "
        << Pinned(left * kColumnWidth, (lowest - 1) * kRowHeight) << "];\n";
    for (const std::string& l : anywhere) out << l;
}

}  // namespace

std::string MapDot(const GameData& game) {
    const std::vector<EntryFacts> facts = ReadEntryFacts(game);
    const Layout layout(game, facts);
    std::ostringstream out;
    out << "digraph " << Quoted(game.BaseName) << " {\n";
    out << "  layout=neato;\n  splines=true;\n  node [shape=box];\n";
    WriteRooms(out, game, layout);
    WriteExits(out, game, GuardedExits(game, facts));
    WriteMadeExits(out, game, facts, layout);
    out << "}\n";
    return out.str();
}

}  // namespace yarne::build
