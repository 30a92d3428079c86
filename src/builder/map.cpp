#include "builder/map.h"

#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "builder/entry_facts.h"
#include "platform/cp437.h"
#include "world/text.h"

namespace yarne::build {
namespace {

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
    std::string word = kDirectionWords[static_cast<std::size_t>(index)];
    for (char& c : word) c = static_cast<char>(c - 'A' + 'a');
    return word;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

void WriteRooms(std::ostringstream& out, const GameData& game) {
    for (int r = kFirstRoom; r <= game.LastRoom; ++r) {
        if (!IsGameRoom(game, r)) continue;
        const RoomRecord& room = game.Rooms[static_cast<std::size_t>(r - kFirstRoom)];
        out << "  " << Node(r) << " [label=" << Quoted(room.Name.view());
        if (room.WinsGame)
            out << ", shape=doubleoctagon";
        else if (room.EndsGame)
            out << ", shape=octagon";
        if (r == game.StartRoom) out << ", style=bold";
        out << "];\n";
    }
    if (IsGameRoom(game, game.StartRoom))
        out << "  start [shape=point];\n  start -> " << Node(game.StartRoom) << ";\n";
}

// The exits between two rooms, both ways in one edge.
void WriteExits(std::ostringstream& out, const GameData& game) {
    std::map<std::pair<int, int>, std::vector<std::string>> ways;
    for (int r = kFirstRoom; r <= game.LastRoom; ++r) {
        if (!IsGameRoom(game, r)) continue;
        const RoomRecord& room = game.Rooms[static_cast<std::size_t>(r - kFirstRoom)];
        for (int d = 0; d < kExitCount; ++d) {
            const int to = room.Exits[static_cast<std::size_t>(d)];
            if (IsGameRoom(game, to)) ways[{r, to}].push_back(Direction(d));
        }
    }
    for (const auto& [pair, there] : ways) {
        const auto [from, to] = pair;
        auto back = ways.find({to, from});
        const bool twoWay = from != to && back != ways.end();
        if (twoWay && to < from) continue;  // drawn with the other
        out << "  " << Node(from) << " -> " << Node(to) << " [label=\"" << Joined(there);
        if (twoWay)
            out << " / " << Joined(back->second) << "\", dir=both";
        else
            out << "\"";
        out << "];\n";
    }
}

void WriteMadeExits(std::ostringstream& out, const GameData& game) {
    for (int r = kFirstRoom; r <= game.LastRoom; ++r) {
        if (!IsGameRoom(game, r)) continue;
        const int to = game.Rooms[static_cast<std::size_t>(r - kFirstRoom)].PassageDestination;
        if (IsGameRoom(game, to))
            out << "  " << Node(r) << " -> " << Node(to) << " [label=\"passage\", style=dashed];\n";
    }
    std::set<std::string> lines;
    std::set<std::string> anywhere;
    for (const EntryFacts& f : ReadEntryFacts(game)) {
        for (const MadeExit& e : f.Exits) {
            if (!IsGameRoom(game, e.To) || e.Direction < 1 || e.Direction > kExitCount) continue;
            const std::string label =
                " [label=\"" + Direction(e.Direction - 1) + " (script)\", style=dashed];\n";
            if (!f.Rooms) {
                anywhere.insert("  anywhere -> " + Node(e.To) + label);
                continue;
            }
            for (int r : *f.Rooms) lines.insert("  " + Node(r) + " -> " + Node(e.To) + label);
        }
    }
    for (const std::string& l : lines) out << l;
    if (anywhere.empty()) return;
    out << "  subgraph cluster_anywhere {\n    label=\"script exits from a room its conditions "
           "do not name\";\n    style=dashed;\n    anywhere [label=\"any room\", "
           "shape=plaintext];\n"
           "  }\n";
    for (const std::string& l : anywhere) out << l;
}

}  // namespace

std::string MapDot(const GameData& game) {
    std::ostringstream out;
    out << "digraph " << Quoted(game.BaseName) << " {\n";
    out << "  node [shape=box];\n";
    WriteRooms(out, game);
    WriteExits(out, game);
    WriteMadeExits(out, game);
    out << "}\n";
    return out.str();
}

}  // namespace yarne::build
