/*
 * Writes a fixed set of general-ledger files that depends on neither the office nor the seed. The
 * accounts and journal names come from the two tables below, and everything else is a blank record
 * with a few fields set. The account key points into the account file by position, so both are
 * produced from the same table in the same order.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/records/field_store.h"
#include "core/records/general_ledger_layout.h"
#include "tools/qkseed/seed_files.h"
#include "tools/qkseed/sequential_writer.h"

namespace qkseed {

namespace {

using namespace records;

// One row of the chart. The class and side are stored as single bytes in the account record; the
// heading mark is not stored there and shows only in the key, as a negative record number.
struct Account {
  double number;
  const char* title;
  char accountClass;
  char side;
  bool heading;
};

// The chart of accounts: every account the transaction codes name, and one heading.
constexpr std::array<Account, 8> kAccounts{{
    {900, "CURRENT ASSETS", ' ', 'D', true},
    {1000, "CASH IN BANK - OPERATING", 'B', 'D', false},
    {1100, "ACCOUNTS RECEIVABLE - FEES", 'B', 'D', false},
    {1200, "CLIENT COSTS RECEIVABLE", 'B', 'D', false},
    {2100, "CLIENT ADVANCES PAYABLE", 'B', 'C', false},
    {4000, "FEE INCOME", 'I', 'C', false},
    {4100, "COST REIMBURSEMENT INCOME", 'I', 'C', false},
    {4200, "FINANCE CHARGE INCOME", 'I', 'C', false},
}};

// The place in this list plus one is the journal number, so the billing journal is 3, the number
// the demo's hand-over file names as "03". Moving an entry would break that match.
constexpr std::array<const char*, 3> kJournals{
    {"CASH RECEIPTS JOURNAL", "GENERAL JOURNAL", "BILLING JOURNAL"}};

void writeAccounts(const std::string& dir) {
  SequentialWriter master(pathIn(dir, gl::kAccountFileName), gl::kAccountRecordLength);
  std::array<uint8_t, gl::kAccountRecordLength> rec;
  for (const Account& a : kAccounts) {
    blankFill(rec);
    // Has to follow the blank fill, which would turn the zeros back into blanks. The fillers are
    // zeroed here as well.
    zeroBinaryFields(rec, gl::kAccountFields, true);
    setMbfDouble(rec, gl::kAccountNumberOffset, a.number);
    storeNumber(rec, gl::kAccountCodeOffset, gl::kAccountCodeWidth, 1);
    leftStore(rec, gl::kAccountTitleOffset, gl::kAccountTitleWidth, a.title);
    rec[gl::kAccountClassOffset] = static_cast<uint8_t>(a.accountClass);
    rec[gl::kNormalSideOffset] = static_cast<uint8_t>(a.side);
    master.append(rec);
  }
  master.close();
  std::array<uint8_t, gl::kAccountKeyRecordLength> key;
  SequentialWriter keys(pathIn(dir, gl::kAccountKeyFileName), gl::kAccountKeyRecordLength);
  blankFill(key);
  // The count takes in the heading, so it is 8 for this chart.
  storeNumber(key, gl::kAccountKeyCountOffset, gl::kAccountKeyCountWidth, kAccounts.size());
  keys.append(key);
  // The same buffer served as the header record, so its count is cleared before the entries go in.
  blankFill(key);
  for (size_t i = 0; i < kAccounts.size(); ++i) {
    const size_t at = gl::kAccountEntryWidth * i;
    const double record = static_cast<double>(i + 1);
    setMbfDouble(key, at + gl::kAccountEntryNumberOffset, kAccounts[i].number);
    // The sign tells headings from accounts: 900 is stored with record -1, and 1000 with record 2.
    // The entries keep the table's order, as nothing sorts them here.
    setMbfDouble(key, at + gl::kAccountEntryRecordOffset, kAccounts[i].heading ? -record : record);
  }
  // All entries go into a single key record. A chart too long for it stops the build, where the
  // loop above would otherwise write past the buffer.
  static_assert(kAccounts.size() <= gl::kAccountEntriesPerRecord);
  keys.append(key);
  keys.close();
}

void writeJournals(const std::string& dir) {
  SequentialWriter names(pathIn(dir, gl::kJournalNameFileName), gl::kJournalNameRecordLength);
  std::array<uint8_t, gl::kJournalNameRecordLength> rec;
  // Every journal number gets a record, so those beyond the named three are marked as not in use.
  for (size_t n = 1; n <= gl::kJournalCount; ++n) {
    blankFill(rec);
    leftStore(rec, 0, rec.size(), n <= kJournals.size() ? kJournals[n - 1] : "*NOT IN USE");
    names.append(rec);
  }
  names.close();
  std::array<uint8_t, gl::kJournalCountRecordLength> count;
  blankFill(count);
  storeNumber(count, gl::kJournalCountOffset, gl::kJournalCountWidth, 0);
  SequentialWriter counts(pathIn(dir, gl::kJournalCountFileName), gl::kJournalCountRecordLength);
  counts.append(count);
  counts.close();
  // The line file gets no record at all, not even a header, because its count of 0 is kept in the
  // count file written just before.
  SequentialWriter(pathIn(dir, gl::kJournalLineFileName), gl::kJournalLineRecordLength).close();
  std::array<uint8_t, gl::kVerificationRecordLength> ver;
  blankFill(ver);
  storeNumber(ver, gl::kVerificationCountOffset, gl::kVerificationCountWidth, 0);
  SequentialWriter verification(pathIn(dir, gl::kVerificationFileName),
                                gl::kVerificationRecordLength);
  verification.append(ver);
  verification.close();
}

// Fields other than these two stay blank. The closed month "1126" comes just before the month of
// the seeded working date "120126", so a change of that date concerns this text too.
void writeControl(const std::string& dir) {
  std::array<uint8_t, gl::kControlRecordLength> rec;
  blankFill(rec);
  leftStore(rec, gl::kLastClosedMonthOffset, gl::kLastClosedMonthWidth, "1126");
  leftStore(rec, gl::kFiscalFirstMonthOffset, gl::kFiscalFirstMonthWidth, "01");
  SequentialWriter out(pathIn(dir, gl::kControlFileName), gl::kControlRecordLength);
  out.append(rec);
  out.close();
}

}  // namespace

void writeGeneralLedgerFiles(const std::string& dir) {
  writeAccounts(dir);
  writeJournals(dir);
  writeControl(dir);
}

}  // namespace qkseed
