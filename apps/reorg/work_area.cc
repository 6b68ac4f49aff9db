#include "apps/reorg/work_area.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/records/client_files.h"
#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"

namespace reorg {
namespace {

constexpr int kLocationJournal = 7101;
constexpr char kSeparator = '\t';

void check(int result, const std::string& what) {
  if (result < 0) {
    records::errorSink().ioFailure(records::errorNumberFromErrno(-result), kLocationJournal,
                                   what + ": " + std::strerror(-result));
  }
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

void makeFolder(const std::string& path) {
  while (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
    check(-errno, "create folder " + path);
  }
}

}  // namespace

WorkArea::WorkArea(std::string dataPath)
    : dataPath_(std::move(dataPath)),
      folder_(records::dataFileName(dataPath_, kWorkFolderName) + "/") {}

std::string WorkArea::workFile(std::string_view name) const {
  return folder_ + std::string(name);
}

std::string WorkArea::dataFile(std::string_view name) const {
  return records::dataFileName(dataPath_, name);
}

bool WorkArea::recover() {
  const bool journalled = exists(workFile(kJournalName));
  if (journalled) {
    for (const Replacement& r : readJournal()) {
      if (exists(r.work)) carryOut(r);
    }
  }
  discard();
  return journalled;
}

void WorkArea::create() {
  discard();
  makeFolder(folder_);
  staged_.clear();
}

void WorkArea::discard() noexcept {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void WorkArea::stage(std::string work, std::string target, bool directory) {
  staged_.push_back({std::move(work), std::move(target), directory});
}

void WorkArea::commit() {
  writeJournal();
  for (const Replacement& r : staged_) carryOut(r);
  records::removeFile(workFile(kJournalName), kLocationJournal);
  discard();
  staged_.clear();
}

void WorkArea::writeJournal() {
  std::string text;
  for (const Replacement& r : staged_) {
    text += r.work + kSeparator + r.target + kSeparator + (r.directory ? "D" : "F") + "\n";
  }
  records::FileIo& io = records::fileIo();
  const std::string draft = workFile(kJournalWorkName);
  records::removeFile(draft, kLocationJournal);
  int fd;
  while ((fd = io.open(draft)) < 0) check(fd, "open " + draft);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t r =
        io.pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    check(static_cast<int>(r < 0 ? r : 0), "write " + draft);
    if (r > 0) done += static_cast<size_t>(r);
  }
  int r;
  while ((r = io.fsync(fd)) < 0) check(r, "sync " + draft);
  io.close(fd);
  records::replaceFile(draft, workFile(kJournalName), kLocationJournal);
}

void WorkArea::carryOut(const Replacement& r) {
  if (!r.directory) {
    records::replaceFile(r.work, r.target, kLocationJournal);
    return;
  }
  const std::string parent = std::filesystem::path(r.target).parent_path().string();
  makeFolder(parent);
  records::FileIo& io = records::fileIo();
  int result;
  while ((result = io.rename(r.work, r.target)) < 0) check(result, "rename " + r.work);
  while ((result = io.syncDirectory(r.target)) < 0) check(result, "sync folder of " + r.target);
}

std::vector<WorkArea::Replacement> WorkArea::readJournal() const {
  std::vector<Replacement> list;
  std::ifstream in(workFile(kJournalName));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Replacement r;
    std::string kind;
    if (std::getline(fields, r.work, kSeparator) && std::getline(fields, r.target, kSeparator) &&
        std::getline(fields, kind)) {
      r.directory = kind == "D";
      list.push_back(std::move(r));
    }
  }
  return list;
}

}  // namespace reorg
