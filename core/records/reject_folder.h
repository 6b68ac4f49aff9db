// The reject folders of the office: qkreject/YYYYMMDD-HHMMSS/ in the data directory, where a
// program that rebuilds files keeps a copy of every record it leaves out (in a file of its
// source's name and layout) and rejected.txt lists each with its reason.
#pragma once

#include <string>
#include <string_view>

namespace records {

inline constexpr std::string_view kRejectParentName = "qkreject";
inline constexpr std::string_view kRejectListName = "rejected.txt";

// The name of a run's reject folder: its local date and time, YYYYMMDD-HHMMSS.
std::string rejectStamp();

// The full name of a reject folder for stamp in parent (qkreject of the data directory, with
// "/") that no folder holds yet: stamp, else stamp with "-2", "-3" ...
std::string freeRejectName(const std::string& parent, const std::string& stamp);

}  // namespace records
