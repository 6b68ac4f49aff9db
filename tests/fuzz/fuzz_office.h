// A small data directory built from fuzz input, for the targets that read an office: the input
// is a run of files, each a two-byte little-endian length and that many bytes, in the order of
// kOfficeFiles (a file the input does not reach is absent).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzcases {

inline constexpr std::string_view kOfficeFiles[] = {
    "qkclient.key", "qkname.key",   "qkclient.dta", "qkfee.dta",    "qkfdesc1.dta",
    "qkexp.dta",    "qkedesc1.dta", "qkledger.dta", "qkpymalc.dta", "qktcode.dta",
    "qktcdesc.dta", "qktcode.key",  "qkempl.dta",   "qkempl.key",   "qkclrate.dta",
    "qklog.dta",    "qkpymt.dta",   "qkbillto.dta", "qkfver01.dta",
};

// The directory of this process the office is written into (made on first use).
const std::string& officeDirectory();
// Empties the directory and writes the office the input describes into it.
void writeOffice(std::span<const uint8_t> input);

}  // namespace fuzzcases
