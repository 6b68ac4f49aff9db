/*
 * Makes a uniquely named directory on construction and deletes it with its contents on
 * destruction.
 */
#include "tools/common/scratch_directory.h"

#include <stdlib.h>

#include <filesystem>

#include "core/records/error_sink.h"

namespace tools {

ScratchDirectory::ScratchDirectory(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp writes the chosen name over the six X in place.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw records::IoError(records::kErrPathNotFound, 0, "no temporary directory " + pattern);
  }
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tools
