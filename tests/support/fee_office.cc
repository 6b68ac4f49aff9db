/*
 * Keeps a law office in memory as setups and as encoded records, and writes both out as the data
 * files the fee program reads. SetUp() fills the setups and writeOffice() encodes them, then
 * addStoredFee() links further fees into the client records and rewrites the client and fee files.
 * run() starts the program on that directory. The readers below it decode what is on disk, not the
 * vectors, so they show what the program changed. Setups and stored fees must therefore be in
 * place before a run.
 */
#include "tests/support/fee_office.h"

#include <fstream>

#include "apps/fee/fee_entry.h"
#include "core/console/handover_file.h"
#include "tests/support/office_bytes.h"
#include "tools/qkcheck/check_directory.h"

namespace feetest {
namespace {

constexpr size_t kClientLength = records::kClientRecordLength,
                 kFeeLength = records::kFeeRecordLength,
                 kDescLength = records::kFeeDescRecordLength;

// Binary mode keeps the packed number bytes unchanged, and truncation drops the tail of a longer
// earlier file.
void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// Record 1 of a short-code index and its entries (sorted by short code).
std::string shortCodeFile(const std::vector<std::pair<std::string, int>>& entries) {
  // The count is 6 wide, the same as an entry of 3 + 3, so it fills record 1 and the first entry
  // is record 2.
  std::string out = rightNumber(static_cast<long long>(entries.size()), 6);
  for (const auto& [code, number] : entries) out += leftText(code, 3) + rightNumber(number, 3);
  return out;
}

}  // namespace

std::string trimmed(std::string_view text) {
  // Empty or all-blank text has no last non-blank position and gives an empty string. Only blanks
  // are cut, not zero bytes.
  size_t end = text.find_last_not_of(' ');
  return std::string(end == text.npos ? std::string_view() : text.substr(0, end + 1));
}

double FeeBytes::clientNumber() const {
  return readMbf8(raw, records::kFeeClientNumberOffset);
}
double FeeBytes::hours() const {
  return readMbf8(raw, records::kFeeHoursOffset);
}
double FeeBytes::amount() const {
  return readMbf8(raw, records::kFeeAmountOffset);
}
double FeeBytes::rate() const {
  return readMbf8(raw, records::kFeeRateOffset);
}
uint64_t FeeBytes::nextTrans() const {
  return static_cast<uint64_t>(readMbf8(raw, records::kFeeNextTransOffset));
}
uint64_t FeeBytes::firstDesc() const {
  return static_cast<uint64_t>(readMbf8(raw, records::kFeeFirstDescOffset));
}
// This record number is stored in the 4-byte format, while the transaction and description links
// use the 8-byte one.
uint64_t FeeBytes::clientRecNo() const {
  return static_cast<uint64_t>(readMbf4(raw, records::kFeeClientRecNoOffset));
}

// Hours are in hundredths, so 100 stands for 1.00 hours.
StoredFee threeLineFee() {
  StoredFee f;
  f.lines = {"ONE", "TWO", "THREE"};
  f.hours = 100;
  f.rate = 12500;
  f.amount = 12500;
  return f;
}

StoredFee statementFee() {
  StoredFee f;
  f.hold = 'U';
  f.tcode = "  2";
  f.hours = 100;
  f.rate = 5000;
  f.amount = 5000;
  return f;
}

// A fatal failure in the base SetUp() only returns from that function, so it is tested here before
// any file is written.
void FeeOffice::SetUp() {
  TempDirTest::SetUp();
  if (HasFatalFailure()) return;
  // Names, rates and levels are parallel lists joined by index, and position + 1 is the number.
  // The entry "*GONE" holds number 2, so CAL CHASE stays number 3.
  timekeepers_ = {"ANN ADAMS", "*GONE", "CAL CHASE"};
  levelRates_ = {{9550, 12000, 15000, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {8000, 9000, 10000, 0, 0, 0}};
  levels_ = {'1', '1', '2'};
  categories_ = {"LITIGATION", "*OLD", "CORPORATE MATTERS AND MORE"};
  // A code's number is its position + 1, so inserting an entry renumbers the later ones and breaks
  // the fixed numbers in the short-code index. Rates are in tenths of a cent and amounts in cents:
  // 125000 for code 1 is 125.00, and 50000 for code 8 is 500.00.
  tcodes_ = {
      {'0', "CONFERENCE WITH ", 16, 125000, 0, ' ', '0', {}},
      {'0', "DRAFT DOCUMENTS", 0, 0, 0, ' ', '0', {{"FOR CLIENT REVIEW", 17}}},
      {'*', "UNUSED", 0, 0, 0, ' ', '0', {}},
      {'1', "PAYMENT RECEIVED", 0, 0, 0, ' ', '0', {}},
      {'4', "", 0, 0, 0, ' ', '0', {{"NOTE:", 6}}},
      {'6', "PROGRESS BILLING", 17, 0, 0, ' ', '0', {}},
      {'9', "FINANCE CHARGE CREDIT", 0, 0, 0, ' ', '0', {}},
      {'0', "FIXED FEE SERVICE", 18, 0, 50000, ' ', '0', {}},
      {'0', "TAX EXEMPT WORK", 16, 0, 0, 'N', '3', {}},
  };
  ClientSetup acme{1001, "ACME INDUSTRIES", "ACME", "ATTN LEGAL DEPT"};
  acme.category = "  3";
  acme.taxCode = '2';
  ClientSetup baker{1002, "BAKER AND SONS", "BAKER", ""};
  baker.timekeeper = "000";
  ClientSetup bakery{1003, "BAKERY CENTRAL", "BAKERY", "MAIN STREET"};
  bakery.timekeeper = "003";
  bakery.rateKind = 'R';
  bakery.rates[1] = 12500;
  ClientSetup carlton{1004, "CARLTON HOTEL", "CARLTON", ""};
  carlton.rateKind = 'C';
  carlton.rates[0] = 7;
  carlton.billable = 'N';
  ClientSetup dunn{1005, "DUNN TRUST", "DUNN", ""};
  dunn.frequency = 'I';
  dunn.rateCode = '9';
  dunn.clientRate = 20000;
  // The clients stand in order both by number and by name. writeOffice() relies on this, as it
  // gives the two chains the same neighbours.
  clients_ = {acme, baker, bakery, carlton, dunn};
  writeOffice();
}

// Starts the office afresh: fees added earlier are dropped, so call it before addStoredFee().
// levelRates_ and levels_ need an entry for each timekeeper, as they are read by the same index.
void FeeOffice::writeOffice() {
  std::string empl;
  for (size_t i = 0; i < timekeepers_.size(); ++i) {
    std::string rec = leftText(timekeepers_[i], 20) + leftText(timekeepers_[i].substr(0, 2), 3);
    for (int rate : levelRates_[i]) rec += rightNumber(rate, 6);
    empl += rec + levels_[i];
  }
  writeFile(path("qkempl.dta"), empl);
  writeFile(path("qkempl.key"), shortCodeFile({{"AA", 1}, {"CC", 3}}));
  std::string cat;
  for (const std::string& c : categories_) cat += leftText(c, 30);
  writeFile(path("qkcat.dta"), cat);

  // The heading fills record 1 of the description file, so continuation lines start at record 2
  // and link 0 can mean none.
  std::string codes, lines = leftText("TCODE DESCRIPTIONS", 60);
  for (size_t i = 0; i < tcodes_.size(); ++i) {
    const TcodeSetup& t = tcodes_[i];
    // The next record to be appended is size / 60 + 1: code 2 finds 60 bytes and starts at record
    // 2, code 5 finds 120 and starts at record 3.
    uint64_t first = t.lines.empty() ? 0 : lines.size() / 60 + 1;
    for (size_t k = 0; k < t.lines.size(); ++k) {
      // The current line is not appended yet, so its successor is two past the records already
      // there.
      uint64_t next = k + 1 < t.lines.size() ? lines.size() / 60 + 2 : 0;
      lines += leftText(t.lines[k].first, 50) + rightNumber(t.lines[k].second, 2) +
               mbf8(static_cast<double>(next));
    }
    std::string rec(1, t.type);
    rec += rightNumber(static_cast<long long>(i + 1), 3) + leftText(t.text, 50) +
           rightNumber(t.column, 2) + mbf8(t.rate) + mbf8(t.amount) + std::string(32, '\0') +
           t.flag + mbf8(0) + mbf8(0) + mbf8(static_cast<double>(first)) + t.cls + t.billCode;
    codes += rec;
  }
  writeFile(path("qktcode.dta"), codes);
  writeFile(path("qktcdesc.dta"), lines);
  writeFile(path("qktcode.key"), shortCodeFile({{"CON", 1}, {"DRF", 2}, {"FIX", 8}}));

  // Record 1 is padded to 176 bytes to match the client record after it: 8 for the client number
  // and 24 slots of 3 + 4. Number 1 is listed twice, with 11000 and 11500.
  std::string rates = leftText(rightNumber(1, 8), 176);
  std::string rateRec = mbf8(1001);
  std::vector<std::pair<int, double>> entries = {{1, 11000}, {3, 13000}, {1, 11500}};
  for (size_t k = 0; k < 24; ++k) {
    rateRec += k < entries.size() ? rightNumber(entries[k].first, 3) + mbf4(entries[k].second)
                                  : std::string(3, ' ') + mbf4(0);
  }
  writeFile(path("qkclrate.dta"), rates + rateRec);

  clientRecords_.clear();
  feeRecords_.clear();
  descRecords_.clear();
  const size_t n = clients_.size();
  for (size_t i = 0; i < n; ++i) {
    const ClientSetup& c = clients_[i];
    // Records count from 1, so index i is record i + 1, with neighbours i and i + 2. Index 1 gets
    // previous 1 and next 3; the ends of the chain get 0.
    const double next = i + 1 < n ? static_cast<double>(i + 2) : 0;
    const double previous = static_cast<double>(i);
    officebytes::ClientRecord rec;
    rec.number(c.number)
        .name(c.name)
        .search(c.search)
        .name2(c.name2)
        .rateCode(c.rateCode)
        .clientRate(c.clientRate)
        .primary(c.timekeeper)
        .category(c.category)
        .rateKind(c.rateKind);
    // The setter counts rates from 1, so rates[1] of a setup is stored as rate 2.
    for (size_t r = 1; r <= c.rates.size(); ++r) rec.rate(r, c.rates[r - 1]);
    rec.budgets(0, 0)
        .frequency(c.frequency)
        .taxCode(c.taxCode)
        .nonBillable(c.billable)
        .allLinks(0)
        .link(records::kClientNextByNumberOffset, next)
        .link(records::kClientPrevByNumberOffset, previous)
        .link(records::kClientNextByNameOffset, next)
        .link(records::kClientPrevByNameOffset, previous);
    clientRecords_.push_back(rec);
  }
  addStoredFee(clientRecords_.size(), StoredFee{});  // no fee: writes the files as they stand
}

// Rewrites the client and fee files from memory, so anything a run changed in them is lost. An
// index past the last client adds nothing and only writes the files.
void FeeOffice::addStoredFee(size_t c, const StoredFee& f) {
  if (c < clientRecords_.size()) {
    std::string& client = clientRecords_[c];
    uint64_t first = 0;
    // Lines are appended last to first, so each one already knows the record of its successor. In
    // an empty file ONE, TWO, THREE become records 3, 2 and 1, and the fee points to 3. A fee
    // without lines keeps 0.
    for (size_t k = f.lines.size(); k > 0; --k) {
      descRecords_.push_back(officebytes::descLine(f.lines[k - 1], static_cast<double>(first)));
      first = descRecords_.size();
    }
    feeRecords_.push_back(officebytes::feeRecordOf(
        f, clients_[c].number, static_cast<double>(first), static_cast<double>(c + 1)));
    const double r = static_cast<double>(feeRecords_.size());
    // The old last fee must be read before the client's link is overwritten below. If a client
    // owns fee 1 and receives fee 3, fee 1 is linked to 3, the first link stays 1 and the last
    // becomes 3.
    const uint64_t last = static_cast<uint64_t>(readMbf8(client, records::kClientLastFeeOffset));
    if (last != 0) put(feeRecords_[last - 1], records::kFeeNextTransOffset, mbf8(r));
    if (readMbf8(client, records::kClientFirstFeeOffset) == 0)
      put(client, records::kClientFirstFeeOffset, mbf8(r));
    put(client, records::kClientLastFeeOffset, mbf8(r));
    const long long count = std::atoll(
        trimmed(client.substr(records::kClientFeeCountOffset, records::kClientFeeCountWidth))
            .c_str());
    put(client, records::kClientFeeCountOffset,
        rightNumber(count + 1, records::kClientFeeCountWidth));
  }
  std::string master, fees, descs;
  for (const std::string& rec : clientRecords_) master += rec;
  for (const std::string& rec : feeRecords_) fees += rec;
  for (const std::string& rec : descRecords_) descs += rec;
  writeFile(path("qkclient.dta"), master);
  writeFile(path("qkfee.dta"), fees);
  writeFile(path("qkfdesc1.dta"), descs);
  std::vector<std::string> numberEntries, nameEntries;
  for (size_t i = 0; i < clientRecords_.size(); ++i) {
    // A client left out of the keys keeps its master record and chain links, and its number still
    // counts in the positions of the others.
    if (!clients_[i].inKeys) continue;
    numberEntries.push_back(
        officebytes::numberEntry(clients_[i].number, static_cast<double>(i + 1)));
    nameEntries.push_back(officebytes::nameEntry(clients_[i].search, static_cast<double>(i + 1)));
  }
  const long long keyed = static_cast<long long>(numberEntries.size());
  // Entries and clients can differ: with one of five clients outside the keys, the header says 4
  // entries and 5 clients.
  const officebytes::KeyCounts counts{.entries = keyed,
                                      .clients = static_cast<long long>(clientRecords_.size()),
                                      .fees = static_cast<long long>(feeRecords_.size()),
                                      .feeLines = static_cast<long long>(descRecords_.size())};
  writeFile(path("qkclient.key"),
            officebytes::keyFile(officebytes::clientKeyHeader(counts), numberEntries));
  writeFile(path("qkname.key"),
            officebytes::keyFile(officebytes::nameKeyHeader(keyed), nameEntries));
}

// The counts come from the setups in memory, so after changing them call writeOffice() first, or
// they will not match the files.
console::HandoverValues FeeOffice::values() const {
  console::HandoverValues v = console::HandoverValues::standaloneDefaults(dir_);
  v.setText(5, today_);
  v.setText(25, std::to_string(timekeepers_.size()));
  v.setText(26, std::to_string(tcodes_.size()));
  v.setText(27, std::to_string(categories_.size()));
  v.setText(40, "0,0.05,0.0625,0,0,0,0,0,0,0");
  return v;
}

console::HarnessResult FeeOffice::run(const std::string& keys) const {
  return run(keys, values());
}

console::HarnessResult FeeOffice::run(const std::string& keys,
                                      const console::HandoverValues& v) const {
  return console::runInHarness(fee::runFeeEntry, v, keys);
}

FeeBytes FeeOffice::fee(uint64_t n) const {
  return FeeBytes{recordOf(contents("qkfee.dta"), kFeeLength, n)};
}

uint64_t FeeOffice::feeRecords() const {
  // Whole-number division leaves an incomplete record at the end uncounted.
  return contents("qkfee.dta").size() / kFeeLength;
}

std::vector<std::string> FeeOffice::descChain(uint64_t first, const std::string& file) const {
  std::string all = contents(file);
  std::vector<std::string> out;
  // The limit of 13 lines ends the walk even when a damaged chain loops back on itself.
  for (uint64_t r = first; r != 0 && out.size() < 13;) {
    std::string rec = recordOf(all, kDescLength, r);
    if (rec.empty()) break;
    out.push_back(trimmed(rec.substr(0, 50)));
    r = static_cast<uint64_t>(readMbf8(rec, 50));
  }
  return out;
}

std::string FeeOffice::client(size_t c) const {
  return recordOf(contents("qkclient.dta"), kClientLength, c + 1);
}

uint64_t FeeOffice::clientLink(size_t c, size_t offset) const {
  return static_cast<uint64_t>(readMbf8(client(c), offset));
}

double FeeOffice::clientFeeCount(size_t c) const {
  // The count is stored as text; atof skips leading blanks and gives 0 for a blank field.
  return std::atof(
      client(c).substr(records::kClientFeeCountOffset, records::kClientFeeCountWidth).c_str());
}

uint64_t FeeOffice::keyCount(size_t offset) const {
  // The offset is a byte position in the key file and must not lie past its end, where substr
  // throws.
  return std::strtoull(contents("qkclient.key").substr(offset, 8).c_str(), nullptr, 10);
}

std::vector<std::string> FeeOffice::check() const {
  return qkcheck::checkDirectory(dir_);
}

}  // namespace feetest
