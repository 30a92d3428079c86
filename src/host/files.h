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

}  // namespace yarne
