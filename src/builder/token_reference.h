// The reference of every condition and action token, for game authors:
// written from the token table, as Markdown.
#pragma once

#include <string>

namespace yarne::build {

std::string TokenReference();

}  // namespace yarne::build
