/*
 * Keeps the six ledger files open as one set and answers look-ups of accounts, journal names and
 * journal lines from them. Opening and reopening both end in readCounts, so the cached counts are
 * as fresh as the last of these calls. An account is reached in two steps, from key entry to
 * master record, and lookupEntry settles the status whether the entry came from a number or an
 * index.
 */
#include "core/records/gl_files.h"

#include "core/records/client_key.h"
#include "core/records/error_sink.h"
#include "core/records/number_text.h"

namespace records::gl {
namespace {

constexpr int kLocationAccountLookup = 1503;

}  // namespace

void LedgerFiles::open() {
  key_.open(fileName(kAccountKeyFileName), kAccountKeyRecordLength);
  master_.open(fileName(kAccountFileName), kAccountRecordLength);
  names_.open(fileName(kJournalNameFileName), kJournalNameRecordLength);
  count_.open(fileName(kJournalCountFileName), kJournalCountRecordLength);
  lines_.open(fileName(kJournalLineFileName), kJournalLineRecordLength);
  verification_.open(fileName(kVerificationFileName), kVerificationRecordLength);
  readCounts();
}

void LedgerFiles::close() {
  for (RecordFile* f : {&key_, &master_, &names_, &count_, &lines_, &verification_}) f->close();
}

void LedgerFiles::reopenCounts() {
  count_.close();
  verification_.close();
  count_.open(fileName(kJournalCountFileName), kJournalCountRecordLength);
  verification_.open(fileName(kVerificationFileName), kVerificationRecordLength);
  // The balances a booking adds to, and the chart it looks accounts up in, as the other machines
  // left them: a network client keeps the pages it read before.
  for (RecordFile* f : {&key_, &master_, &names_, &lines_}) f->refresh();
  readCounts();
}

void LedgerFiles::readCounts() {
  KeyCursor key(key_);
  accountCount_ = key.count();
  count_.read(1);
  lineCount_ = countField(count_.buffer(), kJournalCountOffset, kJournalCountWidth);
  verification_.read(1);
  verificationCount_ =
      countField(verification_.buffer(), kVerificationCountOffset, kVerificationCountWidth);
  // Entries sit 16 to a record from record 2 on, so a count of 17 needs record 3 to exist. A zero
  // count has no last entry to locate and is left out.
  if (accountCount_ > 0 && keySlot(accountCount_).record > key_.physicalCount()) {
    reportDamagedFile(kLocationLedgerCounts, key_.path() + ": count past the end of the file");
  }
  // Line n is record n with no header before it, so a count equal to the number of records is
  // still good.
  if (lineCount_ > lines_.physicalCount()) {
    reportDamagedFile(kLocationLedgerCounts, count_.path() + ": count past the journal lines");
  }
  // Entry k is record k + 1, so 5 entries need 6 records; hence >= here, where the journal lines
  // use >.
  if (verificationCount_ > 0 && verificationCount_ >= verification_.physicalCount()) {
    reportDamagedFile(kLocationLedgerCounts,
                      verification_.path() + ": count past the end of the file");
  }
}

AccountLookup LedgerFiles::lookupEntry(uint64_t index, const AccountEntry& entry) {
  AccountLookup found;
  found.index = index;
  // Tested before masterRecord() is used, since a heading's negative number leads to no master
  // record. The index is already set, so callers still learn which entry matched.
  if (entry.isHeading()) {
    found.status = AccountStatus::kHeading;
    return found;
  }
  const uint64_t record = entry.masterRecord();
  // Returns with the default status, kNotOnFile; found.record stays 0 until every test has been
  // passed.
  if (record < 1 || record > master_.physicalCount()) return found;
  master_.read(record);
  found.account = AccountRecord(master_.buffer());
  if (found.account.accountCode() < 0) return found;
  // A key entry that leads to another account's record would post to that account.
  if (found.account.accountNumber() != entry.number) {
    reportDamagedFile(kLocationAccountLookup,
                      key_.path() + ": entry " + std::to_string(index) + " (account " +
                          numberText(entry.number) + ") names record " + std::to_string(record) +
                          " of " + master_.path() + ", which holds account " +
                          numberText(found.account.accountNumber()));
  }
  found.status = AccountStatus::kFound;
  found.record = record;
  return found;
}

AccountLookup LedgerFiles::findAccount(double number) {
  KeyCursor key(key_);
  const std::optional<uint64_t> index = findAccountEntry(key, number);
  if (!index) return {};
  return lookupEntry(*index, accountEntry(key, *index));
}

AccountLookup LedgerFiles::accountAt(uint64_t index) {
  KeyCursor key(key_);
  return lookupEntry(index, accountEntry(key, index));
}

std::optional<std::string> LedgerFiles::journalName(int n) {
  // The range is tested as int first, so a negative n never reaches the unsigned comparison below,
  // where it would turn into a huge number.
  if (n < 1 || n > static_cast<int>(kJournalCount)) return std::nullopt;
  if (static_cast<uint64_t>(n) > names_.physicalCount()) return std::nullopt;
  names_.read(static_cast<uint64_t>(n));
  std::string name = getText(names_.buffer(), kJournalNameOffset, kJournalNameWidth);
  if (name.empty() || name[0] == kJournalNotInUse) return std::nullopt;
  return name;
}

JournalLine LedgerFiles::readLine(uint64_t n) {
  lines_.read(n);
  return JournalLine(lines_.buffer());
}

}  // namespace records::gl
