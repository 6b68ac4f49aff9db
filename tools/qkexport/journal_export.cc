// The journal export: the general-ledger journal lines within the dates, in line order, each
// with its journal's name and its account's number (in the office's account layout) and title.
#include <optional>
#include <string>
#include <unordered_map>

#include "core/records/error_sink.h"
#include "core/records/general_ledger_layout.h"
#include "core/records/gl_files.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"
#include "tools/qkexport/exports.h"

namespace qkexport {

// Needs just the hand-over values of the office, not its open(), because the ledger has its own
// path and files. The result counts the lines read, including those outside the dates, while the
// writer counts the rows written.
uint64_t exportJournal(ExportOffice& office, const ExportRequest& request, CsvWriter& out,
                       tools::Progress& progress) {
  const std::string prefix = records::dataFileName(office.values().glDataPath(), "");
  const std::string lines = prefix + std::string(records::gl::kJournalLineFileName);
  if (!records::fileExists(lines)) {
    throw records::IoError(records::kErrFileNotFound, 0, lines + ": no general-ledger journal");
  }
  records::gl::LedgerFiles ledger(prefix);
  ledger.open();
  out.header({"journal", "journal_name", "reference", "date", "account", "account_title", "debit",
              "credit", "description", "check_number", "source"});
  std::unordered_map<int, std::string> journalNames;
  const uint64_t count = ledger.lineCount();
  progress.start(records::gl::kJournalLineFileName, count);
  for (uint64_t n = 1; n <= count; ++n) {
    progress.advance(n);
    const records::gl::JournalLine line = ledger.readLine(n);
    if (!request.dates.contains(line.date())) continue;
    const int journal = static_cast<int>(records::parseNumberText(line.journalText()));
    // The name is looked up the first time a journal number turns up and kept for later lines. A
    // journal without a name is kept as an empty text, so it is not looked up again either.
    auto [name, fresh] = journalNames.try_emplace(journal);
    if (fresh) name->second = ledger.journalName(journal).value_or("");
    const records::gl::AccountLookup account = ledger.findAccount(line.account());
    // Any side other than 'D' goes to the credit column.
    const bool debit = line.side() == 'D';
    out.text(std::to_string(journal)).stored(name->second).stored(line.reference());
    out.date(line.date()).text(numberInLayout(line.account(), office.accountLayout()));
    // A line whose account is not found is still exported, with its number and an empty title.
    out.stored(account.status == records::gl::AccountStatus::kFound ? account.account.accountTitle()
                                                                    : std::string());
    // Each line fills one of the two amount columns and leaves the other empty, so the later
    // columns stay in place: 12345 with side 'D' gives 123.45 and then an empty field.
    if (debit) {
      out.hundredths(line.amount()).text("");
    } else {
      out.text("").hundredths(line.amount());
    }
    out.stored(line.description());
    const double check = line.checkNumber();
    // A check number of zero or less becomes an empty field rather than "0".
    out.text(check > 0 ? std::to_string(static_cast<long long>(check)) : "");
    out.text(std::string(1, line.source()));
    out.endRow();
  }
  progress.clear();
  ledger.close();
  return count;
}

}  // namespace qkexport
