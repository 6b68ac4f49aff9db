// A fresh directory of a tool's own under the temporary directory (for the work files a
// calculation needs beside an office that is only read), removed with what it holds at the end.
#pragma once

#include <string>

namespace tools {

class ScratchDirectory {
 public:
  // prefix: the start of the directory's name ("qkbal"). Throws records::IoError (76) when no
  // directory can be made.
  explicit ScratchDirectory(const std::string& prefix);
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tools
