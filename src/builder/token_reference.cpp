/*
 * Builds a Markdown text out of a fixed introduction and three tables. The function at the end
 * gives each table an inclusive range of codes, the table writer fetches the row for each code
 * from the shared token table, and a helper spells out its parameters. Names, kinds and meanings
 * come from that table, so a change there shows here without an edit.
 */
#include "builder/token_reference.h"

#include "state/tokens.h"

namespace yarne::build {
namespace {

constexpr const char* kIntroduction =
    "Every token of a command entry, by code. The parameters follow the token\n"
    "name in the source, as many as the table gives; p1 and p2 stand for them.\n"
    "A parameter is a number or a declared name:\n"
    "\n"
    "- *room*: a room of the game;\n"
    "- *thing*: a noun or a creature of the game;\n"
    "- *place*: where a thing can be: `nowhere`, `carried`, `worn`, a room, a\n"
    "  noun or a creature;\n"
    "- *message*: a message of the game;\n"
    "- *room or 0*: a room of the game, or 0 for none;\n"
    "- *room number*: a number compared with the player's room number;\n"
    "- *number*: any number (flags are 0 to 255, turn counters and variables\n"
    "  0 to 9); `SetExit`'s exit also by its direction, `north` ... `exit`.\n"
    "\n"
    "A room, thing, place or message that the game does not have is a mistake\n"
    "(`file:line: ...`), whether it is given by name or by number.\n";

// Only the first Params entries of Kinds count; two of them give their two names with a comma
// between.
std::string Parameters(const TokenInfo& t) {
    if (t.Params == 0) return "";
    std::string out;
    for (int p = 0; p < t.Params; ++p) {
        if (p > 0) out += ", ";
        out += TokenParamName(t.Kinds[static_cast<std::size_t>(p)]);
    }
    return out;
}

void Table(std::string& out, int first, int last, const char* heading, const char* column) {
    out += std::string("\n### ") + heading + "\n\n";
    out += std::string("| code | token | parameters | ") + column + " |\n";
    out += "|---|---|---|---|\n";
    // The code doubles as the index into Tokens(), so that table must have an entry for each code
    // up to and including last.
    for (int c = first; c <= last; ++c) {
        const TokenInfo& t = Tokens()[static_cast<std::size_t>(c)];
        out += "| " + std::to_string(t.Code) + " | `" + t.Name + "` | " + Parameters(t) + " | " +
               t.Meaning + " |\n";
    }
}

}  // namespace

std::string TokenReference() {
    std::string out = kIntroduction;
    // Both ends are inclusive, hence the - 1: kTokenNot opens the next table.
    Table(out, 0, kTokenNot - 1, "Conditions", "true when");
    Table(out, kTokenNot, kTokenOr, "Not and Or", "meaning");
    Table(out, kFirstActionCode, kLastTokenCode, "Actions", "what it does");
    return out;
}

}  // namespace yarne::build
