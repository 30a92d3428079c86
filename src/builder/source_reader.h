// The builder's source reader, inside: the words of a line, the lines of a
// declaration, and the reader that turns them into a GameData. The source is
// read in two passes: the first collects the declarations with their lines,
// so that names may be used before they are declared; the second turns every
// value into record fields.
//
// The reader's work is kept in one file for each stage:
//   source_lines.cpp         words, and lines into declarations
//   source_declarations.cpp  numbering and declared names
//   source_fields.cpp        values, the field tables, the records and settings
//   source_entries.cpp       command entries
//   source_references.cpp    references to what the game has
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "builder/game_data.h"
#include "builder/source.h"
#include "state/tokens.h"
#include "state/vocabulary.h"

namespace yarne::build {

// ---------------------------------------------------------------- words

bool IsBlank(char c);
std::string Trim(std::string_view s);
std::vector<std::string> SplitWords(std::string_view s);
// A declared name: a lower-case letter, then lower-case letters, digits or _.
bool IsLabel(std::string_view w);
std::optional<long> ParseInteger(std::string_view w);
// A token name or Raw in a place where a parameter could stand; declared
// names start with a lower-case letter and always count as parameters.
bool IsTokenWord(std::string_view w);
bool IsQuoted(std::string_view v);
// "; did you mean NAME?" with the name nearest to `word` when a letter or
// two would make it, else "".
std::string DidYouMean(std::string_view word, const std::vector<std::string_view>& names);
// The same among the built-in verb names.
std::string NearestVerbName(std::string_view word);

inline int VerbSlotOf(std::string_view w) {
    return BuiltInVerbSlot(w);
}
inline bool IsVerbName(std::string_view w) {
    return VerbSlotOf(w) >= 0;
}

// ---------------------------------------------------------------- lines

struct SourceLine {
    int Number = 0;
    std::string Key;                     // first word as written
    std::string Value;                   // the rest, trimmed
    std::vector<std::string> TextLines;  // the "|" lines that follow a text heading
};

enum class Kind { Settings, Room, Noun, Creature, Message, Intro, Title, Instructions, Command };

struct Declaration {
    Kind What = Kind::Settings;
    int Line = 0;
    std::string Label;
    int Number = 0;
    std::vector<std::string> Args;  // command words
    std::vector<SourceLine> Lines;
};

bool IsTextOnly(Kind k);
std::optional<Kind> DeclarationKind(std::string_view key);
// Lines that belong to the game as a whole, wherever they stand.
bool IsSetting(std::string_view key);

// What a declared name stands for; a field may accept only some kinds.
enum NameKind : unsigned {
    kAnyKind = 0,
    kRoomKind = 1,
    kNounKind = 2,
    kCreatureKind = 4,
    kMessageKind = 8,
    kDefinedKind = 16,
};

const char* KindName(unsigned kind);
// "a room or a noun": the kinds in `allowed`.
std::string Expected(unsigned allowed);

// ---------------------------------------------------------------- the reader

class SourceReader;

// A field of a record: its keys (the first is its name) and how a line sets it.
template <typename Record>
struct Field {
    std::vector<const char*> Keys;
    std::function<void(SourceReader&, const SourceLine&, Record&)> Set;
};

// A command entry being read: its slot, the entry and its redirection target.
struct PendingEntry {
    int Slot = 0;
    int Line = 0;
    std::vector<CommandEntry> Entries;
    std::vector<std::string> Names;  // the names written for the first entry's token words
};

class SourceReader {
  public:
    SourceReader(std::string_view text, std::string fileName);
    BuildResult Run();

    void Error(int line, std::string what);
    SourceMap MapSource() const;

    // ---- values (source_fields.cpp)
    std::optional<std::int16_t> OneRef(const SourceLine& l, unsigned allowed = kAnyKind);
    std::optional<bool> Bool(const SourceLine& l);
    // Plain text: kept as written; "..." keeps blanks at the ends.
    std::optional<std::string> Plain(const SourceLine& l, std::size_t width);
    // A word: upper-cased unless quoted.
    std::optional<std::string> WordValue(const SourceLine& l, std::size_t width);
    // A word list: upper-cased with a blank at each end, unless quoted.
    std::optional<std::string> WordList(const SourceLine& l, std::string_view value);
    std::optional<std::string> Fits(const SourceLine& l, std::string v, std::size_t width);
    Text TextOf(const SourceLine& l);

    // ---- references (source_references.cpp)
    void CheckExists(int line, const std::string& key, int value, const std::string& word,
                     unsigned allowed);

  private:
    // ---- pass 1 (source_lines.cpp)
    void Split(std::string_view text);
    SourceLine* AddLine(int number, const std::string& trimmed);
    std::optional<std::string> PcLine(int number, std::string_view line);

    // ---- numbering and names (source_declarations.cpp)
    void DefineLabel(int line, const std::string& label, int value, NameKind kind);
    void NumberDeclarations();
    static NameKind KindOf(Kind k);
    std::optional<std::int16_t> Ref(int line, std::string_view word, unsigned allowed = kAnyKind);
    std::vector<std::string_view> NamesOf(unsigned allowed) const;

    // ---- pass 2 (source_fields.cpp)
    template <typename Record>
    void ApplyFields(Declaration& d, Record& record, const std::vector<Field<Record>>& fields,
                     const std::vector<const char*>& textKeys,
                     std::function<void(int, Text)> setText);
    bool IsExplicit(const void* record, const char* key);
    void Fill();
    void FillRoom(Declaration& d);
    void FillNoun(Declaration& d);
    void FillCreature(Declaration& d);
    void ComputeCounts();
    void FillSettings();
    void ReadVerbSynonyms();
    void Synonym(const SourceLine& l);

    // ---- command entries (source_entries.cpp)
    std::optional<std::string> EntryWord(int line, const std::string& w);
    std::optional<std::int16_t> TokenParameter(int line, int code, int which,
                                               const std::string& word);
    // A verb name, or a word of the game's synonym lines: its slot, or -1.
    int EntryVerbSlot(const std::string& word) const;
    NounRecord* NounNumber(int n);
    CreatureRecord* CreatureNumber(int n);
    std::optional<PendingEntry> ReadEntryHead(const Declaration& d);
    bool ReadRedirect(const SourceLine& l, std::vector<std::string>& words, std::size_t& i,
                      PendingEntry& p);
    void ReadTokens(const Declaration& d, PendingEntry& p);
    void BuildCommands();

    // ---- references (source_references.cpp)
    void ReadCheckReferences();
    bool IsRoom(int n) const;
    bool IsNoun(int n) const;
    bool IsCreature(int n) const;
    bool IsMessage(int n) const;
    bool IsPlace(int n) const;
    static std::string Missing(const std::string& what, int value, const std::string& word);
    static unsigned AllowedFor(TokenParamKind kind);
    void CheckTokenParameter(int line, const std::string& token, TokenParamKind kind, int value,
                             const std::string& word);
    void CheckTokenRange(int line, const std::string& token, int code,
                         const std::vector<std::int16_t>& words);

    std::string file_;
    bool checkReferences_ = true;
    std::vector<Declaration> decls_;
    std::vector<SourceError> errors_;
    std::map<std::string, std::pair<int, NameKind>> labels_;
    std::map<int, Declaration*> rooms_, nouns_, creatures_, messages_;
    std::set<Kind> seenText_;
    std::set<int> synonymSet_;
    std::map<const void*, std::set<std::string>> explicit_;
    std::vector<int> entryLines_;
    std::vector<std::vector<std::string>> entryNames_;
    GameData game_;
};

}  // namespace yarne::build
