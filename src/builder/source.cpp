// Reading the builder's source format into a GameData (the stages are
// listed in source_reader.h).
#include "builder/source.h"

#include <algorithm>

#include "builder/source_reader.h"
#include "world/text.h"

namespace yarne::build {

// Turns source text into a GameData, a map of where its parts stand, and a list of errors.
// ParseSource builds a reader, whose constructor splits the text; Run then numbers the
// declarations, fills the game from them and hands the results over. Mistakes collect in the
// shared errors_ instead of ending the read, so one run can report many.
SourceReader::SourceReader(std::string_view text, std::string fileName)
    : file_(std::move(fileName)) {
    Split(text);
}

BuildResult SourceReader::Run() {
    NumberDeclarations();
    ReadCheckReferences();
    // Fill reads the first and last entry of rooms_, so it must not run while that map is empty.
    if (!rooms_.empty()) Fill();
    BuildResult result;
    // Moves the game out of the reader, so Run can be called once only.
    result.Game = std::move(game_);
    result.Where = MapSource();
    // Errors come in pass by pass, not top to bottom; the stable sort keeps those of one line in
    // the order they were found.
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const SourceError& a, const SourceError& b) { return a.Line < b.Line; });
    result.Errors = std::move(errors_);
    return result;
}

SourceMap SourceReader::MapSource() const {
    SourceMap where;
    for (const auto* kind : {&rooms_, &nouns_, &creatures_})
        for (const auto& [number, d] : *kind) {
            where.Lines[number] = d->Line;
            if (!d->Label.empty()) where.Names[number] = d->Label;
        }
    for (const auto& [number, d] : messages_) {
        where.MessageLines[number] = d->Line;
        if (!d->Label.empty()) where.MessageNames[number] = d->Label;
    }
    for (const SourceLine& l : decls_.front().Lines)
        where.SettingLines.emplace(UpperCase(l.Key), l.Number);
    where.EntryLines = entryLines_;
    where.EntryNames = entryNames_;
    return where;
}

void SourceReader::Error(int line, std::string what) {
    errors_.push_back({file_, line, std::move(what)});
}

std::string SourceError::ToString() const {
    return File + ":" + std::to_string(Line) + ": " + What;
}

BuildResult ParseSource(std::string_view text, const std::string& fileName) {
    BuildResult result = SourceReader(text, fileName).Run();
    if (result.Ok() && result.Game.BaseName.empty()) result.Game.BaseName = "GAME";
    return result;
}

}  // namespace yarne::build
