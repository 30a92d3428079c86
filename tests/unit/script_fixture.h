// A world for the command-script tests: rooms 2..10, nouns 200..209,
// creatures 300..302, the verb table, and helpers that build command entries,
// the slot index and message texts in code.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "parser/parser.h"
#include "script/interpreter.h"
#include "state/tokens.h"
#include "test_game.h"
#include "world_builder.h"

namespace yarne::testing {

// Token codes by name, so that entries read like the author wrote them.
inline int T(std::string_view name) {
    auto code = TokenCodeOf(name);
    EXPECT_TRUE(code.has_value()) << name;
    return code.value_or(0);
}

// A token by name followed by its parameter words.
inline std::vector<int> Tok(std::string_view name, std::vector<int> params = {}) {
    std::vector<int> words{T(name)};
    words.insert(words.end(), params.begin(), params.end());
    return words;
}
// Token lists one after another.
inline std::vector<int> Seq(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct ScriptWorld : TestGame {
    explicit ScriptWorld(std::string keys = {}) : TestGame(std::move(keys)) {
        MakeWorld(g, 10, 209, 302);
        g.Play.World.State.HasCommands = true;
        g.Story.Commands.VerbLastEntry.fill(-1);
        for (int n = 200; n <= 209; ++n) {
            Noun(g, n).Name = "NOUN" + std::to_string(n);
            Noun(g, n).ShortDescription = "Noun " + std::to_string(n) + " lies here.";
        }
        for (int c = 300; c <= 302; ++c) {
            Creature(g, c).Name = "CREATURE" + std::to_string(c);
            Creature(g, c).ShortDescription = "Creature " + std::to_string(c) + " is here.";
        }
    }
    // Appends an entry; returns its number.
    int Add(std::string_view verb, std::string_view noun, std::string_view object,
            const std::vector<int>& tokens, int targetSlot = 0) {
        CommandEntry e;
        e.TargetSlot = static_cast<std::int16_t>(targetSlot);
        e.VerbWord = verb;
        e.NounWord = noun;
        e.ObjectWord = object;
        EXPECT_LE(tokens.size(), e.Tokens.size());
        std::size_t i = 0;
        for (int t : tokens)
            if (i < e.Tokens.size()) e.Tokens[i++] = static_cast<std::int16_t>(t);
        std::vector<CommandEntry> entries = g.Story.Commands.Entries;
        entries.push_back(e);
        ReplaceCommandEntries(g.Story.Commands, std::move(entries));
        g.Play.World.State.CommandEntryCount =
            static_cast<std::int16_t>(g.Story.Commands.Entries.size() - 1);
        return g.Play.World.State.CommandEntryCount;
    }
    void Slot(int slot, int first, int last) {
        g.Story.Commands.VerbFirstEntry[slot] = static_cast<std::int16_t>(first);
        g.Story.Commands.VerbLastEntry[slot] = static_cast<std::int16_t>(last);
    }
    // The slot the interpreter picks for a verb word.
    int SlotOf(std::string_view verb) { return std::max(0, VerbIndexOf(g, verb)); }

    // One call of the interpreter with these words (kept in V, N, O after it),
    // for the parsed command's addressee.
    void Run(std::string_view verb = "ANY", std::string_view noun = "ANY",
             std::string_view object = "ANY") {
        const std::int16_t addressee = g.Play.Parsed.Addressee;
        RunFor({addressee, addressee}, verb, noun, object);
    }
    // The same for a run on behalf of `to`.
    void RunFor(ScriptAddress to, std::string_view verb, std::string_view noun,
                std::string_view object) {
        V = verb;
        N = noun;
        O = object;
        Outcome = RunCommandScripts(g, g.Random, to, V, N, O);
    }

    // A table of one entry, ANY ANY ANY in slot 0 (or the addressee's slot),
    // with these tokens, run once with the words ANY ANY ANY;
    // returns what it printed.
    std::string RunTokens(const std::vector<int>& tokens) {
        ReplaceCommandEntries(g.Story.Commands, std::vector<CommandEntry>(1));
        int e = Add("ANY", "ANY", "ANY", tokens);
        int slot = g.Play.Parsed.Addressee != 0 ? g.Play.Parsed.Addressee
                                                : 0;  // as the interpreter picks it
        if (slot >= 0 && slot < kVerbSlots) Slot(slot, e, e);
        ClearOutput();
        Run();
        return Output();
    }

    // Whether a condition list holds: it runs with RaiseFlag 255 after it.
    bool Holds(std::vector<int> tokens) {
        g.Play.World.State.Flags[255] = false;
        tokens.push_back(139);
        tokens.push_back(255);
        RunTokens(tokens);
        return g.Play.World.State.Flags[255];
    }

    // Message texts in a description store of one line each.
    void Messages(const std::vector<std::pair<int, std::string>>& messages) {
        std::string file(81, '\0');  // record 0 starts no text
        std::string record;
        int start = 1;
        for (const auto& [number, text] : messages) {
            record.assign(81, '\0');
            record[0] = static_cast<char>(text.size());
            record.replace(1, text.size(), text);
            file += record;
            g.Story.Descriptions.Index.Messages[number] = {static_cast<std::int16_t>(start++), 1};
        }
        g.Story.Descriptions.Records = file;
    }

    Word V, N, O;
    ScriptEnd Outcome = ScriptEnd::Unhandled;  // what the last run returned
};

}  // namespace yarne::testing
