/*
 * Saves records past an archive's count in a reject folder and lists each in a text file. For one
 * archive the calls run begin, add for each record, then finish. The folder and the list are
 * shared by the archives handled by one object, while the copies file is opened and closed per
 * archive.
 */
#include "apps/budpur/archive_rejects.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/records/archive_record.h"
#include "core/records/client_files.h"
#include "core/records/error_sink.h"
#include "core/records/header_count.h"
#include "core/records/record_file.h"
#include "core/records/reject_folder.h"

namespace budpur {
namespace {

constexpr int kLocationRejects = 8203;

void makeFolder(const std::string& name) {
  // A folder that already exists counts as success. Any other failure is reported, and if the
  // report returns, the creation is tried again.
  while (::mkdir(name.c_str(), 0777) != 0 && errno != EEXIST) {
    records::errorSink().ioFailure(records::errorNumberFromErrno(errno), kLocationRejects,
                                   "create folder " + name + ": " + std::strerror(errno));
  }
}

}  // namespace

void ArchiveRejects::begin(std::string_view name) {
  name_ = std::string(name);
  copied_ = 0;
}

// Called for each record added, but the first part works once per object and the second once per
// archive.
void ArchiveRejects::open() {
  if (folder_.empty()) {
    const std::string parent = records::dataFileName(dataPath_, records::kRejectParentName) + "/";
    makeFolder(parent);
    const std::string folder = records::freeRejectName(parent, records::rejectStamp());
    makeFolder(folder);
    folder_ = folder + "/";
    shown_ = std::string(records::kRejectParentName) + "/" + folder.substr(parent.size());
    list_.create(folder_ + std::string(records::kRejectListName), 1, kLocationRejects);
  }
  if (!copies_.isOpen()) {
    copies_.create(folder_ + name_, records::kArchiveRecordLength, kLocationRejects);
    // A blank record 1 keeps the place of the count, which finish fills in.
    copies_.append(std::vector<uint8_t>(records::kArchiveRecordLength, ' '));
  }
}

void ArchiveRejects::add(uint64_t n, uint64_t count, std::span<const uint8_t> record) {
  open();
  copies_.append(record);
  ++copied_;
  const std::string line = name_ + " record " + std::to_string(n) + ": past the count of " +
                           std::to_string(count) + "\n";
  // The list was created with a record length of 1, so each character is appended as a record of
  // its own.
  for (char c : line) list_.append({reinterpret_cast<const uint8_t*>(&c), 1});
}

uint64_t ArchiveRejects::finish() {
  // The copies file is opened by the first add, so a closed one means that no record came in since
  // begin.
  if (!copies_.isOpen()) return 0;
  copies_.close();
  records::RecordFile f;
  f.open(folder_ + name_, records::kArchiveRecordLength, kLocationRejects);
  records::writeHeaderCount(f, copied_);
  f.sync();
  f.close();
  // The list is synced but stays open, since the next archive may add lines to it.
  list_.sync();
  return copied_;
}

}  // namespace budpur
