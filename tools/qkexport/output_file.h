// Where an export goes: standard output, or a file that is written under a temporary name in
// the same directory and renamed over the named file only when every row is written and on
// disk, so that a run that fails leaves the old file (or none) and never half an export.
#pragma once

#include <cstdio>
#include <string>

namespace qkexport {

class OutputFile {
 public:
  // path empty: standard output. Otherwise creates the temporary file beside path; throws
  // std::runtime_error naming it when that fails.
  explicit OutputFile(std::string path);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the temporary file unless commit() succeeded.
  ~OutputFile();

  std::FILE* stream() const { return stream_; }
  // Flushes, syncs and renames the temporary file to the named one (for standard output only
  // flushes); throws std::runtime_error naming the file when that fails.
  void commit();
  // The name shown in messages: the file, or "standard output".
  std::string shownName() const { return path_.empty() ? "standard output" : path_; }

 private:
  std::string path_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
  bool committed_ = false;
};

}  // namespace qkexport
