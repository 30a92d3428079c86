// The map of a game's rooms in Graphviz's DOT language.
#pragma once

#include <string>

#include "builder/game_data.h"

namespace yarne::build {

// Rooms laid out by the compass (north up, east right: each room pinned
// where its exits put it, for Graphviz's neato layout) and shown by name:
// the start room bold and pointed at, ending rooms octagons, winning rooms
// double octagons, dark rooms shaded, the creatures and treasures that start
// there listed in them. Exits labelled by direction, both ways in one line
// with two heads, one way with one; passages and the exits and moves that
// scripts make dashed, a script's drawn from the rooms its conditions name,
// or else from "any room", apart; a lock marked in red on its exit.
std::string MapDot(const GameData& game);

}  // namespace yarne::build
