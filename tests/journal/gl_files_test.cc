// The ledger files as another program of the general-ledger product leaves them: accounts found
// through the key, headings and accounts no longer on file, journal names, and counts that
// point past their files.
#include "core/records/gl_files.h"

#include <gtest/gtest.h>

#include "core/records/error_sink.h"
#include "tests/support/ledger_office.h"
#include "tests/support/office_bytes.h"

namespace gltest {
namespace {

using records::gl::AccountStatus;

// LedgerFiles is opened directly on the office's files here; the fixture needs nothing beyond the
// office itself.
class LedgerFilesTest : public LedgerOffice {};

TEST_F(LedgerFilesTest, AccountsAreFoundThroughTheKey) {
  records::gl::LedgerFiles files(path("gl/"));
  files.open();
  // The count is of key entries, so the heading and the account no longer on file are included.
  EXPECT_EQ(files.accountCount(), 7u);
  // The index is the place in the key, counted from 1. The closed account still holds place 5,
  // which is why the next one is 6. 1001 falls between cash, 1000, and receivable, 1200; 1 and
  // 999999 try the far ends of the search.
  struct Case {
    double number;
    AccountStatus status;
    uint64_t index;
    const char* title;
  } cases[] = {
      {kHeading, AccountStatus::kHeading, 1, ""},
      {kCash, AccountStatus::kFound, 2, "CASH IN BANK"},
      {kReceivable, AccountStatus::kFound, 3, "COSTS RECEIVABLE"},
      {kAdvances, AccountStatus::kFound, 4, "CLIENT ADVANCES"},
      {kClosed, AccountStatus::kNotOnFile, 0, ""},
      {kReimbursed, AccountStatus::kFound, 6, "COSTS REIMBURSED"},
      {kOfficeCosts, AccountStatus::kFound, 7, "OFFICE COSTS"},
      {1001, AccountStatus::kNotOnFile, 0, ""},
      {1, AccountStatus::kNotOnFile, 0, ""},
      {999999, AccountStatus::kNotOnFile, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    records::gl::AccountLookup found = files.findAccount(c.number);
    EXPECT_EQ(found.status, c.status);
    // A result is compared only as far as its status gives it meaning: nothing more for a missing
    // account, the index alone for a heading.
    if (c.status == AccountStatus::kNotOnFile) continue;
    EXPECT_EQ(found.index, c.index);
    if (c.status != AccountStatus::kFound) continue;
    // The record is the account's place in the master file, a different number from its index in
    // the key.
    EXPECT_EQ(found.record, recordOf(c.number));
    EXPECT_EQ(feetest::trimmed(found.account.accountTitle()), c.title);
    EXPECT_EQ(found.account.accountCodeText(), " 1");
  }
  EXPECT_EQ(files.accountAt(2).account.accountNumber(), kCash);
}

TEST_F(LedgerFilesTest, JournalsInUse) {
  records::gl::LedgerFiles files(path("gl/"));
  files.open();
  // Names come back at their full stored width, 13 letters and 17 blanks, so callers must trim
  // them.
  EXPECT_EQ(files.journalName(1).value_or("?"),
            std::string("CASH RECEIPTS") + std::string(17, ' '));
  EXPECT_TRUE(files.journalName(2));
  // Numbers outside the range and journals not in use both give an empty optional, not an
  // exception.
  for (int n : {0, 3, 30, 31, -1}) EXPECT_FALSE(files.journalName(n)) << n;
}

TEST_F(LedgerFilesTest, CountsPastTheirFilesAreDamage) {
  checkLedgerAtEnd_ = false;  // the damage is left there
  struct Case {
    const char* name;
    std::string file, bytes;
  } cases[] = {
      {"journal count", "gl/zjtrans.key", "       3"},
      {"verification count", "gl/zjver01.dta", "       1v"},
      {"account key count", "gl/zjmstr.key", "      17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writing the files afresh keeps the damage of one case out of the next.
    writeLedgerFiles();
    std::string bytes = contents(c.file);
    // Only the count is overwritten in place; the records stay as they were, so the count alone is
    // wrong.
    officebytes::put(bytes, 0, c.bytes);
    createFile(c.file, bytes);
    records::gl::LedgerFiles damaged(path("gl/"));
    try {
      damaged.open();
      // This records the failure without leaving the test, so the file is still closed and the
      // other cases run.
      ADD_FAILURE() << "no damage reported";
    } catch (const records::IoError& e) {
      EXPECT_EQ(e.errorNumber(), records::kErrBadRecordNumber);
    }
    // Closing must also work after an open that threw halfway.
    damaged.close();
  }
}

}  // namespace
}  // namespace gltest
