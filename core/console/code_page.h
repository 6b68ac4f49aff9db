// Code page 437, the character set of the suite's screens and data files, and Unicode: what the
// terminal shows for each of the 256 codes (the box characters among them) and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The Unicode character of a code; code 0 is shown as a blank.
char32_t unicodeOf(uint8_t code);
// The code of a Unicode character, when code page 437 has it.
std::optional<uint8_t> codeOf(char32_t c);
// Appends the UTF-8 form of a Unicode character.
void appendUtf8(std::string& out, char32_t c);
// A text of codes converted to UTF-8.
std::string utf8Of(std::string_view codes);

}  // namespace console
