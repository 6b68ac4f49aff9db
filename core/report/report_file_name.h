// Names of report files as this machine knows them. A DOS name is mapped as the frame maps
// directory prefixes (backslashes, drive letters); since the typed name is upper case, every
// directory and the file itself are found whatever their case, and a new file is given the
// lower-case form of its typed name.
#pragma once

#include <string>
#include <string_view>

namespace report {

// The native path of a DOS or native file name, each existing component found whatever its
// case, the components after the first missing one (and a new file's name) in lower case.
std::string resolvedReportPath(std::string_view name);

}  // namespace report
