/*
 * Builds a small office of linked record files whose links, counts and order are deliberately out
 * of step, for tests that reorganise it. The record functions make input with stale links, and
 * their linked counterparts take such a record and replace only its links and related fields,
 * which gives a test the record it expects afterwards. SetUp fills one vector per file and
 * writeOffice joins each into a file in the temporary folder. Links are record numbers counted
 * from 1, a header record included, and 0 ends a chain.
 */
#include "tests/reorg/messy_office.h"

#include "core/records/record_file.h"

namespace reorgtest {

// The number comes as raw bytes so that a damaged one can be passed in. The counts match nothing
// in the office, and the bill-to link 77 lies far past that file's end, so a link or count left
// untouched shows up.
std::string clientRecord(const std::string& number, const std::string& name,
                         const std::string& search, const std::string& timekeeper) {
  return officebytes::ClientRecord()
      .numberBytes(number)
      .name(name)
      .search(search)
      .contact("CONTACT OF " + name)
      .primary(timekeeper)
      .allLinks(kStale)
      .feeCount("   99")
      .costCount("   99")
      .statementCount("  12")
      .kept5("KEEPKEEP")
      .link(records::kClientFirstBillToOffset, 77);
}

std::string linkedClient(std::string r, const ClientLinks& l) {
  officebytes::ClientRecord c;
  // The old bytes go in first and the setters then write over them; in the other order the stale
  // links would win. Fields not set here, such as the name, carry through.
  c.raw(0, r);
  return c.link(records::kClientNextByNumberOffset, l.nextByNumber)
      .link(records::kClientPrevByNumberOffset, l.prevByNumber)
      .link(records::kClientNextByNameOffset, l.nextByName)
      .link(records::kClientPrevByNameOffset, l.prevByName)
      .link(records::kClientFirstFeeOffset, l.firstFee)
      .link(records::kClientLastFeeOffset, l.lastFee)
      .link(records::kClientFirstCostOffset, l.firstCost)
      .link(records::kClientLastCostOffset, l.lastCost)
      .feeCount(l.feeCount)
      .costCount(l.costCount)
      .link(records::kClientFirstReceiptAllocOffset, l.firstReceipt)
      .link(records::kClientLastReceiptAllocOffset, l.lastReceipt)
      .link(records::kClientFirstLedgerOffset, l.firstLedger)
      .link(records::kClientLastLedgerOffset, l.lastLedger)
      .link(records::kClientFirstBillToOffset, l.firstBillTo);
}

// The amount carries the client number, 15030 for client 30, so a fee attached to the wrong client
// can be told apart. Client record 9 does not exist among the seven in the office.
std::string feeRecord(uint64_t client, const std::string& date, char hold, char deleted,
                      uint64_t firstDesc) {
  return officebytes::FeeRecord()
      .client(client)
      .timekeeper("001")
      .date(date)
      .billCode('0')
      .rateCode('1')
      .tcode("  1")
      .type('0')
      .hours(150)
      .amount(15000 + client)
      .hold(hold)
      .taxCode('0')
      .rate(10000)
      .category("  1")
      .next(kStale)
      .firstDesc(firstDesc)
      .clientRecNo(9)
      .deleted(deleted)
      .source('B');
}

std::string linkedFee(std::string r, uint64_t next, uint64_t firstDesc, uint64_t clientRecord) {
  officebytes::FeeRecord f;
  f.raw(0, r);
  return f.next(next).firstDesc(firstDesc).clientRecNo(clientRecord);
}

// Marks the fee as billed and deleted and ends its chain. The client record number is left as it
// was, unlike in linkedFee.
std::string unmatchedFee(std::string r, uint64_t firstDesc) {
  officebytes::FeeRecord f;
  f.raw(0, r);
  return f.hold('D').next(0).firstDesc(firstDesc).deleted('Y');
}

std::string descLine(const std::string& t, uint64_t next) {
  // The qualifier is needed: without it the function would call itself.
  return officebytes::descLine(t, next);
}

std::string costRecord(uint64_t client, const std::string& date, char hold, char deleted) {
  return officebytes::CostRecord()
      .client(client)
      .date(date)
      .billCode('0')
      .rateCode('0')
      .tcode("  2")
      .type('1')
      .amount(2500)
      .hold(hold)
      .taxCode('0')
      .next(kStale)
      .firstDesc(0)
      .clientRecNo(9)
      .deleted(deleted)
      .statement("0000")
      .kind('E')
      .source('B')
      .enteredAmount(2500);
}

std::string linkedCost(std::string r, uint64_t next, uint64_t clientRecord) {
  officebytes::CostRecord c;
  c.raw(0, r);
  return c.next(next).clientRecNo(clientRecord);
}

// The three links fill bytes 210 to 233, the end of the 234-byte record. The amount is 40000 plus
// the client number, so client 10 gives 40010.
std::string ledgerRecord(uint64_t client, char status, uint64_t firstAlloc) {
  std::string r = blanks(234);
  put(r, 0, mbf8(client));
  put(r, 8, std::string(1, status));
  put(r, 9, "0101990001");
  put(r, 49, mbf8(40000 + client));
  put(r, 210, mbf8(kStale));
  put(r, 218, mbf8(kStale));
  put(r, 226, mbf8(firstAlloc));
  return r;
}

// The record is taken by value, so the caller's copy keeps its stale links.
std::string linkedLedger(std::string r, uint64_t next, uint64_t prev, uint64_t firstAlloc) {
  put(r, 210, mbf8(next));
  put(r, 218, mbf8(prev));
  put(r, 226, mbf8(firstAlloc));
  return r;
}

// Eleven bytes of data and an eight-byte link make the 19 bytes given in the allocation file's
// header.
std::string allocLine(const std::string& data, uint64_t next) {
  return text(data, 11) + mbf8(next);
}

std::string receiptRecord(uint64_t client, char status) {
  std::string r = blanks(123);
  put(r, 0, mbf8(client));
  put(r, 8, std::string(1, status));
  put(r, 11, mbf8(300));
  put(r, 83, mbf8(1234));
  put(r, 91, mbf8(kStale));
  return r;
}

std::string linkedReceipt(std::string r, uint64_t next) {
  put(r, 91, mbf8(next));
  return r;
}

// The widths 8, 6 and 169 add up to the 183 bytes given in the bill-to file's header.
std::string billToRecord(uint64_t client, const std::string& mark, const std::string& data) {
  return mbf8(client) + text(mark, 6) + text(data, 169);
}

std::string tcodeRecord(char type, uint64_t number, uint64_t firstDesc) {
  std::string r = blanks(131);
  put(r, 0, std::string(1, type));
  put(r, 1, count(number, 3));
  put(r, 4, text("CODE " + std::to_string(number), 50));
  put(r, 56, mbf8(9000));
  put(r, 121, mbf8(firstDesc));
  put(r, 129, "F0");
  return r;
}

// 50 bytes of text, two fixed bytes and an eight-byte link make 60, the length of the header
// record too.
std::string tcodeLine(const std::string& t, uint64_t next) {
  return text(t, 50) + " 5" + mbf8(next);
}

void MessyOffice::SetUp() {
  // The base class goes first, since writeOffice at the end needs the temporary folder.
  TempDirTest::SetUp();
  clients_ = {
      clientRecord(mbf8(30), "CHARLIE AND CO", "CHARLIE", "001"),  // 1
      clientRecord(mbf8(10), "ALPHA", "SAME", "002"),              // 2
      clientRecord(mbf8(20), "DELETED ONE", "DELETED", "000"),     // 3 deleted
      clientRecord(mbf8(25), "{BRACE", "BRACE", "001"),            // 4 damaged name
      clientRecord(mbf8(40), "OMEGA", "SAME", "003"),              // 5
      clientRecord(mbf8(15), "BRAVO", "BRAVO", "001"),             // 6
      clientRecord(fractionalNumber(), "HALF", "HALF", "001"),     // 7 damaged number
  };
  fees_ = {
      feeRecord(30, "010499", 'P', ' ', 3),  // 1: lines 3 then 1
      feeRecord(10, "010599", 'D', ' ', 4),  // 2: billed on the purge date
      feeRecord(10, "010699", 'D', ' ', 0),  // 3: billed the day after
      feeRecord(99, "010299", 'P', ' ', 2),  // 4: above every client
      feeRecord(30, "010299", 'P', ' ', 0),  // 5
      feeRecord(10, "010299", 'D', 'Y', 0),  // 6: deleted
      feeRecord(12, "010299", 'P', ' ', 0),  // 7: between two clients
      feeRecord(25, "010299", 'H', ' ', 0),  // 8: its client is damaged
      feeRecord(10, "010799", 'P', ' ', 0),  // 9
      feeRecord(30, "010899", 'P', ' ', 0),  // 10
  };
  // No header here, so the first line is record 1. Fee 1 starts at 3, LINE ONE, which leads to 1,
  // LINE TWO; the orphan in record 2 belongs to fee 4, whose client 99 does not exist.
  feeLines_ = {descLine("LINE TWO", 0), descLine("ORPHAN LINE", 0), descLine("LINE ONE", 1),
               descLine("DROPPED WITH ITS FEE", 0)};
  costs_ = {costRecord(15, "010399", 'P', ' '), costRecord(15, "010499", 'D', ' '),
            costRecord(40, "010399", 'P', ' ')};
  // The header is record 1 and counts the six entries after it. Client 50 has no client record,
  // and client 10's entries are not next to each other.
  ledger_ = {header(6, 234),           ledgerRecord(40, ' ', 0), ledgerRecord(10, ' ', 0),
             ledgerRecord(10, 'D', 0), ledgerRecord(50, ' ', 0), ledgerRecord(10, 'P', 3),
             ledgerRecord(40, ' ', 0)};
  // Ledger status P starts at record 3, AL1, which leads to record 2, AL2. No ledger entry points
  // to record 4.
  allocs_ = {header(3, 19), allocLine("AL2", 0), allocLine("AL1", 2), allocLine("STALE", 0)};
  receipts_ = {header(4, 123), receiptRecord(30, ' '), receiptRecord(15, 'D'),
               receiptRecord(30, ' '), receiptRecord(77, ' ')};
  billTo_ = {header(4, 183), billToRecord(15, "", "ADDR B"), billToRecord(10, "DELETE", "OLD A"),
             billToRecord(15, "", "ADDR B2"), billToRecord(10, "", "ADDR A")};
  tcodes_ = {tcodeRecord('0', 1, 5), tcodeRecord('*', 2, 2), tcodeRecord('1', 3, 0),
             tcodeRecord('2', 4, 6)};
  std::string tcodeHeader = blanks(60);
  put(tcodeHeader, 0, "   5    HEADER KEPT");
  // Code 1 starts at record 5 and goes on to 3, against the file order. Records 2 and 4 hang from
  // the '*' code, and code 4 has record 6 alone.
  tcodeLines_ = {tcodeHeader,
                 tcodeLine("UNUSED A", 4),
                 tcodeLine("CODE 1 LINE 2", 0),
                 tcodeLine("UNUSED B", 0),
                 tcodeLine("CODE 1 LINE 1", 3),
                 tcodeLine("CODE 4 ONLY", 0)};
  std::string main = blanks(70);
  put(main, 0, "05/99KEEP5");
  // Two eight-byte dates stand back to back, the second from byte 32.
  put(main, 24, "04/30/9912/31/98");
  put(main, 58, "MM/DD/YYKP66");
  std::string reports = blanks(70);
  put(reports, 0, "04/30/99");
  control_ = {main, reports, blanks(70)};
  writeOffice();
}

// A test that changes one of the vectors must call this again, or the files keep the old content.
void MessyOffice::writeOffice() {
  createFile("qkclient.dta", join(clients_));
  // The fee file ends in a partial record, which is left out.
  createFile("qkfee.dta", join(fees_) + fees_[0].substr(0, 30));
  createFile("qkfdesc1.dta", join(feeLines_));
  createFile("qkexp.dta", join(costs_));
  // Empty because every cost has 0 as its first description line.
  createFile("qkedesc1.dta", "");
  createFile("qkledger.dta", join(ledger_));
  createFile("qkpymalc.dta", join(allocs_));
  createFile("qkpymt.dta", join(receipts_));
  createFile("qkbillto.dta", join(billTo_));
  createFile("qktcode.dta", join(tcodes_));
  createFile("qktcdesc.dta", join(tcodeLines_));
  createFile("qklog.dta", join(control_));
  // These counts agree with the vectors: ten fees, without the partial record at the file's end,
  // four fee lines and three costs.
  createFile(
      "qkclient.key",
      officebytes::clientKeyHeader(
          {.entries = 7, .clients = 7, .fees = 10, .feeLines = 4, .costs = 3, .costLines = 0}));
  createFile("qkname.key", officebytes::nameKeyHeader(0));
}

void MessyOffice::TearDown() {
  // Open record files are shared beyond this fixture, so they are closed before the base class
  // tears down the folder they lie in.
  records::RecordFile::closeAll();
  TempDirTest::TearDown();
}

}  // namespace reorgtest
