// The reject folder of a run: a copy of every record dropped as damaged or left unmatched,
// byte for byte as it was read, in a file of the same name and record layout as its source
// (behind a count header where the source has one, so that qkdump shows it), and one text list
// rejected.txt with a line per record: source file, old record number, reason. Built in the
// work folder; the run puts it in place with its other files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/buffered_writer.h"
#include "core/records/reject_folder.h"

namespace reorg {

using records::kRejectListName;

class RejectStore {
 public:
  // folder: where the files are built (created when the first record arrives).
  explicit RejectStore(std::string folder);

  // Keeps a copy of record (of file 1 to 6) read as record oldRecord, with the reason.
  void add(int file, uint64_t oldRecord, std::span<const uint8_t> record,
           const std::string& reason);
  // Adds an indented line, trailing blanks cut, to the list below the record listed last (a
  // description line).
  void detail(const std::string& text);
  // Lists a finding about a record that was kept (a description chain cut at a damaged link).
  void note(int file, uint64_t oldRecord, const std::string& text);
  // Lists a finding about file (1 to 6) as a whole (a count above its records).
  void fileNote(int file, const std::string& text);
  // Lists a finding of its own (one about a station's verification list).
  void noteLine(const std::string& text);
  // Writes the count headers and the list; the folder is complete afterwards.
  void close();

  uint64_t count() const { return count_; }
  // The findings listed about kept records.
  uint64_t notes() const { return notes_; }
  const std::string& folder() const { return folder_; }

 private:
  struct Copies {
    records::BufferedWriter writer;
    uint64_t records = 0;
    bool header = false;
  };

  void open();
  void listLine(const std::string& text);

  std::string folder_;
  bool opened_ = false;
  std::map<int, std::unique_ptr<Copies>> copies_;
  records::BufferedWriter list_;
  uint64_t count_ = 0;
  uint64_t notes_ = 0;
};

}  // namespace reorg
