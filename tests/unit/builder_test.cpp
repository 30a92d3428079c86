// The game builder: defaults, names, counts, command entries, the byte
// layout of the files, its error reports, and dumping back to source.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder/game_data.h"
#include "builder/source.h"
#include "built_game.h"
#include "host/folder_disk.h"
#include "platform/memory_disk.h"
#include "texts/description.h"

namespace yarne::build {
namespace {

// Parses a source held in a string and hands back the game, the first step for the tests that
// expect a good source. A mistake is recorded as a failure that does not stop the test, so the
// caller goes on with whatever game was built and the builder's message stands beside the later
// mismatches. From there a test looks at the game's fields or passes the game to EncodeGameFiles
// to look at bytes. Tests about mistakes go through Errors instead, and the round trips compare
// encoded files before and after.
GameData Build(std::string_view source) {
    BuildResult r = ParseSource(source, "t.src");
    for (const auto& e : r.Errors) ADD_FAILURE() << e.ToString();
    return r.Game;
}

// Gives the messages in the order ParseSource returned them and does not fail the test, so a whole
// list can be compared at once. The file name passed here is what puts "t.src" at the head of the
// expected messages.
std::vector<std::string> Errors(std::string_view source) {
    std::vector<std::string> out;
    for (const auto& e : ParseSource(source, "t.src").Errors) out.push_back(e.ToString());
    return out;
}

// Cuts the .DA1 bytes at CR LF, so an index into the result is the line's place in the file. Blank
// lines stay as empty strings, which keeps the places after them right. The cut counts on CR LF
// after the last line as well.
std::vector<std::string> Da1Lines(const GameData& g) {
    std::string da1 = EncodeGameFiles(g).at(".DA1");
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < da1.size()) {
        std::size_t end = da1.find("\r\n", pos);
        lines.push_back(da1.substr(pos, end - pos));
        // Steps over both bytes of CR LF. After the last line this lands on the size of the text
        // and ends the loop.
        pos = end + 2;
    }
    return lines;
}

TEST(Builder, UnsetFieldsTakeTheirDefaults) {
    // The hall asks for no number and gets 2, the lowest a room may have, while the cellar asks
    // for 5. Rooms then covers 2 to 5, which makes four records, and a room's index is its number
    // less 2.
    GameData g = Build("room hall\nroom cellar 5\nnoun lamp\ncreature cat\n");
    EXPECT_EQ(g.BaseName, "GAME");
    EXPECT_EQ(g.StartRoom, 2);
    EXPECT_EQ(g.LastRoom, 5);
    ASSERT_EQ(g.Rooms.size(), 4u);
    EXPECT_EQ(g.Rooms[0].Name, "hall");
    EXPECT_EQ(g.Rooms[0].RoomVerb, "none");
    EXPECT_EQ(g.Rooms[0].RoomWords, " ");
    EXPECT_EQ(g.Rooms[1].Name, "none");  // rooms 3 and 4 are gaps
    EXPECT_EQ(g.Rooms[2].Name, "none");
    EXPECT_EQ(g.Rooms[3].Name, "cellar");
    const NounRecord& lamp = g.Nouns.at(0);
    EXPECT_EQ(lamp.Name, "LAMP");
    // The name is put in capitals, but the short description falls back to the word as the
    // declaration wrote it.
    EXPECT_EQ(lamp.ShortDescription, "lamp");
    // Two kinds of unset text must be kept apart: word fields such as this hold one blank, while
    // the position text holds the word "none".
    EXPECT_EQ(lamp.Adjective, " ");
    EXPECT_EQ(lamp.PositionText, "none");
    EXPECT_EQ(lamp.Synonyms, " ");
    EXPECT_EQ(lamp.Location, 0);
    EXPECT_EQ(g.Creatures.at(0).Name, "CAT");
    // Creature numbers start at 300, so the one cat is also the last creature.
    EXPECT_EQ(g.LastCreature, 300);
    EXPECT_FALSE(g.HasCommands);
    for (const std::string& s : g.VerbSynonyms) EXPECT_EQ(s, " ");
    EXPECT_FALSE(g.Intro.has_value());
    EXPECT_FALSE(g.Title.has_value());
}

TEST(Builder, NamesStandForNumbersEverywhere) {
    // Numbers are given in order of declaration within a kind: hall 2 and cellar 3; lever 200,
    // torch 201, ring 202, gem 203 and chest 204; bat 300; greeting 1. StartRoom names the cellar
    // before its declaration, so a name may be used ahead of the line that declares it.
    GameData g = Build(R"(
StartRoom cellar
TreasureRoom hall
define lit 7
room hall
  North cellar
  PassageDestination cellar
  PassageKey lever
  LightRequirement torch
room cellar
  Up hall
  Points lit
noun lever
  Location hall
  Key torch
noun torch
  Location carried
noun ring
  Location worn
noun gem
  Location chest
noun chest
  Location cellar
  PositionAnchor lever
creature bat
  Location cellar
  Weapon torch
command GET gem
  IfThingPresent gem IfThingAt gem chest MovePlayer cellar ShowMessage greeting
message greeting
| Hi.
)");
    EXPECT_EQ(g.StartRoom, 3);
    EXPECT_EQ(g.TreasureRoom, 2);
    EXPECT_EQ(g.Rooms[0].Exits[kExitNorth], 3);
    EXPECT_EQ(g.Rooms[0].PassageDestination, 3);
    EXPECT_EQ(g.Rooms[0].PassageKey, 200);
    EXPECT_EQ(g.Rooms[0].LightRequirement, 201);
    EXPECT_EQ(g.Rooms[1].Points, 7);
    EXPECT_EQ(g.Nouns[0].Key, 201);
    // The words carried and worn need no declaration: they stand for the places 1 and 1000. A
    // location may also be another noun, as with the gem, whose place is the chest's number 204.
    EXPECT_EQ(g.Nouns[1].Location, 1);
    EXPECT_EQ(g.Nouns[2].Location, 1000);
    EXPECT_EQ(g.Nouns[3].Location, 204);
    EXPECT_EQ(g.Creatures[0].Weapon, 201);
    // Counts follow from the locations.
    EXPECT_EQ(g.CarriedCount, 1);
    EXPECT_EQ(g.WornCount, 1);
    EXPECT_EQ(g.Rooms[0].ContentsCount, 1);
    EXPECT_EQ(g.Rooms[1].ContentsCount, 2);  // the chest and the bat
    // The gem counts for the chest that holds it and not for the cellar where the chest stands,
    // which is why the cellar's count above is 2 and not 3.
    EXPECT_EQ(g.Nouns[4].ContentsCount, 1);
    EXPECT_TRUE(g.Nouns[0].IsAnchor);  // the chest is placed by the lever
    EXPECT_FALSE(g.Nouns[4].IsAnchor);
    ASSERT_EQ(g.Entries.size(), 1u);
    // Token numbers and parameters follow each other without separators: IfThingPresent is 13 with
    // the gem 203, IfThingAt is 19 with 203 and the chest 204, MovePlayer is 86 with the cellar 3,
    // ShowMessage is 133 with message 1.
    const std::array<std::int16_t, 9> tokens = {13, 203, 19, 203, 204, 86, 3, 133, 1};
    for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(g.Entries[0].Tokens[i], tokens[i]);
    EXPECT_EQ(g.Entries[0].Tokens[9], 0);
    EXPECT_EQ(g.Entries[0].NounWord, "GEM");
    // Messages is indexed by the message number itself, unlike Rooms and Nouns, whose index starts
    // at 0 for the first number of their range.
    EXPECT_EQ(g.Messages[1], std::vector<std::string>{"Hi."});
}

TEST(Builder, CommandEntriesAreGroupedBySlot) {
    // The entries are written out of slot order on purpose. Six commands give eight entries,
    // because a Redirect adds a second entry for its target right behind the one that holds it.
    // Within a slot the source order stays: the plain GET comes before GET rope.
    GameData g = Build(R"(
room hall
room cellar 5
noun rope
creature guard
command PULL rope
  Redirect PUSH NOUN ANY
command ANY
  Not IfRoomEq 5 Or IfFlagOn 3 CommandDone
command GET
  ScanStop
command to guard ANY
  CommandDone
command to anybody TELL
  Redirect slot guard VERB NOUN NAME
command GET rope
  EntryStop
)");
    ASSERT_EQ(g.Entries.size(), 8u);
    // Slot 0 (ANY), 33 (GET) twice, 37 (PULL) with its target, 106, 300.
    EXPECT_EQ(g.Entries[0].VerbWord, "ANY");
    EXPECT_EQ(g.Entries[0].NounWord, "ANY");
    EXPECT_EQ(g.Entries[1].Tokens[0], 155);
    EXPECT_EQ(g.Entries[2].NounWord, "ROPE");
    EXPECT_EQ(g.Entries[3].VerbWord, "PULL");
    EXPECT_EQ(g.Entries[3].Tokens[0], 113);
    // A target is stored as 2000 plus its slot, here 36 for PUSH. The guard's 2300 below is made
    // the same way from slot 300.
    EXPECT_EQ(g.Entries[4].TargetSlot, 2036);
    EXPECT_EQ(g.Entries[4].VerbWord, "PUSH");
    EXPECT_EQ(g.Entries[4].NounWord, "NOUN");
    EXPECT_EQ(g.Entries[5].VerbWord, "TELL");
    EXPECT_EQ(g.Entries[6].TargetSlot, 2300);  // the target sits in slot 106
    EXPECT_EQ(g.Entries[6].ObjectWord, "NAME");
    // Traced: Not is 84, IfRoomEq is 0 with room 5, Or is 85, IfFlagOn is 57 with flag 3,
    // CommandDone is 156. Here 0 is a real token number, so a zero inside an entry is not simply
    // an unused word.
    const std::array<std::int16_t, 7> any = {84, 0, 5, 85, 57, 3, 156};
    for (std::size_t i = 0; i < any.size(); ++i) EXPECT_EQ(g.Entries[0].Tokens[i], any[i]);

    struct Slot {
        int Number, First, Last;
    };
    // First and last count entries from 1, so slot 33 with 2 and 3 means Entries[1] and
    // Entries[2]. Slot 37 spans both PULL and its target. A slot without entries holds 0 and -1, a
    // range that a loop from first to last passes over.
    for (const Slot& s : {Slot{0, 1, 1}, Slot{33, 2, 3}, Slot{37, 4, 5}, Slot{106, 6, 7},
                          Slot{300, 8, 8}, Slot{1, 0, -1}, Slot{399, 0, -1}}) {
        SCOPED_TRACE(s.Number);
        EXPECT_EQ(g.FirstEntry[s.Number], s.First);
        EXPECT_EQ(g.LastEntry[s.Number], s.Last);
    }
    EXPECT_TRUE(g.HasCommands);
}

// A command addressed to one creature is filed under that creature's number, 300 for the guard,
// instead of under a verb. Slot 15 must therefore stay without entries.
TEST(Builder, AddressedEntriesGoToTheCreaturesSlot) {
    GameData g = Build("room hall\ncreature guard\ncommand to guard OPEN\n  CommandDone\n");
    EXPECT_EQ(g.FirstEntry[300], 1);
    EXPECT_EQ(g.LastEntry[300], 1);
    EXPECT_EQ(g.LastEntry[15], -1);
}

TEST(Builder, TheDa1FileHasEveryLineInItsPlace) {
    GameData g = Build(R"(
intro
| Hello.
message 2
| Two.
| Lines.
room hall
  Description
  | Hall.
noun lamp
  Text
  | Read me.
creature cat
  Description
  | Cat.
command GET
  CommandDone
)");
    std::vector<std::string> da1 = Da1Lines(g);
    // The sum follows the layout: 12 lines at the head, a first and a last line for 400 slots, 106
    // lines, then two lines for 250 messages, and at the end 6 lines for the one room, 12 for the
    // one noun and 2 for the one creature. The check is an ASSERT because the indexes below depend
    // on it.
    ASSERT_EQ(da1.size(), 12u + 800 + 106 + 500 + 6 + 12 + 2);
    EXPECT_EQ(da1[0], "2");    // start room
    EXPECT_EQ(da1[3], "2");    // last room
    EXPECT_EQ(da1[4], "200");  // last noun
    EXPECT_EQ(da1[5], "300");  // last creature
    EXPECT_EQ(da1[6], "1");    // entries
    EXPECT_EQ(da1[9], "1");    // the introduction starts at record 1 ...
    EXPECT_EQ(da1[10], "1");   // ... and has one line
    EXPECT_EQ(da1[11], "TRUE");
    EXPECT_EQ(da1[12 + 2 * 33], "1");  // GET's first and last entry
    EXPECT_EQ(da1[13 + 2 * 33], "1");
    EXPECT_EQ(da1[12], "0");  // slot 0: none
    EXPECT_EQ(da1[13], "-1");
    // The places are built from the sizes of the blocks ahead, so a change in the length of one
    // block moves the later offsets. Message n starts at this offset plus 2 * (n - 1).
    const std::size_t messages = 12 + 800 + 106;
    EXPECT_EQ(da1[messages], "0");      // message 1 absent
    EXPECT_EQ(da1[messages + 2], "2");  // message 2: records 2 and 3
    EXPECT_EQ(da1[messages + 3], "2");
    const std::size_t rooms = messages + 500;
    // Texts take records in the order introduction, messages, rooms, nouns, creatures: record 1 is
    // the greeting line, 2 and 3 are message 2, 4 is the hall, 5 the lamp and 6 the cat.
    EXPECT_EQ(da1[rooms], "4");           // the hall's description
    EXPECT_EQ(da1[rooms + 2], "0");       // no help
    EXPECT_EQ(da1[rooms + 6 + 6], "5");   // the lamp's text
    EXPECT_EQ(da1[rooms + 6 + 12], "6");  // the cat

    std::string d = EncodeGameFiles(g).at(".D$$");
    // Six text lines and the dummy record in front make seven records. Record n starts at byte 81
    // * n, since a record is one length byte and room for 80 characters.
    ASSERT_EQ(d.size(), 7 * kDescriptionRecordSize);
    EXPECT_EQ(d[0], 0);  // the dummy record 0
    // The first byte is the length of the text, 6 for "Hello.", and the text follows it directly.
    EXPECT_EQ(d.substr(81, 7), std::string("\x06Hello.", 7));
    EXPECT_EQ(d.substr(81 * 3, 7), std::string("\x06Lines.", 7));
    EXPECT_EQ(d.substr(81 * 5, 9), std::string("\x08Read me.", 9));
    // The game has a single entry, so the size of .DA5 is exactly that of one entry.
    EXPECT_EQ(EncodeGameFiles(g).at(".DA5").size(), kCommandEntrySize);
}

TEST(Builder, TextValuesAndFiles) {
    GameData g = Build(R"(
synonym DUMMY_VERB1 dig  shovel
synonym GET "RAW "
title
| COLORS WHITE BLACK YELLOW RED WHITE
| The Title
instructions
| Read this.
room hall
  Name "  Hall  "
  RoomVerb dummy_verb1
  RoomWords Dig
noun lamp
  Name lantern
  Adjective Brass
  ShortDescription A brass lamp
  Synonyms light Torch
)");
    // Unquoted word lists are put in capitals and get a blank at both ends, and the double blank
    // between the words is kept. The quoted value below is taken as it stands, with no blank added
    // in front.
    EXPECT_EQ(g.VerbSynonyms[56], " DIG  SHOVEL ");
    EXPECT_EQ(g.VerbSynonyms[33], "RAW ");
    EXPECT_EQ(g.Rooms[0].Name, "  Hall  ");
    EXPECT_EQ(g.Rooms[0].RoomVerb, "DUMMY_VERB1");
    EXPECT_EQ(g.Rooms[0].RoomWords, " DIG ");
    EXPECT_EQ(g.Nouns[0].Name, "LANTERN");
    EXPECT_EQ(g.Nouns[0].Adjective, "BRASS");
    EXPECT_EQ(g.Nouns[0].ShortDescription, "A brass lamp");
    EXPECT_EQ(g.Nouns[0].Synonyms, " LIGHT TORCH ");
    auto files = EncodeGameFiles(g);
    // The title gets a closing END OF FILE line that its source does not have, while the
    // instructions below are written without one.
    EXPECT_EQ(files.at(".TTL"),
              "COLORS WHITE BLACK YELLOW RED WHITE\r\nThe Title\r\nEND OF FILE\r\n");
    EXPECT_EQ(files.at(".INS"), "Read this.\r\n");
    // A file with nothing in it must still be in the map: at() throws for a missing key.
    EXPECT_EQ(files.at(".DA4"), "");
}

TEST(Builder, TheSourceIsUtf8AndTheFilesThePcCharacterSet) {
    GameData g = Build("room hall\n  Name Caf\u00e9 \u00bd\n  Description\n  | \u2591\u2592\n");
    // Both letters take two bytes in the UTF-8 source and one in the game, so lengths and
    // fixed-size fields count PC characters. DumpSource has to turn them back, as the check on the
    // dump below shows.
    EXPECT_EQ(g.Rooms[0].Name, "Caf\x82 \xab");
    EXPECT_EQ(g.RoomTexts[0][kRoomDescription], std::vector<std::string>{"\xb0\xb1"});
    EXPECT_NE(DumpSource(g).find("Name Caf\u00e9 \u00bd"), std::string::npos);
    EXPECT_EQ(Errors("room hall\n  Name \u20ac\n"),
              std::vector<std::string>{"t.src:2: the line holds a character that the PC "
                                       "character set lacks: '\u20ac' at column 8"});
    // Columns count characters, not bytes: the two blanks, "Name", a blank and "Café" fill 1 to
    // 11, so the snowman is at 12, although the é before it takes two bytes.
    EXPECT_EQ(Errors("room hall\n  Name Caf\u00e9\u2603\n"),
              std::vector<std::string>{"t.src:2: the line holds a character that the PC "
                                       "character set lacks: '\u2603' at column 12"});
    EXPECT_EQ(Errors("room hall\n  Name Caf\xe9\n"),
              std::vector<std::string>{"t.src:2: the line is not UTF-8 at column 11 (the byte "
                                       "\\xE9)"});
}

TEST(Builder, AnEmptyTitleIsAnEmptyFile) {
    GameData g = Build("room hall\ntitle\n");
    // With no text lines the closing line is left out too. The second game shows the other edge: a
    // title that already ends in END OF FILE does not get the line twice.
    EXPECT_EQ(EncodeGameFiles(g).at(".TTL"), "");
    g = Build("room hall\ntitle\n| Name\n| END OF FILE\n");
    EXPECT_EQ(EncodeGameFiles(g).at(".TTL"), "Name\r\nEND OF FILE\r\n");
}

TEST(Builder, MistakesAreReportedByLine) {
    struct Case {
        std::string Source;
        std::string Error;
    };
    const Case cases[] = {
        {"noun lamp\n", "t.src:1: the game has no rooms"},
        {"room hall\n  Colour red\n", "t.src:2: 'Colour' is not a field of this declaration"},
        {"room hall\n  North cellar\n", "t.src:2: 'cellar' is not declared"},
        {"room hall\n  North Cellar\n",
         "t.src:2: 'Cellar' is neither a number nor a declared name"},
        {"room hall\n  Points 40000\n", "t.src:2: the number 40000 does not fit in 16 bits"},
        {"room hall\nroom hall\n", "t.src:2: the name 'hall' is already in use"},
        {"room hall 2\nroom yard 2\n", "t.src:2: room 2 is already declared on line 1"},
        {"room hall 200\n", "t.src:1: a room number must lie between 2 and 199, not 200"},
        {"room hall\nnoun lamp 300\n",
         "t.src:2: a noun number must lie between 200 and 299, not 300"},
        {"room hall\nmessage 0\n", "t.src:2: a message number must lie between 1 and 250, not 0"},
        {"room hall\n  Name " + std::string(31, 'x') + "\n",
         "t.src:2: Name is 31 characters long; at most 30 fit"},
        {"room hall\n| text\n", "t.src:2: a text line (\"|\") must follow a text heading"},
        {"room hall\n  Description\n  | "
         "0123456789012345678901234567890123456789"
         "01234567890123456789012345678901234567890\n",
         "t.src:3: the text line is 81 characters long; at most 80 fit"},
        {"room hall\n  Description\n  | a\n  Description\n", "t.src:4: Description is given twice"},
        {"room hall\n  Description here\n",
         "t.src:2: Description: the text goes on the lines below, each after \"|\""},
        {"room hall\nnoun lamp\n  Movable maybe\n",
         "t.src:3: Movable takes yes or no, not 'maybe'"},
        {"room hall\n  RoomVerb DANCE\n", "t.src:2: 'DANCE' is not a verb name"},
        {"room hall\n  RoomWords DIG\n",
         "t.src:1: the room has RoomWords but no RoomVerb for them"},
        {"room hall\ncommand FROB\n",
         "t.src:2: 'FROB' is not a verb name (ANY, GET, DUMMY_VERB1 ...)"},
        {"room hall\ncommand GET\n  ShowMessage\n", "t.src:3: ShowMessage needs 1 parameter"},
        {"room hall\ncommand GET\n  ShowMessage CommandDone\n",
         "t.src:3: ShowMessage needs 1 parameter"},
        {"room hall\ncommand GET\n  CommandDone 5\n",
         "t.src:3: CommandDone takes 0 parameters, but '5' follows"},
        {"room hall\ncommand GET\n  Frobnicate\n", "t.src:3: 'Frobnicate' is not a token name"},
        {"room hall\ncommand GET\n  ShowMesage 1\n",
         "t.src:3: 'ShowMesage' is not a token name; did you mean ShowMessage?"},
        {"room hall\ncommand GET\n  IfRoomEq hall ShowMesage 1\n",
         "t.src:3: 'ShowMesage' is not a token name; did you mean ShowMessage?"},
        {"room hall\ncommand GET\n  IfRoomEq hall CommandDon\n",
         "t.src:3: 'CommandDon' is not a token name; did you mean CommandDone?"},
        {"room hall\nroom yard\ncommand GET\n  IfRoomEq hall yard\n",
         "t.src:4: IfRoomEq takes 1 parameter, but 'yard' follows"},
        {"room hall\ncommand GET\n  Redirect FROB ANY ANY\n",
         "t.src:3: Redirect to 'FROB' needs 'slot N' to say which verb slot"},
        {"room hall\ncommand GET hall\n", "t.src:2: 'hall' names neither a noun nor a creature"},
        {"room hall\ncommand to 400 GET\n",
         "t.src:2: the slot must lie between 0 and 399, not 400"},
        {"room hall\ngame TOOLONGNAME\n",
         "t.src:2: the game name must be 1 to 8 characters, without blanks, dots or slashes"},
        {"room hall\nStartRoom 9\n", "t.src:1: the start room 9 is not a declared room"},
        {"room hall\nsynonym FROB X\n",
         "t.src:2: 'FROB' is not a verb name (for example GET or DUMMY_VERB1)"},
        {"room hall\ncommand GET\n  IfRoomEq hall\nHasCommands no\n",
         "t.src:4: HasCommands no, but the game has command entries"},
        {"room hall\nmessage 1\n| one\n  Colour red\n",
         "t.src:4: 'Colour' is not a known setting or declaration (only text lines may follow "
         "this heading)"},
        {"Colour red\nroom hall\n", "t.src:1: 'Colour' is not a known setting or declaration"},
        {"room hall\ndefine x\n", "t.src:2: define needs a name and a number"},
        {"room hall\ndefine Big 3\n",
         "t.src:2: 'Big' is not a usable name (lower-case letter first, then lower-case letters, "
         "digits or _)"},
        {"room carried\n", "t.src:1: the name 'carried' is already in use"},
        {"room hall\nnoun lamp\n  Location greeting\nmessage greeting\n",
         "t.src:3: 'greeting' is a message, where a room or a noun or a creature is expected"},
        {"room hall\n  North lamp\nnoun lamp\n",
         "t.src:2: 'lamp' is a noun, where a room is expected"},
        {"room hall\nStartRoom lamp\nnoun lamp\n",
         "t.src:2: 'lamp' is a noun, where a room is expected"},
        {"room hall\ndefine three 3\nnoun lamp\n  Key three\n",
         "t.src:4: 'three' is a defined number, where a noun is expected"},
        {"room hall\nnoun lamp\ncommand to lamp GET\n",
         "t.src:3: 'lamp' is a noun, where a creature is expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source);
        std::vector<std::string> errors = Errors(c.Source);
        // Calling front() on an empty list is undefined, so this check must stop the test. It also
        // ends the loop, and the cases after it do not run.
        ASSERT_FALSE(errors.empty());
        // Just the first message is compared, because one mistake may lead to more messages after
        // it.
        EXPECT_EQ(errors.front(), c.Error);
    }
}

TEST(Builder, ATooLongEntryIsAMistake) {
    std::string source = "room hall\ncommand GET\n ";
    // ShowMessage and its parameter take two words, so sixteen of them need 32; fifteen would just
    // fit. Message 1 is declared below to keep an unknown message from adding a second error.
    for (int i = 0; i < 16; ++i) source += " ShowMessage 1";
    EXPECT_EQ(Errors(source + "\nmessage 1\n| One.\n"),
              std::vector<std::string>{"t.src:2: the entry needs 32 token words; at most 30 fit"});
    // Raw puts a number into the entry as it is, and a negative one is accepted too.
    EXPECT_TRUE(Errors("room hall\ncommand GET\n  IfRoomEq hall Raw 7 Raw -2\n").empty());
}

TEST(Builder, ErrorsComeInLineOrderAndAllAtOnce) {
    // The four lines hold an unknown field, a name used twice and another unknown field. The body
    // of the second hall is still read after its heading was refused, and the duplicate name takes
    // its place by line between the two field errors.
    std::vector<std::string> errors = Errors("room hall\n  Bad 1\nroom hall\n  Worse 2\n");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "t.src:2: 'Bad' is not a field of this declaration");
    EXPECT_EQ(errors[1], "t.src:3: the name 'hall' is already in use");
    EXPECT_EQ(errors[2], "t.src:4: 'Worse' is not a field of this declaration");
}

TEST(Builder, DumpedSourceBuildsTheSameFiles) {
    // The source leaves gaps in the numbers, rooms 3 to 8 and creatures 300 to 309, and uses flags
    // without a value, a redirect with its slot written out, and Not with Or, so the dump has to
    // carry all of these.
    const char* source = R"(
game ROUND
StartRoom yard
synonym DUMMY_VERB3 JUMP LEAP
intro
| Hi.
room hall
  Name The Hall
  South yard
  Help
  | Help!
room yard 9
  North hall
  LightRequirement 1
noun lamp
  Adjective brass
  Location carried
  IsOn
  LightSource
creature troll 310
  Location yard
  Hostile
  Gender he
command to troll ATTACK ANY ANY
  Not IfThingCarried lamp Or IfFlagOn 2 PlayerDies
command PULL lamp
  Redirect slot 36 PUSH NOUN ANY
)";
    GameData g = Build(source);
    std::string dumped = DumpSource(g);
    BuildResult again = ParseSource(dumped, "dumped.src");
    for (const auto& e : again.Errors) ADD_FAILURE() << e.ToString() << "\n" << dumped;
    // The encoded files are compared and not the two sources, since a dump may be worded
    // differently and still mean the same game.
    EXPECT_EQ(EncodeGameFiles(again.Game), EncodeGameFiles(g)) << dumped;
}

TEST(Builder, ReadsGameFilesBackAsThePlayerLoadsThem) {
    testing::BuiltGame built("game BACK\nroom hall\nnoun lamp\nintro\n| Hi.\n");
    const std::string dir = std::filesystem::current_path().string();
    FolderDisk disk(dir, dir);
    GameData g;
    // An empty string means success; otherwise the result is the message. The name is given in
    // lower case although the game is called BACK.
    EXPECT_EQ(ReadGameFiles(disk, "back", g), "");
    EXPECT_EQ(EncodeGameFiles(g), EncodeGameFiles(built.Data()));
    // Reading through the disk must leave the process's current folder as it was.
    EXPECT_EQ(std::filesystem::current_path().string(), dir);

    std::filesystem::remove(built.File(".DA3"));
    // With one file gone the whole read fails, and the message names that file.
    EXPECT_EQ(ReadGameFiles(disk, "BACK", g), "BACK.DA3: the file is missing or cannot be read");
    FolderDisk nowhere(dir + "/nowhere", dir + "/nowhere");
    // For a folder that does not exist the wording is left open; the test asks just for some
    // message.
    EXPECT_NE(ReadGameFiles(nowhere, "BACK", g), "");
}

}  // namespace
}  // namespace yarne::build

namespace yarne::build {
namespace {

// Building, loading from a disk in memory and encoding again gives the same
// bytes: the loader needs no file system and no screen.
TEST(Builder, RoundTripThroughADiskInMemory) {
    const GameData built = Build(R"(game MEM
room hall
  Description
  | A hall.
  North study
room study
noun lamp
  Location hall
  Adjective brass
creature cat
  Location study
message 3
  | Hello.
intro
| Hi.
title
| MEM
instructions
| Play.
)");
    MemoryDisk disk;
    // The keys mix a lower-case name with the extension as encoded, for example "mem.DA2", while
    // the read below asks for "MEM".
    for (const auto& [extension, bytes] : EncodeGameFiles(built))
        disk.GameFiles["mem" + extension] = bytes;  // stored in lower case: found all the same
    GameData back;
    EXPECT_EQ(ReadGameFiles(disk, "MEM", back), "");
    EXPECT_EQ(EncodeGameFiles(back), EncodeGameFiles(built));

    disk.GameFiles.erase("mem.DA2");
    // The message uses the name that was asked for, MEM, and not the lower-case key of the disk.
    EXPECT_EQ(ReadGameFiles(disk, "MEM", back), "MEM.DA2: the file is missing or cannot be read");
}

}  // namespace
}  // namespace yarne::build
