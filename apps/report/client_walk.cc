/*
 * Walks the clients of a report in number or name order, or the deleted ones by record number, and
 * gives those that fit the selection. position chooses the first record and must come before next.
 * next then calls step, which reads a record into the master buffer and works out its successor,
 * and test, which judges the client in that buffer. The record next returns is still in the buffer
 * for the caller.
 */
#include "apps/report/client_walk.h"

#include <utility>

#include "core/records/client_key.h"
#include "core/records/client_lookup.h"

namespace clientreport {
namespace {

std::string trimmedName(const std::string& name) {
  const size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

records::ChainGuard guardFor(records::ClientFiles& files) {
  return records::ChainGuard(files.master.physicalCount(), records::kLocationClientStep,
                             files.masterName + " client walk");
}

}  // namespace

// An unknown kind gives timekeeper 0, which passes test only when the selected range includes 0.
int clientTimekeeper(const records::ClientRecordView& client, char kind) {
  switch (kind) {
    case 'P':
      return static_cast<int>(client.primaryTimekeeper());
    case 'S':
      return static_cast<int>(client.secondaryTimekeeper());
    case 'O':
      return static_cast<int>(client.originatingTimekeeper());
    default:
      return 0;
  }
}

ClientWalk::ClientWalk(records::ClientFiles& files, WalkSelection selection)
    : files_(files), selection_(std::move(selection)), guard_(guardFor(files)) {
  // The header in key record 1 gives the master count, which bounds the walk over deleted clients.
  files_.key.read(1);
  masterCount_ = records::KeyHeaderView(files_.key.buffer()).masterCount();
}

void ClientWalk::position() {
  guard_ = guardFor(files_);
  next_ = selection_.deletedOnly ? (masterCount_ >= 1 ? 1 : 0) : startRecord();
}

// Finds where an ordered walk begins. With an empty index it goes back from master record 1 to the
// head of the chain, or gives 0 when there are no clients.
uint64_t ClientWalk::startRecord() {
  const bool byNumber = selection_.order == records::ClientOrder::kByNumber;
  records::KeyCursor key(byNumber ? files_.key : files_.nameKey);
  const uint64_t count = key.count();
  if (count == 0) return masterCount_ >= 1 ? headOfChain(1) : 0;
  const std::string typed = trimmedName(selection_.firstName);
  const bool fromStart = byNumber ? selection_.firstClient <= 0 : typed.empty();
  // The entry's search name (order A) or client number, and its record, by index.
  auto entryAt = [&](uint64_t i, records::ClientKeyEntry& number, records::NameKeyEntry& name) {
    if (byNumber) {
      records::entryByNumberIndex(key, i, number);
    } else {
      records::entryByNameIndex(key, i, name);
    }
    return byNumber ? number.recordNumber : name.recordNumber;
  };
  records::ClientKeyEntry number;
  records::NameKeyEntry name;
  // below(i): entry i lies below the beginning value.
  auto below = [&](uint64_t i) {
    entryAt(i, number, name);
    // Only as many characters as were typed are compared, so for SMI the name SMITH is not below
    // the beginning, while SM is.
    return byNumber ? number.clientNumber < selection_.firstClient
                    : name.searchName.substr(0, typed.size()) < typed;
  };
  uint64_t found = 1;
  if (!fromStart) {
    uint64_t lo = 1, hi = count;
    // Stays at count + 1 when all entries lie below the beginning value, and the walk then starts
    // at the last entry.
    found = count + 1;
    while (lo <= hi) {
      const uint64_t mid = (lo + hi) / 2;
      if (below(mid)) {
        lo = mid + 1;
      } else {
        found = mid;
        hi = mid - 1;
      }
    }
  }
  // Starts one entry before the first match; test skips clients below the range. With numbers 10,
  // 20, 30, 40 and a beginning of 25, the search tries entry 2, then entry 3, finds 3 and starts
  // at entry 2, client 20.
  const uint64_t index = found > 1 ? found - 1 : 1;
  const uint64_t record = entryAt(index, number, name);
  // The first index entry need not be the head of the chain, so the previous links are followed
  // back from it.
  return index == 1 ? headOfChain(record) : record;
}

uint64_t ClientWalk::headOfChain(uint64_t record) {
  records::ChainGuard back = guardFor(files_);
  back.check(record);
  files_.master.read(record);
  for (uint64_t prev = records::ClientRecordView(files_.master.buffer()).previous(selection_.order);
       prev != 0;
       prev = records::ClientRecordView(files_.master.buffer()).previous(selection_.order)) {
    // Each link is checked before it is read, with a guard of its own, so the steps back do not
    // count in the forward walk's guard_.
    back.check(prev);
    record = prev;
    files_.master.read(record);
  }
  return record;
}

void ClientWalk::readClient(uint64_t record) {
  if (record == 0 || record > files_.master.countCovering(record)) {
    records::reportDamagedFile(records::kLocationClientStep, "client order list: client record " +
                                                                 std::to_string(record) +
                                                                 " outside " + files_.masterName);
  }
  files_.master.read(record);
}

uint64_t ClientWalk::step() {
  if (next_ == 0) return 0;
  const uint64_t record = next_;
  if (selection_.deletedOnly) {
    // With a master count of 3, records 1, 2 and 3 are given; then next_ is 4, and setting it to 0
    // keeps the walk ended.
    if (record > masterCount_) return next_ = 0;
    guard_.check(record);
    files_.master.read(record);
    next_ = record + 1;
  } else {
    guard_.check(record);
    files_.master.read(record);
    // The successor is taken before the client is tested, so the walk also moves on past clients
    // that are skipped.
    next_ = records::ClientRecordView(files_.master.buffer()).next(selection_.order);
  }
  return record;
}

// Gives 1 to take the client, 0 to skip it and -1 to end the walk. The end is decided only in an
// ordered walk, where the clients after one above the range lie above it too; deleted clients come
// by record number, so one out of range is just skipped.
int ClientWalk::test(const records::ClientRecordView& client) const {
  const double number = client.clientNumber();
  if (!selection_.deletedOnly) {
    if (selection_.order == records::ClientOrder::kByNumber) {
      if (number > selection_.lastClient) return -1;
    } else {
      if (client.searchName() < selection_.firstName) return 0;
      if (client.searchName() > selection_.lastName) return -1;
    }
  }
  if (client.isDeleted() != selection_.deletedOnly) return 0;
  if (number < selection_.firstClient || number > selection_.lastClient) return 0;
  // Kind W turns the timekeeper test off, as does a walk over deleted clients.
  if (selection_.timekeeperKind != 'W' && !selection_.deletedOnly) {
    const int t = clientTimekeeper(client, selection_.timekeeperKind);
    if (t < selection_.firstTimekeeper || t > selection_.lastTimekeeper) return 0;
  }
  if (selection_.frequencyMatches && !selection_.frequencyMatches(client.billingFrequency())) {
    return 0;
  }
  return 1;
}

std::optional<uint64_t> ClientWalk::next() {
  for (uint64_t record = step(); record != 0; record = step()) {
    const int verdict = test(records::ClientRecordView(files_.master.buffer()));
    if (verdict > 0) return record;
    if (verdict < 0) {
      // Without this a further call would go on with clients past the end of the range.
      next_ = 0;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace clientreport
