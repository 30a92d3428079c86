// PUT: into a container, or beside, on, under... another thing.
#include "verbs/put.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "console/console.h"
#include "parser/parser.h"
#include "state/parts.h"
#include "verbs/agreement.h"
#include "world/changes.h"
#include "world/queries.h"
#include "world/text.h"

namespace yarne {
namespace {

// Matched against the lowered preposition, so these must stay in lower case.
constexpr std::array<std::string_view, 3> kContainerWords{"in", "inside", "into"};
// These words all take the same path through PutBeside; the word itself survives only in the
// messages and the position text.
constexpr std::array<std::string_view, 7> kPlacementWords{"with", "near", "behind", "beside",
                                                          "on",   "by",   "under"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& words, std::string_view w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

// The words of one PUT, lowered for the messages, with the numbers they name.
struct PutCommand {
    // Noun is set before either route is chosen; Object and ObjectWord are filled in by PutInto or
    // PutBeside.
    int Noun = 0;
    int Object = 0;
    std::string NounWord;
    std::string Preposition;
    std::string ObjectWord;
};

// Whether `place` is `thing` or lies inside it at any depth, through open
// and closed containers alike. Putting `thing` into such a place would make
// it hold itself.
bool IsWithin(const World& w, int place, int thing) {
    // A chain that visits no thing twice cannot be longer than the number of nouns and creatures,
    // so this bound ends the walk even if locations form a ring.
    constexpr int kMaxSteps = (kMaxNoun - kFirstNoun + 1) + (kMaxCreature - kFirstCreature + 1);
    for (int step = 0; step <= kMaxSteps && IsThing(w, place); ++step) {
        if (place == thing) return true;
        // Climbs one level. With a purse inside a bag, asking whether the purse is within the bag
        // goes purse, bag, and answers true, so the bag cannot go into the purse.
        place = DirectLocation(w, place);
    }
    return false;
}

// A creature has no size: it fits nowhere.
bool FitsInto(const World& w, const PutCommand& p) {
    const NounRecord* thing = NounAt(w, p.Noun);
    const NounRecord* container = NounAt(w, p.Object);
    // The comparison is strict: a thing of size 5 needs a container of at least 6. Only this one
    // thing is measured, not what the container already holds.
    return thing && container && thing->Size < container->Size && !IsWithin(w, p.Object, p.Noun);
}

void RefuseItself(GameParts& g, const PutCommand& p) {
    OutLn(g, "Sorry, but it is impossible to " + g.Play.Parsed.TypedVerb.str() + " the " +
                 p.NounWord + " " + p.Preposition + " itself!");
}

// The checks run from identity to presence, openness and fit, and each refusal returns before
// SetLocation, leaving the world as it was.
void PutInto(GameParts& g, PutCommand& p, const Word& object) {
    p.Object = NounNumberOf(g, object.view(), g.Play.Parsed.ObjectAdjective);
    p.ObjectWord = LowerCase(object.view());
    if (p.Object == p.Noun) return RefuseItself(g, p);
    if (!IsPresent(g.Play.World, p.Object)) {
        OutLn(g, "Sorry, but there " + std::string(IsAre(g.Play.World, p.Object)) + " no " +
                     p.ObjectWord + " here.");
        return;
    }
    const NounRecord* container = NounAt(g.Play.World, p.Object);
    // Openness alone admits a thing, whether or not the container can be closed. When it is not
    // open, Closable picks the message: a shut chest "isn't open", while a noun that cannot be
    // closed, or a creature, makes the act impossible.
    if (!container || !container->IsOpen) {
        if (!container || !container->Closable)
            OutLn(g, "It is impossible to put the " + p.NounWord + " " + p.Preposition + " the " +
                         p.ObjectWord);
        else
            OutLn(g, "The " + p.ObjectWord + " isn't open!");
        return;
    }
    if (!FitsInto(g.Play.World, p)) {
        OutLn(g,
              "The " + p.NounWord + " won't fit " + p.Preposition + " the " + p.ObjectWord + "!");
        return;
    }
    SetLocation(g.Play.World, p.Noun, p.Object);
    OutLn(g, "You have put the " + p.NounWord + " " + p.Preposition + " the " + p.ObjectWord + ".");
}

// Placing by a thing that lies in a container puts the noun into that
// container, when the two together are smaller than it.
void PlaceInHolder(GameParts& g, const PutCommand& p, int holder) {
    const NounRecord* thing = NounAt(g.Play.World, p.Noun);
    const NounRecord* anchor = NounAt(g.Play.World, p.Object);
    const NounRecord* box = NounAt(g.Play.World, holder);
    const std::string holderName = LowerNameOf(g.Play.World, holder).str();
    const std::string tail = " " + p.Preposition + " the " + p.ObjectWord + ".";
    // Both sizes count here: 3 and 4 go into a box of 8, but not into one of 7. The IsWithin test
    // stops a box from being placed beside its own contents, which would put it inside itself. A
    // holder without a noun record is refused as well.
    if (!thing || !anchor || !box || thing->Size + anchor->Size >= box->Size ||
        IsWithin(g.Play.World, holder, p.Noun)) {
        OutLn(g, "The " + p.NounWord + " won't fit in the " + holderName + tail);
        return;
    }
    SetLocation(g.Play.World, p.Noun, holder);
    OutLn(g, "The " + p.NounWord + " " + IsAre(g.Play.World, p.Noun) + " now" + " in the " +
                 holderName + tail);
}

// Placing by a thing that lies in the room leaves the noun in the room with
// a position text, and marks the other thing as its anchor.
void PlaceInRoom(GameParts& g, const PutCommand& p, int room) {
    SetLocation(g.Play.World, p.Noun, room);
    const std::string position = p.Preposition + " the " + p.ObjectWord;
    OutLn(g,
          "The " + p.NounWord + " " + IsAre(g.Play.World, p.Noun) + " now" + " " + position + ".");
    NounRecord* thing = NounAt(g.Play.World, p.Noun);
    if (!thing) return;  // a creature keeps no placement
    // Holds the whole phrase, such as "under the table", until ClearPlacement in taking.cpp resets
    // it to "none".
    thing->PositionText = position;
    thing->PositionAnchor = static_cast<std::int16_t>(p.Object);
    // ClearPlacement searches for things placed by a noun only when this flag is set. Without it,
    // taking the table would leave a lamp still described as under it.
    if (NounRecord* anchor = NounAt(g.Play.World, p.Object)) anchor->IsAnchor = true;
}

void PutBeside(GameParts& g, PutCommand& p, const Word& object) {
    p.Object = NounNumberOf(g, object.view(), g.Play.Parsed.ObjectAdjective);
    p.ObjectWord = LowerCase(object.view());
    const std::int16_t where = EffectiveLocation(g.Play.World, p.Object);
    // Tested before the carried and worn cases, so a carried thing placed by itself gets this
    // refusal rather than "You are carrying".
    if (p.Object == p.Noun) return RefuseItself(g, p);
    // A thing the player carries or wears cannot serve as a landmark; nothing moves.
    if (where == kCarried) {
        OutLn(g, "You are carrying the " + p.ObjectWord + ".");
        return;
    }
    if (where == kWorn) {
        OutLn(g, "You are wearing the " + p.ObjectWord + ".");
        return;
    }
    if (!IsPresent(g.Play.World, p.Object)) {
        OutLn(g, "There " + std::string(IsAre(g.Play.World, p.Object)) + " no " + p.ObjectWord +
                     " here!");
        return;
    }
    // The immediate holder is wanted here, not the effective location used above. Numbers above
    // the last room belong to things, so such a holder means a container, and any other is taken
    // as the room.
    const std::int16_t holder = DirectLocation(g.Play.World, p.Object);
    if (holder > LastRoomNumber(g.Play.World))
        PlaceInHolder(g, p, holder);
    else
        PlaceInRoom(g, p, holder);
}

void NotUnderstood(GameParts& g, const PutCommand& p) {
    // The other refusals of PUT leave this flag alone; only a preposition in neither list marks
    // the command as failed.
    g.Play.Parsed.CommandFailed = true;
    OutLn(g, "Sorry, I don't understand what you mean.");
    OutLn(g, "You need to \"" + g.Play.Parsed.TypedVerb.str() + "\" the \"" + p.NounWord +
                 "\" some place.");
}

}  // namespace

void PutNoun(GameParts& g, const Word& noun, const Word& preposition, const Word& object) {
    // ALL is turned away for either word before anything is numbered.
    if (NamesAll(noun, object)) {
        OutLn(g, kOneAtATime);
        return;
    }
    PutCommand p;
    p.Noun = NounNumberOf(g, noun.view(), g.Play.Parsed.ObjectAdjective);
    p.NounWord = LowerCase(noun.view());
    p.Preposition = LowerCase(preposition.view());
    // Comes before the preposition is judged, so a missing noun is reported even when the
    // preposition makes no sense.
    if (!IsPresent(g.Play.World, p.Noun)) {
        OutLn(g, "Sorry, but there " + std::string(IsAre(g.Play.World, p.Noun)) + " no " +
                     p.NounWord + " here.");
        return;
    }
    if (OneOf(kContainerWords, p.Preposition))
        PutInto(g, p, object);
    else if (OneOf(kPlacementWords, p.Preposition))
        PutBeside(g, p, object);
    else
        NotUnderstood(g, p);
}

}  // namespace yarne
