/*
 * Remembers which timekeepers were met and keeps a list on disk of the clients put off to a later
 * timekeeper's pass. defer appends entries, and nextFor reads on from one position shared by all
 * timekeepers, so each later pass needs a rewind first.
 */
#include "apps/report/timekeeper_groups.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"
#include "core/records/report_work_files.h"

namespace clientreport {
namespace {
constexpr size_t kListReadAhead = 64 * 1024;
}  // namespace

TimekeeperGroups::TimekeeperGroups(std::string fileName) : fileName_(std::move(fileName)) {
  records::removeFile(fileName_);
  list_.open(fileName_, records::kReportOrderKeyRecordLength);
  list_.setReadAhead(kListReadAhead);
}

// A report left through the error trap unwinds through here: the list goes with it.
TimekeeperGroups::~TimekeeperGroups() {
  // After finish the file is already gone; unlink then just fails, and its result is ignored.
  list_.close();
  ::unlink(records::resolveFileName(fileName_).c_str());
}

size_t TimekeeperGroups::index(int t) {
  // 1200 shares the flag of 999 and -3 that of 0, so the index stays inside the array.
  return static_cast<size_t>(std::clamp(t, 0, kHighestTimekeeper));
}

void TimekeeperGroups::markMet(int t) {
  met_[index(t)] = true;
}

bool TimekeeperGroups::met(int t) const {
  return met_[index(t)];
}

void TimekeeperGroups::defer(uint64_t clientRecord, int t) {
  records::OrderEntry entry;
  entry.setOrderClientRecord(clientRecord);
  entry.setOrderTimekeeper(t);
  entry.copyTo(list_.buffer());
  list_.write(++count_);
}

std::optional<uint64_t> TimekeeperGroups::nextFor(int t) {
  // With entries for 5, 7 and 5, a pass for 5 returns the first and third; a pass for 7 without a
  // rewind would then find nothing.
  while (readPosition_ < count_) {
    list_.read(++readPosition_);
    const records::OrderEntry entry(list_.buffer());
    if (entry.orderTimekeeper() == t) return entry.orderClientRecord();
  }
  return std::nullopt;
}

void TimekeeperGroups::finish() {
  met_.fill(false);
  list_.close();
  records::removeFile(fileName_);
  count_ = readPosition_ = 0;
}

}  // namespace clientreport
