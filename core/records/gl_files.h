// The six files of the general-ledger product the journal works on (account key and master,
// journal names, journal count, journal lines, verification file), opened together from one
// directory prefix, with the look-ups the journal needs: an account by number or by its place
// in the key, a journal by number, a journal line, and the three counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/records/general_ledger_layout.h"
#include "core/records/record_file.h"

namespace records::gl {

// Location number of the count checks, as reported to the error trap.
inline constexpr int kLocationLedgerCounts = 1501;

// What findAccount finds.
enum class AccountStatus { kFound, kNotOnFile, kHeading };
struct AccountLookup {
  AccountStatus status = AccountStatus::kNotOnFile;
  uint64_t index = 0;   // the key entry (found and heading accounts)
  uint64_t record = 0;  // the master record (found accounts)
  AccountRecord account;
};

class LedgerFiles {
 public:
  // prefix: the directory the files are in, ending with a separator (or empty).
  explicit LedgerFiles(std::string prefix) : prefix_(std::move(prefix)) {}

  const std::string& prefix() const { return prefix_; }
  std::string fileName(std::string_view name) const { return prefix_ + std::string(name); }
  // Opens the six files (created empty when missing) and reads the three counts; a count that
  // points past the end of its file is reported as a damaged file.
  void open();
  void close();
  // Closes and opens the count and verification files, refreshes the others (RecordFile::
  // refresh), then reads the counts again: what other stations wrote is seen.
  void reopenCounts();
  void readCounts();

  uint64_t accountCount() const { return accountCount_; }
  uint64_t lineCount() const { return lineCount_; }
  uint64_t verificationCount() const { return verificationCount_; }

  // The account of number, found through the key by binary search; an account whose code is
  // negative, or whose key entry points outside the master file, is not on file.
  AccountLookup findAccount(double number);
  // The account of key entry index (1 to accountCount()).
  AccountLookup accountAt(uint64_t index);
  // The name of journal n when 1 <= n <= 30, its record exists and it is in use.
  std::optional<std::string> journalName(int n);
  // Journal line n. REQUIRES: 1 <= n.
  JournalLine readLine(uint64_t n);

  RecordFile& journalCount() { return count_; }
  RecordFile& verification() { return verification_; }

 private:
  AccountLookup lookupEntry(uint64_t index, const AccountEntry& entry);

  std::string prefix_;
  RecordFile key_, master_, names_, count_, lines_, verification_;
  uint64_t accountCount_ = 0, lineCount_ = 0, verificationCount_ = 0;
};

}  // namespace records::gl
