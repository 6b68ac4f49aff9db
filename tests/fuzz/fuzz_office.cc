/*
 * Turns one fuzz input into files on disk. The directory is made once per process and emptied
 * before each input, so that nothing one input wrote reaches the next.
 */
#include "tests/fuzz/fuzz_office.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzzcases {

const std::string& officeDirectory() {
  static const std::string dir = [] {
    const auto path =
        std::filesystem::temp_directory_path() / ("fuzz_office_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string() + "/";
  }();
  return dir;
}

void writeOffice(std::span<const uint8_t> input) {
  const std::string& dir = officeDirectory();
  // Folders too: a run before may have left a reject folder.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::filesystem::remove_all(entry.path());
  }
  size_t at = 0;
  for (std::string_view name : kOfficeFiles) {
    if (input.size() - at < 2) return;
    // A length beyond the input is cut to what remains: in five bytes that begin 0x10 0x00, the
    // length 16 becomes 3.
    const size_t length = std::min<size_t>(input[at] | (input[at + 1] << 8), input.size() - at - 2);
    at += 2;
    std::ofstream(dir + std::string(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data() + at), std::streamsize(length));
    at += length;
  }
}

}  // namespace fuzzcases
