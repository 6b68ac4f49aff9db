// Names of report files as this machine knows them. A DOS name is mapped as the frame maps
// directory prefixes (backslashes, drive letters); since the typed name is upper case, every
// directory and the file itself are found whatever their case. A new file gets its name as
// typed.
#pragma once

#include <string>
#include <string_view>

namespace report {

// The native path of a DOS or native file name, each existing component found whatever its
// case; the components from the first missing one on as given.
std::string resolvedReportPath(std::string_view name);

// The report file of a file prefix (dataPath, or empty) and a typed name, resolved as above; a
// prefix that lacks its closing separator gets one, as for the data files.
std::string reportFilePath(std::string_view prefix, std::string_view name);

}  // namespace report
