/*
 * Collects dropped records and findings in one folder: each source file with a dropped record gets
 * its own file of copies, and every entry adds a line to the text list. Nothing is created on disk
 * until the first record or note arrives, because add and noteLine call open themselves. detail
 * does not, so it must follow one of them. close then fills in the count headers and syncs the
 * files.
 */
#include "apps/reorg/reject_store.h"

#include <sys/stat.h>
#include <cerrno>
#include <vector>

#include "apps/reorg/reorg_files.h"
#include "core/records/error_sink.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"

namespace reorg {
namespace {

constexpr int kLocationRejects = 7102;

}  // namespace

RejectStore::RejectStore(std::string folder) : folder_(std::move(folder)) {
  // An empty folder stays empty, since a slash alone would turn the names built from it into paths
  // at the root.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

void RejectStore::open() {
  if (opened_) return;
  while (::mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST) {
    records::errorSink().ioFailure(records::errorNumberFromErrno(errno), kLocationRejects,
                                   "create folder " + folder_);
  }
  // A record length of 1 lets listLine append text of any length, byte by byte.
  list_.create(folder_ + std::string(kRejectListName), 1, kLocationRejects);
  opened_ = true;
}

void RejectStore::listLine(const std::string& text) {
  for (char c : text) list_.append({reinterpret_cast<const uint8_t*>(&c), 1});
  const uint8_t newline = '\n';
  list_.append({&newline, 1});
}

void RejectStore::add(int file, uint64_t oldRecord, std::span<const uint8_t> record,
                      const std::string& reason) {
  open();
  const ReorgFile& f = reorgFile(file);
  auto& slot = copies_[file];
  if (!slot) {
    slot = std::make_unique<Copies>();
    slot->header = f.header;
    slot->writer.create(folder_ + std::string(f.name), f.length, kLocationRejects);
    // The count is not known until close, so a blank record holds its place and the first reject
    // becomes record 2. It is not counted in slot->records.
    if (f.header) {
      const std::vector<uint8_t> blanks(f.length, ' ');
      slot->writer.append(blanks);
    }
  }
  slot->writer.append(record);
  ++slot->records;
  ++count_;
  listLine(std::string(f.name) + " record " + std::to_string(oldRecord) + ": " + reason);
}

void RejectStore::detail(const std::string& text) {
  // For text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so just the
  // indent is written.
  listLine("    " + text.substr(0, text.find_last_not_of(' ') + 1));
}

void RejectStore::note(int file, uint64_t oldRecord, const std::string& text) {
  noteLine(std::string(reorgFile(file).name) + " record " + std::to_string(oldRecord) +
           " (kept): " + text);
}

void RejectStore::fileNote(int file, const std::string& text) {
  noteLine(std::string(reorgFile(file).name) + ": " + text);
}

void RejectStore::noteLine(const std::string& text) {
  open();
  ++notes_;
  listLine(text);
}

void RejectStore::close() {
  if (!opened_) return;
  // Each file is synced: the folder takes its place beside the new files, which are.
  for (auto& [file, copies] : copies_) {
    if (!copies->header) {
      copies->writer.sync();
      copies->writer.close();
      continue;
    }
    // The writer has to be finished before the file is opened again to put the count into record
    // 1. Three rejects give a count of 3 in a file of four records.
    copies->writer.close();
    records::RecordFile f;
    f.open(copies->writer.path(), reorgFile(file).length, kLocationRejects);
    records::writeHeaderCount(f, copies->records);
    f.sync();
    f.close();
  }
  list_.sync();
  list_.close();
}

}  // namespace reorg
