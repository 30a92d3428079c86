#pragma once

namespace yarne {

struct Game;

// PRINT ORDER FORM: the form file on the printer and the screen.
void PrintOrderForm(Game& g);

}  // namespace yarne
