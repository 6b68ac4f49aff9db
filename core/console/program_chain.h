// Starting the next program of the suite at the end of a run: the program is found next to the
// running binary or on PATH, its name matched without regard to case, and started in place of
// this one (exec). Texts handed on to it (the rest of a key script) travel in a memory file
// whose descriptor the next program inherits, so nothing is left behind on the disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

// The path of the program called name, or "" when neither the running binary's directory nor
// any directory of PATH holds it.
std::string findProgram(std::string_view name);

// Replaces this process by the program at path with args (args[0] is the program's name).
// Returns only when that fails, with the reason.
std::string execProgram(const std::string& path, const std::vector<std::string>& args);

// A file name (/dev/fd/N) the next program can read text from; the descriptor stays open across
// exec. Throws std::runtime_error when no memory file can be made.
std::string handOnText(const std::string& text, const std::string& label);

// Closes the inherited descriptor behind a /dev/fd/N name once its text has been read.
void closeHandedOnText(const std::string& name);

}  // namespace console
