// Finding files in the file system: names are matched case-insensitively,
// component by component, since game disks were copied with upper- and
// lower-case names alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yarne {

// The path of an existing file whose name matches `name` ignoring case, or
// nothing. An exact match is preferred.
std::optional<std::string> FindFile(std::string_view name);

// Names of the ordinary files in `folder` whose extension equals
// `extension` ignoring case (for example ".$AV"), in directory order.
std::vector<std::string> ListFilesWithExtension(const std::string& folder,
                                                std::string_view extension);

// Names of the ordinary files in `folder` of 1 to `longest` characters, in
// directory order.
std::vector<std::string> ListShortFileNames(const std::string& folder, std::size_t longest);

// A folder's absolute path, without a trailing "/"; the path as given when
// it cannot be worked out.
std::string AbsoluteFolder(const std::string& path);
// A path as the player would write it: absolute, with "~" for the home
// folder (HOME) when the path lies in it.
std::string PathForPlayer(const std::string& path);

}  // namespace yarne
