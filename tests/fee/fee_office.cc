/*
 * Builds the test office as fixed-length records in memory, writes them out as whole files and
 * decodes what is on disk afterwards. SetUp fills the setup vectors and writeOffice encodes them,
 * dropping the fees stored before. It ends in addStoredFee, which writes the client, fee,
 * description and client key files, so both paths share one writer. The record vectors are not
 * refreshed from disk: an addStoredFee after a run of the program writes the files back without
 * that run's changes. The reading helpers open the files anew at each call, and record numbers
 * count from 1, with 0 meaning no record.
 */
#include "fee_office.h"

#include <fstream>

#include "apps/fee/fee_entry.h"
#include "core/console/handover_file.h"
#include "office_bytes.h"
#include "tools/qkcheck/check_directory.h"

namespace feetest {
namespace {

// Bytes per record. They must agree with the fields joined below: a description is 50 bytes of
// text and an 8-byte link, 58 in all, and the last client field starts at 702 and ends at 710.
constexpr size_t kClientLength = 710, kKeyLength = 256, kFeeLength = 74, kDescLength = 58;

// Binary mode keeps the number bytes from being translated as line ends, and truncation drops the
// tail of a longer earlier file.
void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// Record 1 of a short-code index and its entries (sorted by short code).
std::string shortCodeFile(const std::vector<std::pair<std::string, int>>& entries) {
  // The count takes 6 columns because an entry is 3 + 3 bytes, so record 1 is as long as the
  // others. Two entries give 18 bytes.
  std::string out = rightNumber(static_cast<long long>(entries.size()), 6);
  for (const auto& [code, number] : entries) out += leftText(code, 3) + rightNumber(number, 3);
  return out;
}

// A key file: record 1 with the count (and for the client key the other counts), then entries.
std::string keyFile(const std::string& header, const std::vector<std::string>& entries) {
  // Entries must divide 256 evenly, since a record is closed when its size is exactly 256. The
  // client keys use 16-byte entries, 16 to a record: five entries fill 80 bytes and the rest is
  // padded, for a file of 512 bytes with the header. With no entries the header stands alone.
  std::string out = leftText(header, kKeyLength);
  std::string rec;
  for (size_t i = 0; i < entries.size(); ++i) {
    rec += entries[i];
    if (rec.size() == kKeyLength || i + 1 == entries.size()) out += leftText(rec, kKeyLength);
    if (rec.size() == kKeyLength) rec.clear();
  }
  return out;
}

}  // namespace

std::string trimmed(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  // Empty or all-blank text has no last non-blank and gives an empty string. The result is a copy,
  // so it may outlive the text passed in.
  return std::string(end == text.npos ? std::string_view() : text.substr(0, end + 1));
}

double FeeBytes::clientNumber() const {
  return readMbf8(raw, 0);
}
// Hundredths of an hour: 1.5 hours are stored as 150.
double FeeBytes::hours() const {
  return readMbf8(raw, 23);
}
// In cents, so 17250 is 172.50.
double FeeBytes::amount() const {
  return readMbf8(raw, 31);
}
double FeeBytes::rate() const {
  return readMbf8(raw, 41);
}
// Record number of the client's next fee, 0 at the end of the chain.
uint64_t FeeBytes::nextTrans() const {
  return static_cast<uint64_t>(readMbf8(raw, 52));
}
uint64_t FeeBytes::firstDesc() const {
  return static_cast<uint64_t>(readMbf8(raw, 60));
}
// The one link of the record held in 4 bytes instead of 8. It is the client's index plus 1.
uint64_t FeeBytes::clientRecNo() const {
  return static_cast<uint64_t>(readMbf4(raw, 68));
}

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
  // Padded to three columns here, because addStoredFee joins the text fields as they are and a
  // shorter one would shift every field after it.
  f.tcode = "  2";
  f.hours = 100;
  f.rate = 5000;
  f.amount = 5000;
  return f;
}

void FeeOffice::SetUp() {
  TempDirTest::SetUp();
  // A fatal failure in the base only returns from the base, so it has to be tested here before
  // files are written.
  if (HasFatalFailure()) return;
  timekeepers_ = {"ANN ADAMS", "*GONE", "CAL CHASE"};
  // Cents per hour, one row for each timekeeper and one column for each level: timekeeper 1 earns
  // 95.50 at level 1 and 150.00 at level 3. The three timekeeper vectors are read with the same
  // index and must stay equally long.
  levelRates_ = {{9550, 12000, 15000, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {8000, 9000, 10000, 0, 0, 0}};
  levels_ = {'1', '1', '2'};
  categories_ = {"LITIGATION", "*OLD", "CORPORATE MATTERS AND MORE"};
  // A code's number is its position plus 1, so inserting an entry renumbers those after it, while
  // the short codes in writeOffice keep their fixed numbers. The first entry's rate of 125000
  // tenths of a cent is 125.00.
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
  // Index 1 serves level 2, the level of this client's timekeeper 003.
  bakery.rates[1] = 12500;
  ClientSetup carlton{1004, "CARLTON HOTEL", "CARLTON", ""};
  carlton.rateKind = 'C';
  // With kind C the entry is a rate code and not an amount: 7 at level 1 leads to the transaction
  // code's rate.
  carlton.rates[0] = 7;
  carlton.billable = 'N';
  ClientSetup dunn{1005, "DUNN TRUST", "DUNN", ""};
  dunn.frequency = 'I';
  dunn.rateCode = '9';
  dunn.clientRate = 20000;
  clients_ = {acme, baker, bakery, carlton, dunn};
  writeOffice();
}

void FeeOffice::writeOffice() {
  std::string empl;
  for (size_t i = 0; i < timekeepers_.size(); ++i) {
    // 20 + 3 bytes, six rates of 6 and the level make a record of 60 bytes.
    std::string rec = leftText(timekeepers_[i], 20) + leftText(timekeepers_[i].substr(0, 2), 3);
    for (int rate : levelRates_[i]) rec += rightNumber(rate, 6);
    empl += rec + levels_[i];
  }
  writeFile(path("qkempl.dta"), empl);
  writeFile(path("qkempl.key"), shortCodeFile({{"AA", 1}, {"CC", 3}}));
  std::string cat;
  for (const std::string& c : categories_) cat += leftText(c, 30);
  writeFile(path("qkcat.dta"), cat);

  // The heading fills record 1, so the first continuation line is record 2.
  std::string codes, lines = leftText("TCODE DESCRIPTIONS", 60);
  for (size_t i = 0; i < tcodes_.size(); ++i) {
    const TcodeSetup& t = tcodes_[i];
    // Number of the record about to be appended. Code 2 finds 60 bytes and starts at record 2;
    // code 5 finds 120 and starts at 3.
    uint64_t first = t.lines.empty() ? 0 : lines.size() / 60 + 1;
    for (size_t k = 0; k < t.lines.size(); ++k) {
      // The current line is not appended yet, hence plus 2 for its follower; the last line gets 0.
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

  std::string rates = leftText(rightNumber(1, 8), 176);
  std::string rateRec = mbf8(1001);
  // Timekeeper 1 stands twice on purpose: the rate tests expect the later 115.00 to win over
  // 110.00.
  std::vector<std::pair<int, double>> entries = {{1, 11000}, {3, 13000}, {1, 11500}};
  // 24 slots of 3 + 4 bytes after the 8-byte client number give 176 bytes, the length of the
  // header record. Unused slots get a blank number and a zero rate.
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
    // Starting from blanks leaves every byte not put below blank.
    std::string rec(kClientLength, ' ');
    put(rec, 0, mbf8(c.number));
    put(rec, 8, leftText(c.name, 50));
    put(rec, 58, leftText(c.search, 8));
    put(rec, 241, leftText(c.name2, 50));
    put(rec, 402, std::string(1, c.rateCode));
    put(rec, 403, mbf8(c.clientRate));
    put(rec, 411, c.timekeeper);
    put(rec, 429, c.category);
    put(rec, 432, std::string(1, c.rateKind));
    for (size_t r = 0; r < 9; ++r) put(rec, 433 + 8 * r, mbf8(c.rates[r]));
    put(rec, 505, mbf8(0) + mbf8(0));
    put(rec, 523, std::string(1, c.frequency));
    put(rec, 530, std::string(1, c.taxCode));
    put(rec, 537, std::string(1, c.billable));
    // Neighbours follow the order of clients_, with 0 at both ends. Record 3 gets next 4 and
    // previous 2, and the same pair is written twice.
    double next = i + 1 < n ? static_cast<double>(i + 2) : 0;
    double previous = static_cast<double>(i);
    put(rec, 584, mbf8(next) + mbf8(previous) + mbf8(next) + mbf8(previous));
    // The first two are the links to the client's first and last fee, at 616 and 624. Zero in both
    // is the empty chain that addStoredFee tests for.
    put(rec, 616, mbf8(0) + mbf8(0) + mbf8(0) + mbf8(0));
    put(rec, 648, std::string(10, ' '));
    put(rec, 658, mbf8(0) + mbf8(0) + mbf8(0) + mbf8(0));
    put(rec, 702, mbf8(0));
    clientRecords_.push_back(rec);
  }
  // An index equal to the size skips the appending part.
  addStoredFee(clientRecords_.size(), StoredFee{});  // no fee: writes the files as they stand
}

void FeeOffice::addStoredFee(size_t c, const StoredFee& f) {
  if (c < clientRecords_.size()) {
    std::string& client = clientRecords_[c];
    uint64_t first = 0;
    // Going backwards, each line's follower already has a number. ONE, TWO, THREE in an empty file
    // become records 3, 2 and 1, and the fee points to 3.
    for (size_t k = f.lines.size(); k > 0; --k) {
      descRecords_.push_back(leftText(f.lines[k - 1], 50) + mbf8(static_cast<double>(first)));
      first = descRecords_.size();
    }
    std::string rec = mbf8(clients_[c].number) + f.timekeeper + f.date + f.billCode + f.rateCode +
                      f.tcode + f.type + mbf8(f.hours) + mbf8(f.amount) + f.hold + f.taxCode +
                      mbf8(f.rate) + f.category + mbf8(0) + mbf8(static_cast<double>(first)) +
                      mbf4(static_cast<double>(c + 1)) + f.deleted + f.source;
    feeRecords_.push_back(rec);
    const uint64_t r = feeRecords_.size();
    // Read before 624 is overwritten: the former last fee must be linked to the new one, and a
    // client without fees gets it as first and last.
    uint64_t last = static_cast<uint64_t>(readMbf8(client, 624));
    if (last != 0) put(feeRecords_[last - 1], 52, mbf8(static_cast<double>(r)));
    if (readMbf8(client, 616) == 0) put(client, 616, mbf8(static_cast<double>(r)));
    put(client, 624, mbf8(static_cast<double>(r)));
    // The blank count of a new client reads as 0.
    long long count = std::atoll(trimmed(client.substr(648, 5)).c_str());
    put(client, 648, rightNumber(count + 1, 5));
  }
  std::string master, fees, descs;
  for (const std::string& rec : clientRecords_) master += rec;
  for (const std::string& rec : feeRecords_) fees += rec;
  for (const std::string& rec : descRecords_) descs += rec;
  writeFile(path("qkclient.dta"), master);
  writeFile(path("qkfee.dta"), fees);
  writeFile(path("qkfdesc1.dta"), descs);
  const long long n = static_cast<long long>(clientRecords_.size());
  std::string header = rightNumber(n, 8) + rightNumber(n, 8) +
                       rightNumber(static_cast<long long>(feeRecords_.size()), 8) +
                       rightNumber(static_cast<long long>(descRecords_.size()), 8) +
                       rightNumber(0, 8) + rightNumber(0, 8);
  std::vector<std::string> numberEntries, nameEntries;
  for (size_t i = 0; i < clientRecords_.size(); ++i) {
    // Such a client stays in the master file and its chains, and the others keep their record
    // numbers. Entries are not sorted here but follow clients_.
    if (!clients_[i].inKeys) continue;
    numberEntries.push_back(mbf8(clients_[i].number) + mbf8(static_cast<double>(i + 1)));
    nameEntries.push_back(leftText(clients_[i].search, 8) + mbf8(static_cast<double>(i + 1)));
  }
  const long long keyed = static_cast<long long>(numberEntries.size());
  // The first count is of keyed clients, the second of all client records; they differ once a
  // client is left out of the keys.
  header.replace(0, 8, rightNumber(keyed, 8));
  writeFile(path("qkclient.key"), keyFile(header, numberEntries));
  writeFile(path("qkname.key"), keyFile(rightNumber(keyed, 8), nameEntries));
}

console::HandoverValues FeeOffice::values() const {
  console::HandoverValues v = console::HandoverValues::standaloneDefaults(dir_);
  v.setText(5, today_);
  // Counts come from the vectors at each call, so they fit a test's changed setups.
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
  // Whole records: an incomplete one at the end is not counted.
  return contents("qkfee.dta").size() / kFeeLength;
}

std::vector<std::string> FeeOffice::descChain(uint64_t first, const std::string& file) const {
  std::string all = contents(file);
  std::vector<std::string> out;
  // The limit of 13 lines ends the walk even if the links form a loop.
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
  // Offset 616 gives the client's first fee and 624 the last.
  return static_cast<uint64_t>(readMbf8(client(c), offset));
}

double FeeOffice::clientFeeCount(size_t c) const {
  return std::atof(client(c).substr(648, 5).c_str());
}

uint64_t FeeOffice::keyCount(size_t offset) const {
  // Offset 16 holds the fee count and 24 the description count.
  return std::strtoull(contents("qkclient.key").substr(offset, 8).c_str(), nullptr, 10);
}

std::vector<std::string> FeeOffice::check() const {
  return qkcheck::checkDirectory(dir_);
}

}  // namespace feetest
