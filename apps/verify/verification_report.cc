/*
 * Builds the text of one verification list: a title, a column heading, then one line per entry in
 * list order. listLines fetches the transaction each entry names and the client's name, and
 * entryLine sets them in fixed columns, with fees and costs first brought into one common form.
 * Record numbers found in the entries and transactions are checked against a count before they are
 * used for a read.
 */
#include "apps/verify/verification_report.h"

#include <cstdio>

#include "core/records/client_key.h"
#include "core/records/client_lookup.h"
#include "core/records/client_record.h"
#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"
#include "core/records/verification_file.h"

namespace verify {
namespace {

constexpr size_t kNameWidth = 16;
constexpr size_t kClientWidth = 12;

// Pads or cuts to the width, so that a long text does not shift the columns after it: at width 3,
// "AB" gains a blank and "ABCD" loses its D.
std::string fixed(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// Unlike fixed, this keeps a text that is too long whole and lets the line grow, because a
// shortened client number would read as a different one.
std::string rightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// 031524 becomes 03/15/24. substr throws when its start lies beyond the text, so entryLine pads
// the date to six characters first.
std::string shownDate(const std::string& mmddyy) {
  return mmddyy.substr(0, 2) + "/" + mmddyy.substr(2, 2) + "/" + mmddyy.substr(4, 2);
}

// Hours and amounts are both held in hundredths: 12550 at width 12 gives 125.50 after six blanks.
// A number wider than its column is printed in full.
std::string money(double hundredths, int width) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.2f", width, hundredths / 100.0);
  return text;
}

// 42 prints as 00042; a sequence of more than five digits is not cut.
std::string reference(double sequence) {
  char text[32];
  std::snprintf(text, sizeof text, "%05.0f", sequence);
  return text;
}

// What a transaction shows, whichever its kind.
struct Shown {
  std::string date, timekeeper, tcode, hours;
  double clientNumber = 0;
  double amount = 0;
};

Shown shownOf(records::TransactionKind kind, std::span<const uint8_t> bytes) {
  // The views get a writable copy, so the caller's bytes can stay const.
  std::vector<uint8_t> copy(bytes.begin(), bytes.end());
  Shown shown;
  if (kind == records::TransactionKind::kFee) {
    records::FeeTransactionView fee(copy);
    shown = {fee.transDate(),       fee.timekeeper(),   fee.tcode(),
             money(fee.hours(), 8), fee.clientNumber(), fee.amount()};
  } else {
    records::CostTransactionView cost(copy);
    // The blanks have the widths of the timekeeper and hours columns, 3 and 8, which keeps cost
    // amounts under the same column as fee amounts.
    shown = {cost.transDate(),    "   ",        cost.tcode(), std::string(8, ' '),
             cost.clientNumber(), cost.amount()};
  }
  return shown;
}

uint64_t recordCount(records::ClientFiles& clients, records::TransactionKind kind) {
  // Both transaction counts stand in the first record of the client key, and reading it replaces
  // what the key buffer held.
  clients.key.read(1);
  records::KeyHeaderView header(clients.key.buffer());
  return kind == records::TransactionKind::kFee ? header.feeCount() : header.costCount();
}

// The client's name: from the record the transaction names when it holds that client, else by
// its number; "NOT ON FILE" when neither finds it.
std::string clientNameOf(records::ClientFiles& clients, double number, uint64_t record) {
  // A record number of 0 or one past the end of the master goes straight to the search by number.
  // Whichever way finds the client, its record ends up in the master's buffer, where the name is
  // taken from.
  if (record >= 1 && record <= clients.master.physicalCount()) {
    records::readClient(clients, record);
    records::ClientRecordView client(clients.master.buffer());
    if (client.clientNumber() == number) return client.clientName();
  }
  if (records::findClientByNumber(clients, number)) {
    return records::ClientRecordView(clients.master.buffer()).clientName();
  }
  return "NOT ON FILE";
}

uint64_t clientRecordOf(records::TransactionKind kind, std::span<uint8_t> bytes) {
  return kind == records::TransactionKind::kFee ? records::FeeTransactionView(bytes).clientRecNo()
                                                : records::CostTransactionView(bytes).clientRecNo();
}

}  // namespace

std::string actionWord(char action) {
  switch (action) {
    case 'A':
      return "ADD";
    case 'C':
      return "CHG";
    case 'D':
      return "DEL";
    // An unknown action shows its own character, so the entry still gets a line.
    default:
      return std::string(1, action);
  }
}

std::string entryLine(char action, double sequence, records::TransactionKind kind,
                      std::span<const uint8_t> transaction, const std::string& clientName,
                      const console::ClientNumberLayout& layout) {
  const Shown shown = shownOf(kind, transaction);
  // The columns and gaps add up to 80: 3+2, 5+1, 12+1, 16+1, 8+1, 3+2, 3+1, 8+1 and 12. That is
  // the right margin printLists sets, so widening one column means taking the room from another.
  return fixed(actionWord(action), 3) + "  " + reference(sequence) + " " +
         rightAligned(console::formatClientNumber(shown.clientNumber, layout), kClientWidth) + " " +
         fixed(clientName.substr(0, kNameWidth), kNameWidth) + " " +
         shownDate(fixed(shown.date, 6)) + " " + fixed(shown.timekeeper, 3) + "  " +
         fixed(shown.tcode, 3) + " " + shown.hours + " " + money(shown.amount, 12);
}

std::vector<std::string> listLines(const console::Frame& frame, records::TransactionKind kind,
                                   records::RecordFile& list, records::TransactionFiles& files,
                                   records::ClientFiles& clients) {
  const bool fees = kind == records::TransactionKind::kFee;
  const uint64_t entries = records::verifyCount(list);
  const uint64_t transactions = recordCount(clients, kind);
  std::vector<std::string> lines;
  lines.push_back(std::string(fees ? "FEE" : "COST/PAYMENT") + " VERIFICATION LIST - STATION " +
                  frame.stationSuffix() + " - " + std::to_string(entries) + " ENTRIES");
  lines.push_back(std::string(fees ? kColumnHeading : kCostColumnHeading));
  for (uint64_t k = 1; k <= entries; ++k) {
    const records::VerificationEntry entry = records::readVerificationEntry(list, k);
    // Records count from 1: with 200 transactions, an entry naming 0 or 201 gets a line saying so
    // and the loop goes on. Each entry thus yields one line, and their number agrees with the
    // title.
    if (entry.record < 1 || entry.record > transactions) {
      lines.push_back(fixed(actionWord(entry.action), 3) + "  " + reference(entry.sequence) +
                      "  RECORD " + std::to_string(entry.record) + " NOT ON FILE");
      continue;
    }
    records::readTransaction(files, entry.record);
    // The bytes are copied out of the file's buffer, so the rest of this entry's work does not
    // depend on what that buffer holds.
    std::vector<uint8_t> bytes(files.transactions.buffer().begin(),
                               files.transactions.buffer().end());
    const Shown shown = shownOf(kind, bytes);
    const std::string name = clientNameOf(clients, shown.clientNumber, clientRecordOf(kind, bytes));
    lines.push_back(
        entryLine(entry.action, entry.sequence, kind, bytes, name, frame.clientNumberLayout()));
  }
  return lines;
}

}  // namespace verify
