/*
 * Runs one input either as text through a parser or as the files of an office that the record code
 * then reads. The text cases write out what they parsed and parse it again, throwing
 * std::logic_error when the second result does not agree. The office cases call writeOffice before
 * opening anything, work in the one directory officeDirectory names, and close the record files
 * last so that the next input can replace them. Most results are thrown away, since reaching the
 * code is the purpose.
 */
#include "tests/fuzz/fuzz_cases.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/console/handover_file.h"
#include "core/console/handover_values.h"
#include "core/console/key_script.h"
#include "core/receivable/receivable_balance.h"
#include "core/receivable/receivable_request.h"
#include "core/records/client_files.h"
#include "core/records/client_lookup.h"
#include "core/records/client_record.h"
#include "core/records/cost_transaction.h"
#include "core/records/error_sink.h"
#include "core/records/fee_transaction.h"
#include "core/records/file_catalogue.h"
#include "core/records/ledger_work_file.h"
#include "core/records/record_file.h"
#include "core/records/transaction_files.h"
#include "tests/fuzz/fuzz_office.h"
#include "tools/qkcheck/check_directory.h"

namespace fuzzcases {
namespace {

// The view points into the input without copying, so it must not outlive those bytes.
std::string_view textOf(std::span<const uint8_t> input) {
  return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// Every typed value, so that each parse of a value runs.
void readAllValues(const console::HandoverValues& v) {
  (void)v.stationNumber();
  (void)v.programOption();
  (void)v.highlightColour();
  (void)v.normalColour();
  (void)v.screenColour();
  (void)v.keyEraseLeft();
  (void)v.keyCursorRight();
  (void)v.keyInsert();
  (void)v.keyEscape();
  (void)v.handoverClientNumber();
  (void)v.fiscalYearFirstMonth();
  (void)v.clientNumberFormat();
  (void)v.timekeeperCount();
  (void)v.tcodeCount();
  (void)v.categoryCount();
  (void)v.glAccountFormat();
  (void)v.agingLimits();
  (void)v.salesTaxRates();
  (void)v.printerTopLines();
  (void)v.printerLeftMargin();
}

// The client records 1 .. the count, each walked as a fee entry, a cost entry and the cost
// entry's balance would walk it.
void walkEveryClient(records::ClientFiles& clients, const console::HandoverValues& values) {
  // Uses the directory the caller has just filled; an IoError from opening these files is not
  // caught here and ends the caller's whole walk.
  const std::string& dir = officeDirectory();
  records::TransactionFiles fees, costs;
  fees.open(dir, records::TransactionKind::kFee);
  costs.open(dir, records::TransactionKind::kCost);
  records::RecordFile ledger, work;
  ledger.open(dir + std::string(records::kLedgerFileName), records::kLedgerRecordLength);
  // The work file has the ledger's record length, and its name is made from station 01.
  work.open(dir + records::ledgerWorkFileName("01"), records::kLedgerRecordLength);
  // The count comes from a file built from the input, so the cap of 64 bounds the time one input
  // can take. An empty file gives no rounds.
  const uint64_t n = std::min<uint64_t>(clients.master.physicalCount(), 64);
  for (uint64_t r = 1; r <= n; ++r) {
    // The try is inside the loop so that one damaged client does not hide the clients after it.
    try {
      records::readClient(clients, r);
      // The view is laid over a copy, so its fields hold still whatever later reads put into the
      // file's buffer.
      std::vector<uint8_t> copy(clients.master.buffer().begin(), clients.master.buffer().end());
      const records::ClientRecordView client{std::span<uint8_t>(copy)};
      for (records::TransactionFiles* files : {&fees, &costs}) {
        records::walkClientTransactions(*files, client, [&](uint64_t, std::span<uint8_t> t) {
          // Fees and costs keep the link to their first description line at different offsets, so
          // the offset is chosen by the set being walked.
          const size_t firstDesc =
              files == &fees ? records::kFeeFirstDescOffset : records::kCostFirstDescOffset;
          (void)records::readLines(*files, records::getLink(t, firstDesc));
        });
      }
      // The balance walk takes the ledger, the work file and the cost transactions opened above;
      // aging limits and tax rates come from the hand-over values passed in.
      const auto request = receivable::requestForClient(
          client, {values.agingLimits(), values.salesTaxRates()}, "261231");
      (void)receivable::computeReceivableBalance(request, ledger, work, costs.transactions);
      (void)records::nextClient(clients, r, records::ClientOrder::kByNumber);
      (void)records::previousClient(clients, r, records::ClientOrder::kByName);
    } catch (const records::IoError&) {
      // damage reported: the next client
    }
  }
}

}  // namespace

// The input is laid over standalone defaults, so values it leaves out can still be read. Two
// values are then changed and the file rewritten from the difference between loaded and now.
void handover(std::span<const uint8_t> input) {
  try {
    const console::HandoverFile file = console::HandoverFile::parse(textOf(input));
    const console::HandoverValues loaded =
        file.valuesOver(console::HandoverValues::standaloneDefaults("/nonexistent/"));
    readAllValues(loaded);
    console::HandoverValues now = loaded;
    now.setProgramOption(3);
    now.setHandoverClientNumber(1001);
    const std::string text = file.rewritten(loaded, now);
    // Parsing over loaded means that an option missing from the rewritten text would come back
    // with its loaded value instead of 3.
    const console::HandoverValues again = console::HandoverFile::parse(text).valuesOver(loaded);
    if (again.programOption() != 3) throw std::logic_error("rewrite lost the program option");
  } catch (const console::HandoverFileError&) {
    // a malformed line, refused with its number
  }
}

void keyScript(std::span<const uint8_t> input) {
  std::vector<console::Key> keys;
  try {
    keys = console::parseKeyScript(textOf(input));
  } catch (const std::invalid_argument&) {
    return;  // a malformed script, refused with the place of the fault
  }
  // This second parse is outside the try on purpose of the check: a script made by keyScriptText
  // must be accepted, so a refusal here escapes as a failure. Keys are compared, not texts, so the
  // input may be spelled differently.
  if (console::parseKeyScript(console::keyScriptText(keys)) != keys) {
    throw std::logic_error("key script text does not give its keys back");
  }
}

// Look-ups come first and the client walk last, all on one set of open client files. An IoError
// from opening or from a look-up ends the case early, while damage met within a client is handled
// in walkEveryClient.
void recordWalks(std::span<const uint8_t> input) {
  writeOffice(input);
  const std::string& dir = officeDirectory();
  const console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir);
  records::ClientFiles clients;
  try {
    clients.open(dir);
    for (double number : {1.0, 10.0, 1001.0, 1006.0, 5000.0, 1e12}) {
      (void)records::findClientByNumber(clients, number);
    }
    // The names run from the empty one, which sorts before all others, to one near the end of the
    // alphabet, so the search is driven towards both ends.
    for (std::string_view name : {"", "A", "M", "ZZZZZZZZ"}) {
      (void)records::findClientByName(clients, name);
    }
    walkEveryClient(clients, values);
  } catch (const records::IoError&) {
    // damage reported
  }
  // Placed after the catch so that the files are closed whether or not damage cut the walk short.
  records::RecordFile::closeAll();
}

// There is no try here: damage must not make checkDirectory throw, so any exception from it
// reaches the caller.
void qkcheck(std::span<const uint8_t> input) {
  writeOffice(input);
  (void)qkcheck::checkDirectory(officeDirectory());
  records::RecordFile::closeAll();
}

}  // namespace fuzzcases
