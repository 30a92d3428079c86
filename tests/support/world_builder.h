// Small worlds built in code for unit tests.
#pragma once

#include <string>

#include "startup/startup.h"
#include "state/game.h"
#include "world/world.h"

namespace yarne::testing {

// Sets the loaded ranges and gives every room 2..lastRoom a plain name.
inline void MakeWorld(Game& g, int lastRoom, int lastNoun, int lastCreature = 0) {
    InitVerbNames(g);
    GameState& s = g.Play.World.State;
    s.LastRoom = static_cast<std::int16_t>(lastRoom);
    s.LastNoun = static_cast<std::int16_t>(lastNoun);
    s.LastCreature = static_cast<std::int16_t>(lastCreature);
    s.CurrentRoom = 2;
    s.StartRoom = 2;
    for (int r = 2; r <= lastRoom; ++r) g.Play.World.Rooms[r].Name = "Room " + std::to_string(r);
    for (int n = 200; n <= lastNoun; ++n) {
        g.Play.World.Nouns[n - 200].PositionText = "none";
        g.Play.World.Nouns[n - 200].Adjective = " ";
    }
}

// Puts a noun or creature somewhere, keeping the contents counts right.
inline void Place(Game& g, int thing, int location);

inline NounRecord& Noun(Game& g, int n) {
    return g.Play.World.Nouns[n - 200];
}
inline CreatureRecord& Creature(Game& g, int n) {
    return g.Play.World.Creatures[n - 300];
}

}  // namespace yarne::testing

#include "world/queries.h"

namespace yarne::testing {

inline void Place(Game& g, int thing, int location) {
    std::int16_t& loc = thing >= 300 ? Creature(g, thing).Location : Noun(g, thing).Location;
    AdjustContentsCount(g.Play.World, loc, -1);
    loc = static_cast<std::int16_t>(location);
    AdjustContentsCount(g.Play.World, location, +1);
}

}  // namespace yarne::testing
