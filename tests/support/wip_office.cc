/*
 * Builds a small office's data files as raw record bytes, turns a set of answers into keystrokes,
 * runs the report program on both and hands back its report as lines. A test changes the setup
 * vectors that SetUp filled, calls writeOffice once they are complete, then report, which types
 * the keys, keeps the harness result in last_ and reads the report file. Throughout, records are
 * numbered from 1 and a link of 0 ends a chain, so the client at index i of clients_ is master
 * record i + 1. Line composes expected lines with the same trimming that report applies.
 */
#include "tests/support/wip_office.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "apps/wipd/wip_program.h"
#include "core/records/record_file.h"
#include "tests/support/ledger_fixture.h"
#include "tests/support/office_bytes.h"

namespace wiptest {
namespace {

using officebytes::leftText;
using officebytes::mbf4;
using officebytes::mbf8;
using officebytes::put;
using officebytes::rightNumber;

// Record numbers go on file as 8-byte MBF numbers; the offsets in writeOffice count on that width.
std::string link(uint64_t record) {
  return mbf8(static_cast<double>(record));
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A chain of description lines appended to file (58-byte records); the first line's record.
uint64_t addLines(std::string& file, const std::vector<std::string>& lines) {
  // The new record's number follows from the file's length: with 116 bytes there, two lines become
  // records 3 and 4, 3 linking to 4 and 4 to 0. Without lines the result stays 0, an empty chain.
  uint64_t first = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const uint64_t record = file.size() / records::kFeeDescRecordLength + 1;
    if (k == 0) first = record;
    const uint64_t next = k + 1 < lines.size() ? record + 1 : 0;
    file += officebytes::descLine(lines[k], static_cast<double>(next));
  }
  return first;
}

std::string yesNo(char answer) {
  return std::string(1, answer) + "{ENTER}";
}

std::string typed(const std::string& value) {
  return value + "{ENTER}";
}

}  // namespace

// The keys answer the prompts strictly in order, so one answer too many or too few shifts all that
// follow. An empty text becomes a bare Enter, which keeps the default.
std::string selectionKeys(const Answers& a) {
  std::string keys = a.destinationKeys.empty()
                         ? "s{ENTER}{ENTER}" + yesNo(a.formFeeds) + "n{ENTER}" + yesNo(a.headings)
                         : a.destinationKeys;
  keys += "{ENTER}";  // the report date as offered
  // This prompt depends on the destination. For the built-in file destination the form-feed answer
  // decides; with destinationKeys of its own, the test must say through wideAsked whether the
  // question comes.
  if (a.destinationKeys.empty() ? a.formFeeds == 'Y' : a.wideAsked) keys += yesNo(a.wide);
  keys += a.beginDate.empty() ? "n{ENTER}" : "y{ENTER}" + typed(a.beginDate);
  keys += a.endDate.empty() ? "n{ENTER}" : "y{ENTER}" + typed(a.endDate);
  keys += yesNo(a.feesCosts);
  // One answer is sent either way: the cost kind when only costs are chosen ('C'), the fee order
  // otherwise.
  keys += yesNo(a.feesCosts == 'C' ? a.costKind : a.feeOrder);
  keys += yesNo(a.kind) + typed(a.firstTimekeeper) + typed(a.lastTimekeeper);
  // Kind 'W' gets no grouping answer, just as the name range below is typed only for client order
  // 'A'.
  if (a.kind != 'W') keys += yesNo(a.grouped);
  keys += yesNo(a.clientOrder);
  if (a.clientOrder == 'A') keys += typed(a.firstName) + typed(a.lastName);
  keys += typed(a.firstClient) + typed(a.lastClient);
  // The bare Enter after newPage passes a prompt that Answers has no field for, taking what is
  // offered.
  keys += yesNo(a.newPage) + "{ENTER}" + yesNo(a.subtotal) + yesNo(a.prevBalance) +
          yesNo(a.deletedOnly) + yesNo(a.billingCodes) + yesNo(a.history);
  return keys + "y{ENTER}";  // OK
}

std::string keysFor(const Answers& a) {
  std::string keys = selectionKeys(a);
  keys += "{ENTER}";   // the key after the report
  keys += "n{ENTER}";  // no other report
  return keys;
}

// The bytes need not carry the right client: writeOffice puts the owner's number and the link to
// the next entry into them.
std::string statement(const std::string& date, int number, double feesOpen, double feesBilled,
                      char flag) {
  receivable::Stmt s;
  s.date = date;
  s.number = number;
  s.fees = feesOpen;
  s.feesBilled = feesBilled;
  s.flag = flag;
  return receivable::statementBytes(s);
}

std::string writeOff(const std::string& date, const std::string& code, double amount) {
  receivable::Wip w;
  w.date = date;
  w.code = code;
  w.amount = amount;
  return receivable::wipBytes(w);
}

std::string payment(const std::string& date, char type, double amount, double unapplied) {
  receivable::Pay p;
  p.date = date;
  p.type = type;
  p.amount = amount;
  p.unapplied = unapplied;
  // A payment of 500 with 120 unapplied gets 'P'; one applied in full gets a blank.
  p.status = unapplied > 0 ? 'P' : ' ';
  return receivable::paymentBytes(p);
}

// Only fills the setups, after the base class has made the directory. No file is written yet, so a
// test can still change or replace these lists.
void WipOffice::SetUp() {
  TempDirTest::SetUp();
  timekeepers_ = {{"ALLEN, MARGARET", "MEA"},
                  {"BAKER, THOMAS", "TB"},
                  {"COLE, LINDA", "LC"},
                  {"DAVIS, PAUL", "PD"},
                  {"EVANS, RUTH", "RE"}};
  categories_ = {"LITIGATION", "PROBATE"};
  tcodes_ = {{1, '0', "OFFICE CONFERENCE", {"WITH CLIENT"}},
             {2, '0', "LEGAL RESEARCH", {}},
             {6, '6', "PROGRESS BILLING", {}},
             {11, '0', "PHOTOCOPIES", {}},
             {12, '0', "FILING FEES", {}},
             {21, '1', "PAYMENT - THANK YOU", {}}};
}

// The files grow as strings in memory because earlier records are patched once their successor's
// number is known; they go to disk when complete. Members changed after this call do not reach the
// files.
void WipOffice::writeOffice() {
  std::string empl;
  for (const auto& [name, initials] : timekeepers_) {
    // A timekeeper takes 60 bytes: 20 for the name, 3 for the initials, six zero fields of 6, and
    // a closing '1'.
    empl += leftText(name, 20) + leftText(initials, 3);
    for (int k = 0; k < 6; ++k) empl += rightNumber(0, 6);
    empl += '1';
  }
  writeFile(path("qkempl.dta"), empl);
  std::string cat;
  for (const std::string& c : categories_) cat += leftText(c, 30);
  writeFile(path("qkcat.dta"), cat);

  int highest = 0;
  for (const TcodeSetup& t : tcodes_) highest = std::max(highest, t.number);
  // The continuation file starts with a blank 60-byte record, so the first line written becomes
  // record 2.
  std::string codes, tcodeLines = leftText("", 60);
  // Code n must be record n, so numbers without a setup are filled with type '*' records. The
  // default six codes, up to 21, give 21 records, 15 of them fillers.
  for (int n = 1; n <= highest; ++n) {
    auto found = std::find_if(tcodes_.begin(), tcodes_.end(),
                              [n](const TcodeSetup& t) { return t.number == n; });
    TcodeSetup t = found == tcodes_.end() ? TcodeSetup{n, '*', "", {}} : *found;
    uint64_t first = 0;
    for (size_t k = 0; k < t.lines.size(); ++k) {
      const uint64_t record = tcodeLines.size() / 60 + 1;
      if (k == 0) first = record;
      tcodeLines += leftText(t.lines[k], 50) + rightNumber(0, 2) +
                    link(k + 1 < t.lines.size() ? record + 1 : 0);
    }
    codes += std::string(1, t.type) + rightNumber(n, 3) + leftText(t.text, 50) + "  " + mbf8(0) +
             mbf8(0) + std::string(32, '\0') + " " + mbf8(0) + mbf8(0) + link(first) +
             (n >= 11 ? "E" : "F") + "0";
  }
  writeFile(path("qktcode.dta"), codes);
  writeFile(path("qktcdesc.dta"), tcodeLines);

  // Chains in number and name order over the master records.
  const size_t n = clients_.size();
  // Indexes are sorted instead of the clients, because the master file keeps the order of
  // clients_. Clients equal in number or in 8-character search name have no fixed order among
  // themselves.
  std::vector<size_t> byNumber(n), byName(n);
  for (size_t i = 0; i < n; ++i) byNumber[i] = byName[i] = i;
  std::sort(byNumber.begin(), byNumber.end(),
            [&](size_t a, size_t b) { return clients_[a].number < clients_[b].number; });
  std::sort(byName.begin(), byName.end(), [&](size_t a, size_t b) {
    return leftText(clients_[a].search, 8) < leftText(clients_[b].search, 8);
  });
  std::vector<uint64_t> nextNumber(n, 0), prevNumber(n, 0), nextName(n, 0), prevName(n, 0);
  // For numbers 300, 100, 200 in master order, byNumber is 1, 2, 0, which makes nextNumber 0, 3, 1
  // and prevNumber 3, 0, 2. Writing k + 1 < n keeps the unsigned n from wrapping when there are no
  // clients.
  for (size_t k = 0; k + 1 < n; ++k) {
    nextNumber[byNumber[k]] = byNumber[k + 1] + 1;
    prevNumber[byNumber[k + 1]] = byNumber[k] + 1;
    nextName[byName[k]] = byName[k + 1] + 1;
    prevName[byName[k + 1]] = byName[k] + 1;
  }

  std::string master, fees, feeLines, costs, costLines;
  // Record 1 of the ledger is a header that starts with the entry count, zero here and filled in
  // after all clients are done.
  std::string ledger = leftText(rightNumber(0, 8), 234);
  uint64_t ledgerCount = 0;
  for (size_t i = 0; i < n; ++i) {
    const Client& c = clients_[i];
    // These 25 bytes are positional: frequency at offset 2, fee format at 19, cost format at 23,
    // advance format at 24. A changed filler length would move the formats.
    std::string billing = "NN" + std::string(1, c.frequency) + "NNN  N0N010NNNNN";
    billing += std::string(1, c.feeFormat) + "NNN" + c.costFormat + c.advanceFormat;
    officebytes::ClientRecord rec;
    rec.number(c.number)
        .name(c.name)
        .search(c.search)
        .contact(c.contact)
        .phone(c.phone)
        .name2(c.name2)
        .line3(c.line3)
        .line4(c.line4)
        .opened(c.opened)
        .rateCode(c.rateCode)
        .clientRate(c.rate)
        .primary(c.primary)
        .secondary(c.secondary)
        .originating(c.originating)
        .category(c.category);
    for (size_t r = 1; r <= 9; ++r) rec.rate(r, 0);
    rec.budgets(c.budgetHours, c.budgetAmount)
        .billingCodes(billing)
        .link(records::kClientNextByNumberOffset, nextNumber[i])
        .link(records::kClientPrevByNumberOffset, prevNumber[i])
        .link(records::kClientNextByNameOffset, nextName[i])
        .link(records::kClientPrevByNameOffset, prevName[i]);
    uint64_t firstFee = 0, lastFee = 0;
    for (const Fee& f : c.fees) {
      const uint64_t record = fees.size() / records::kFeeRecordLength + 1;
      // A fee's successor is unknown when it is appended, so each later fee writes its number into
      // the one before. lastFee of 0 marks the client's first fee, which has none before it. Costs
      // are chained the same way.
      if (lastFee != 0)
        put(fees, (lastFee - 1) * records::kFeeRecordLength + records::kFeeNextTransOffset,
            link(record));
      if (firstFee == 0) firstFee = record;
      lastFee = record;
      // Description lines go first, since the fee record stores the number of the first one.
      const uint64_t desc = addLines(feeLines, f.lines);
      fees += officebytes::feeRecordOf(f, c.number, static_cast<double>(desc),
                                       static_cast<double>(i + 1));
    }
    uint64_t firstCost = 0, lastCost = 0;
    for (const Cost& e : c.costs) {
      const uint64_t record = costs.size() / records::kCostRecordLength + 1;
      if (lastCost != 0)
        put(costs, (lastCost - 1) * records::kCostRecordLength + records::kCostNextTransOffset,
            link(record));
      if (firstCost == 0) firstCost = record;
      lastCost = record;
      const uint64_t desc = addLines(costLines, e.lines);
      costs += officebytes::CostRecord()
                   .client(c.number)
                   .date(e.date)
                   .billCode(e.billCode)
                   .rateCode(e.rateCode)
                   .tcode(e.tcode)
                   .type(e.type)
                   .amount(e.amount)
                   .hold(e.hold)
                   .taxCode(e.taxCode)
                   .next(0)
                   .firstDesc(static_cast<double>(desc))
                   .clientRecNo(static_cast<double>(i + 1))
                   .deleted(e.deleted)
                   .statement(e.statement)
                   .kind(e.kind)
                   .source(e.source)
                   .enteredAmount(e.base)
                   .bytes();
    }
    uint64_t firstLedger = 0, lastLedger = 0;
    for (const std::string& l : c.ledger) {
      // The header takes record 1, so the office's first entry is record 2.
      const uint64_t record = ++ledgerCount + 1;
      // Offset 210 holds the link to the next entry; for record 2 that is byte 444. Entries must
      // be exactly 234 bytes long, or every later offset is wrong.
      if (lastLedger != 0) put(ledger, (lastLedger - 1) * 234 + 210, link(record));
      if (firstLedger == 0) firstLedger = record;
      lastLedger = record;
      ledger += l;
      put(ledger, (record - 1) * 234, mbf8(c.number));  // the records are the client's own
    }
    rec.link(records::kClientFirstFeeOffset, firstFee)
        .link(records::kClientLastFeeOffset, lastFee)
        .link(records::kClientFirstCostOffset, firstCost)
        .link(records::kClientLastCostOffset, lastCost)
        .count(records::kClientFeeCountOffset, records::kClientFeeCountWidth,
               static_cast<long long>(c.fees.size()))
        .count(records::kClientCostCountOffset, records::kClientCostCountWidth,
               static_cast<long long>(c.costs.size()))
        .link(records::kClientFirstReceiptAllocOffset, 0)
        .link(records::kClientLastReceiptAllocOffset, 0)
        .link(records::kClientFirstLedgerOffset, firstLedger)
        .link(records::kClientLastLedgerOffset, lastLedger)
        .count(records::kClientStatementCountOffset, records::kClientStatementCountWidth, 0)
        .link(records::kClientFirstBillToOffset, 0);
    master += rec.bytes();
  }
  put(ledger, 0, rightNumber(static_cast<long long>(ledgerCount), 8));
  writeFile(path("qkclient.dta"), master);
  writeFile(path("qkfee.dta"), fees);
  writeFile(path("qkfdesc1.dta"), feeLines);
  writeFile(path("qkexp.dta"), costs);
  writeFile(path("qkedesc1.dta"), costLines);
  writeFile(path("qkledger.dta"), ledger);

  // Filtering the sorted indexes keeps the key entries in order. An unkeyed client is left out
  // here but stays in the master file and its chains: with one of three unkeyed, the header says 2
  // entries and 3 clients.
  std::vector<size_t> keyedByNumber, keyedByName;
  for (size_t k = 0; k < n; ++k) {
    if (clients_[byNumber[k]].keyed) keyedByNumber.push_back(byNumber[k]);
    if (clients_[byName[k]].keyed) keyedByName.push_back(byName[k]);
  }
  const auto keys = static_cast<long long>(keyedByNumber.size());
  const auto records = [](const std::string& file, size_t length) {
    return static_cast<long long>(file.size() / length);
  };
  const officebytes::KeyCounts counts{
      .entries = keys,
      .clients = static_cast<long long>(n),
      .fees = records(fees, records::kFeeRecordLength),
      .feeLines = records(feeLines, records::kFeeDescRecordLength),
      .costs = records(costs, records::kCostRecordLength),
      .costLines = records(costLines, records::kFeeDescRecordLength)};
  std::vector<std::string> keyEntries, nameEntries;
  for (size_t c : keyedByNumber) {
    keyEntries.push_back(officebytes::numberEntry(clients_[c].number, static_cast<double>(c + 1)));
  }
  for (size_t c : keyedByName) {
    nameEntries.push_back(officebytes::nameEntry(clients_[c].search, static_cast<double>(c + 1)));
  }
  writeFile(path("qkclient.key"),
            officebytes::keyFile(officebytes::clientKeyHeader(counts), keyEntries));
  writeFile(path("qkname.key"),
            officebytes::keyFile(officebytes::nameKeyHeader(keys), nameEntries));
}

// Built anew for each run, so a changed date, firm or printer counts at the next run without
// writing the files again. Empty members leave the standalone defaults in place.
console::HandoverValues WipOffice::values() const {
  console::HandoverValues v = console::HandoverValues::standaloneDefaults(dir_);
  v.setText(5, today_);
  v.setText(7, firm_);
  if (!agingLimits_.empty()) v.setText(38, agingLimits_);
  if (!printer_.empty()) v.setText(45, printer_);
  if (!wvInterface_.empty()) v.setText(35, wvInterface_);
  return v;
}

console::HarnessResult WipOffice::run(const std::string& keys) const {
  return console::runInHarness(wipd::runWipReport, values(), keys);
}

console::HarnessResult WipOffice::run(console::VirtualConsole screen) const {
  return console::runInHarness(wipd::runWipReport, values(), std::move(screen));
}

std::vector<std::string> WipOffice::report(const Answers& answers) {
  last_ = run(keysFor(answers));
  // A non-fatal check, so the lines are still returned and the test can show how far the report
  // got.
  EXPECT_FALSE(last_.keysRanOut) << "left: " << last_.keysLeft;
  std::ifstream in(records::resolveFileName(path("report01.txt")), std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<std::string> lines;
  size_t start = 0;
  // Only CR LF ends a line; form feeds stay in the text. The last piece counts only if it has
  // bytes, so a closing CR LF adds no empty line.
  for (size_t end = bytes.find("\r\n"); end != std::string::npos;
       start = end + 2, end = bytes.find("\r\n", start)) {
    lines.push_back(trimmed(bytes.substr(start, end - start)));
  }
  if (start < bytes.size()) lines.push_back(trimmed(bytes.substr(start)));
  return lines;
}

// Columns start at 1. Later text overwrites earlier text and may run past the end: 5 characters at
// column 8 of a 10-character line replace 3 and leave 12.
Line& Line::at(int column, const std::string& text) {
  const size_t from = static_cast<size_t>(column - 1);
  if (text_.size() < from) text_.resize(from, ' ');
  text_.replace(from, std::min(text.size(), text_.size() - from), text);
  return *this;
}

// "1.50" ending at column 20 starts at 17. The text must not be longer than column.
Line& Line::right(int column, const std::string& text) {
  return at(column - static_cast<int>(text.size()) + 1, text);
}

Line::operator std::string() const {
  return trimmed(text_);
}

// Cuts blanks only, no other white space; a text of nothing but blanks becomes empty.
std::string trimmed(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace wiptest
