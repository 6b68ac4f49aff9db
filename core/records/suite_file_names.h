// The names of the suite's own files in the data directory, for the work files that name files
// to act on (the replacement journal, the redo log): a name read from one of them is acted on
// only when it is one of these.
#pragma once

#include <string_view>

namespace records {

// True for a fixed data-file name of the suite or a station's file (a prefix of the catalogue,
// two digits, its extension), spelt in lower case as the suite writes its names.
bool isSuiteDataFileName(std::string_view name);

// True for a station's file: prefix, two digits, extension.
bool isStationFileName(std::string_view name, std::string_view prefix, std::string_view extension);

}  // namespace records
