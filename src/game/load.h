// Reading a compiled game into the world model.
#pragma once

namespace yarne {

struct Game;

// Reads the ".DA1" to ".DA5" files, opens the ".D$$" file, resets the game
// state, clears the screen and prints the introduction. A missing, short or
// oversized game file ends the program with a message naming the file.
void LoadGame(Game& g);

}  // namespace yarne
