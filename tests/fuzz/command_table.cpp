// Fuzz target: the command-script interpreter on a table made from the
// input, in the demo game started up to its first prompt. The input sets
// the flags, turn counters and script variables, the room, the addressee,
// up to 16 command entries (their words, target slot and 30 token words)
// placed in the every-turn slot and the command's own slot, and the
// command's three words; what is left is the keys that answer any question.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "parser/parser.h"
#include "script/interpreter.h"
#include "world/world.h"

namespace {

struct Demo {
    yarne::fuzz::StartedGame Game;
    std::vector<std::string> Words;  // the words entries and commands are made of
};

Demo& TheDemo() {
    static Demo demo = [] {
        Demo d;
        const yarne::Game& g = *d.Game.Started;
        d.Words = {"ANY", "NONE", "ANYONE", "EVERYONE"};
        for (const auto& verb : g.Story.Vocabulary.VerbNames) d.Words.push_back(verb.str());
        for (int n = yarne::kFirstNoun; n <= g.Play.World.State.LastNoun; ++n)
            if (const auto* noun = yarne::NounAt(g.Play.World, n))
                d.Words.push_back(noun->Name.str());
        for (int c = yarne::kFirstCreature; c <= g.Play.World.State.LastCreature; ++c)
            if (const auto* cr = yarne::CreatureAt(g.Play.World, c))
                d.Words.push_back(cr->Name.str());
        return d;
    }();
    return demo;
}

std::string AWord(yarne::fuzz::ByteSource& in, const std::vector<std::string>& words) {
    return words[in.InRange<std::size_t>(0, words.size() - 1)];
}

// A token word: mostly a token code or a small number, sometimes anything.
std::int16_t ATokenWord(yarne::fuzz::ByteSource& in) {
    switch (in.InRange(0, 3)) {
        case 0:
        case 1:
            return in.InRange<std::int16_t>(0, 156);
        case 2:
            return in.InRange<std::int16_t>(0, 1000);
        default:
            return in.Int16();
    }
}

yarne::CommandEntry AnEntry(yarne::fuzz::ByteSource& in, const std::vector<std::string>& words) {
    yarne::CommandEntry e;
    e.TargetSlot = in.Bool() ? 0 : in.InRange<std::int16_t>(0, 2500);
    e.VerbWord = AWord(in, words);
    e.NounWord = AWord(in, words);
    e.ObjectWord = AWord(in, words);
    for (auto& t : e.Tokens) t = ATokenWord(in);
    return e;
}

void SetState(yarne::fuzz::ByteSource& in, yarne::Game& g) {
    auto& s = g.Play.World.State;
    for (std::size_t i = 0; i < s.Flags.size(); i += 8) {
        const int bits = in.InRange(0, 255);
        for (std::size_t b = 0; b < 8 && i + b < s.Flags.size(); ++b)
            s.Flags[i + b] = (bits >> b) & 1;
    }
    for (auto& v : s.ScriptVariables) v = in.Int16();
    for (auto& c : s.TurnCounters) c = in.InRange<std::int16_t>(-1, 40);
    s.CurrentRoom = in.InRange<std::int16_t>(yarne::kFirstRoom, s.LastRoom);
    const std::int16_t addressees[] = {0, 106, 107, yarne::kFirstCreature,
                                       static_cast<std::int16_t>(s.LastCreature)};
    g.Play.Parsed.Addressee = addressees[in.InRange(0, 4)];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheDemo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace yarne;
    Demo& demo = TheDemo();
    fuzz::ByteSource in(data, size);
    auto game = demo.Game.Copy({});
    Game& g = *game;
    SetState(in, g);

    const int count = in.InRange(1, 16);
    std::vector<CommandEntry> entries(1);
    for (int i = 0; i < count; ++i) entries.push_back(AnEntry(in, demo.Words));
    ReplaceCommandEntries(g.Story.Commands, std::move(entries));
    g.Play.World.State.CommandEntryCount = static_cast<std::int16_t>(count);
    g.Play.World.State.HasCommands = true;
    g.Story.Commands.VerbFirstEntry.fill(0);
    g.Story.Commands.VerbLastEntry.fill(-1);

    Word verb(AWord(in, demo.Words));
    Word noun(AWord(in, demo.Words));
    Word object(AWord(in, demo.Words));
    const int everyTurnLast = in.InRange(0, count);
    g.Story.Commands.VerbFirstEntry[0] = 1;
    g.Story.Commands.VerbLastEntry[0] = static_cast<std::int16_t>(everyTurnLast);
    const int slot = VerbIndexOf(g, verb.view());
    if (slot > 0) {
        g.Story.Commands.VerbFirstEntry[slot] = static_cast<std::int16_t>(everyTurnLast + 1);
        g.Story.Commands.VerbLastEntry[slot] = static_cast<std::int16_t>(count);
    }
    if (g.Play.Parsed.Addressee > 0 && g.Play.Parsed.Addressee < kVerbSlots) {
        g.Story.Commands.VerbFirstEntry[g.Play.Parsed.Addressee] = 1;
        g.Story.Commands.VerbLastEntry[g.Play.Parsed.Addressee] = static_cast<std::int16_t>(count);
    }
    g.Play.Parsed.Verb = verb;
    g.Play.Parsed.Noun = noun;
    g.Play.Parsed.Object = object;
    g.Play.Parsed.NounNumber = in.InRange<std::int16_t>(0, 399);
    g.Play.Parsed.ObjectNumber = in.InRange<std::int16_t>(0, 399);

    demo.Game.Screen.SetKeys(in.Rest());
    const std::int16_t addressee = g.Play.Parsed.Addressee;
    fuzz::Run([&] { RunCommandScripts(g, g.Random, {addressee, addressee}, verb, noun, object); });
    return 0;
}
