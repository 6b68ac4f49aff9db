// Starting the next program of the suite at the end of a run: the program is found next to the
// running binary or on PATH, its name matched without regard to case, and started in place of
// this one (exec). Texts handed on to it (the rest of a key script) travel in a memory file
// whose descriptor the next program inherits, so nothing is left behind on the disk.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace console {

// Finds the programs of one run. The directories searched are the running binary's, then those
// of PATH, each once; a directory is listed only when no file of exactly the name asked for is in
// it, and at most once however many names are looked up (a directory reached by two names, such
// as /bin and /usr/bin, once for both).
class ProgramFinder {
 public:
  ProgramFinder();
  // The path of the program called name, or "" when no directory searched holds it.
  std::string find(std::string_view name);

 private:
  struct Directory {
    std::string path;
    bool listed = false;
    std::vector<std::string> entries;  // file names, once listed
    dev_t device = 0;                  // its identity, once listed
    ino_t inode = 0;
  };
  std::string findIn(Directory& dir, std::string_view name);
  // Reads dir's entries, or takes them from a directory listed before that is the same one.
  void list(Directory& dir);
  std::vector<Directory> dirs_;
};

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
