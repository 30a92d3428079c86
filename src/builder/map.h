// The map of a game's rooms in Graphviz's DOT language.
#pragma once

#include <string>

#include "builder/game_data.h"

namespace yarne::build {

// Rooms by name (the start room bold and pointed at, ending rooms octagons,
// winning rooms double octagons); exits labelled by direction, both ways in
// one line with two heads, one way with one; passages and the exits that
// scripts make dashed, a script's exit drawn from the rooms its conditions
// name, or else from "any room", apart.
std::string MapDot(const GameData& game);

}  // namespace yarne::build
