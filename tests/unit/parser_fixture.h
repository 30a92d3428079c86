// A small world built in code for the parser tests, and a stand-in for the
// main loop's sentence cutting.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "parser/parser.h"
#include "startup/startup.h"
#include "test_game.h"

namespace yarne::testing {

// The sentence's place in the line, as the main loop gives it from its record.
inline SentenceSetting LineSetting(const Game& g) {
    return {g.Turn.InputLine.view(), g.Turn.CompoundLine || g.Turn.MoreSentences};
}

struct ParserWorld : TestGame {
    explicit ParserWorld(std::string keys = {}) : TestGame(std::move(keys)) {
        InitVerbNames(g);
        g.Play.World.State.LastRoom = 3;
        g.Play.World.State.CurrentRoom = 2;
        g.Play.World.State.LastNoun = kFirstNoun - 1;
        g.Play.World.State.LastCreature = kFirstCreature - 1;
        g.Play.World.Rooms[2].Name = "Hall";
        g.Play.World.Rooms[3].Name = "Cellar";
    }

    // Adds the next noun or creature; returns its number.
    int AddNoun(std::string_view name, std::string_view adjective, int location = 2,
                std::string_view synonyms = {}) {
        int n = ++g.Play.World.State.LastNoun;
        Describe(g.Play.World.Nouns[n - kFirstNoun], name, adjective, location, synonyms);
        return n;
    }
    int AddCreature(std::string_view name, std::string_view adjective, int location = 2,
                    std::string_view synonyms = {}) {
        int n = ++g.Play.World.State.LastCreature;
        Describe(g.Play.World.Creatures[n - kFirstCreature], name, adjective, location, synonyms);
        return n;
    }

    template <typename Record>
    static void Describe(Record& r, std::string_view name, std::string_view adjective, int location,
                         std::string_view synonyms) {
        r.Name = name;
        r.Adjective = adjective;
        r.Location = static_cast<std::int16_t>(location);
        if (!synonyms.empty()) {
            r.MatchSynonyms = true;
            r.Synonyms = synonyms;
        }
    }

    void SetSynonyms(std::string_view verb, std::string_view line) {
        int i = VerbIndexOf(g, verb);
        if (i >= 0) g.Story.Vocabulary.VerbSynonyms[i] = line;
        g.Story.Vocabulary.SynonymsIndexed = false;
    }

    // One sentence that is a whole line by itself.
    void ParseAlone(std::string_view sentence) {
        g.Turn = {};
        g.Turn.InputLine = sentence;
        g.Play.Parsed.PreviousVerb = " ";
        g.Play.Parsed = ParseCommand(g, g.Play.Parsed, Line(sentence), LineSetting(g));
    }

    // A whole line the way the main loop runs it: cut at " THEN " and " AND ",
    // one parse per sentence, stopping after a failed one. Returns the parsed
    // command of every sentence that was parsed.
    std::vector<ParsedCommand> ParseLine(std::string_view line) {
        std::vector<ParsedCommand> parsed;
        g.Turn = {};
        g.Turn.InputLine = line;
        g.Play.Parsed.PreviousVerb = " ";
        while (true) {
            const std::string rest = g.Turn.InputLine.str();
            std::size_t p = std::min(rest.find(" THEN "), rest.find(" AND "));
            if (p == std::string::npos) {
                g.Turn.Sentence = rest;
                g.Turn.MoreSentences = false;
            } else {
                g.Turn.MoreSentences = true;
                g.Turn.CompoundLine = true;
                g.Turn.Sentence = rest.substr(0, p);
                g.Turn.InputLine = rest.substr(p + 5);
            }
            g.Play.Parsed = ParseCommand(g, g.Play.Parsed, g.Turn.Sentence, LineSetting(g));
            g.Play.Parsed.PreviousVerb = g.Play.Parsed.Verb;
            parsed.push_back(g.Play.Parsed);
            if (g.Play.Parsed.CommandFailed || !g.Turn.MoreSentences) return parsed;
        }
    }
};

}  // namespace yarne::testing
