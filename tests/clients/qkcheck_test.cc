// The integrity check on a sound directory, on one damage at a time, and on bytes flipped at
// random: damage is reported as findings, never a crash or a hang.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "tools/common/progress.h"

#include "core/records/field_store.h"
#include "tests/clients/damaged_office.h"
#include "tests/support/raw_files.h"
#include "tools/qkcheck/check_directory.h"
#include "tools/qkcheck/data_file.h"

namespace {

using rawfiles::mbfDouble;
using rawfiles::patch;
using rawfiles::patchText;

// Five clients (two added after the key rebuild), fees and costs with lines.
rawfiles::RawDirectory soundDirectory() {
  // The first value of a fee or cost is a position in clients counted from 0, while record numbers
  // count from 1. So fees 1, 3 and 5 belong to client 10 (record 1), and costs 1 and 3 to client
  // 30 (record 3). The damage cases below rely on this layout: changing a client, a fee or their
  // order here moves the offsets, record numbers and counts they expect.
  rawfiles::RawDirectory d;
  d.clients = {
      {10, "BAKER"}, {20, "ADAMS"}, {30, "CLARK"}, {25, "DOYLE", false}, {40, "EVANS", false}};
  d.fees = {{0, 100, {"F1 ONE", "F1 TWO"}},
            {1, 200, {}},
            {0, 300, {"F3"}},
            {3, 400, {"F4"}},
            {0, 500, {}}};
  d.costs = {{2, 10, {"C1"}}, {4, 20, {}}, {2, 30, {"C3 ONE", "C3 TWO", "C3 THREE"}}};
  return d;
}

// A match on part of a finding is enough, so a case can leave out the client or record the finding
// begins with. With no findings the answer is false; an empty text would match the first finding
// there is.
bool mentions(const std::vector<std::string>& findings, const std::string& text) {
  for (const auto& f : findings) {
    if (f.find(text) != std::string::npos) return true;
  }
  return false;
}

// Puts a line end after each finding, so an empty list gives an empty string. Besides explaining
// failures, this form is part of the text compared with the kept findings file, so changing it
// here breaks that comparison.
std::string join(const std::vector<std::string>& findings) {
  std::string all;
  for (const auto& f : findings) all += f + "\n";
  return all;
}

TEST(Qkcheck, ASoundDirectoryHasNoFindings) {
  rawfiles::TempDir dir;
  soundDirectory().write(dir.path());
  // Comparing with an empty vector, rather than asking for empty(), makes a failure print the
  // unwanted findings.
  EXPECT_EQ(qkcheck::checkDirectory(dir.path()), std::vector<std::string>{});
}

TEST(Qkcheck, EachDamageIsFound) {
  // Offsets are (record - 1) * record length + field: the link of fee 5 is at 4 * 74 + 52 = 348.
  // In the key files entry 1 starts at byte 256 and each entry takes 16 bytes, the key in the
  // first 8 and the record number in the next 8, so 256 + 16 is the key of entry 2 and 256 + 8 the
  // record number of entry 1.
  struct Case {
    const char* name;
    std::function<void(const rawfiles::TempDir&)> damage;
    const char* finding;
  } cases[] = {
      {"count above the records",
       [](const auto& d) { patchText(d.file("qkclient.key"), 16, "       6"); },
       "qkfee.dta count 6 is above the 5"},
      {"client count above the records",
       [](const auto& d) { patchText(d.file("qkclient.key"), 8, "      99"); },
       "client record count 99 is above the 5"},
      {"key entry out of order",  // entry 2 (client 20) now reads as client 5
       [](const auto& d) { patch(d.file("qkclient.key"), 256 + 16, mbfDouble(5)); },
       "entry 2 (client 5) is not above entry 1"},
      {"key entry pointing to another client",  // entry 1 (client 10, record 1) to record 3
       [](const auto& d) { patch(d.file("qkclient.key"), 256 + 8, mbfDouble(3)); },
       "points to record 3, which holds client 30"},
      {"name key entry pointing to another client",
       [](const auto& d) { patch(d.file("qkname.key"), 256 + 8, mbfDouble(1)); },
       "whose search name is \"BAKER   \""},
      {"name key out of order",
       [](const auto& d) { patchText(d.file("qkname.key"), 256 + 16, "AAAAAAAA"); },
       "is below entry 1"},
      {"equal search names out of number order",  // BAKER (client 10) becomes a second ADAMS
       [](const auto& d) {
         // Key and client record must get the same name, or the check would report that they
         // differ instead of the order. Both entries then read ADAMS, client 20 before client 10,
         // and equal names have to stand in rising client number.
         patchText(d.file("qkname.key"), 256 + 16, "ADAMS   ");
         patchText(d.file("qkclient.dta"), 58, "ADAMS   ");
       },
       "entry 2 (\"ADAMS   \") (client 10) is not above entry 1 (client 20)"},
      {"broken number chain",  // client 10 (record 1) skips client 20
       [](const auto& d) { patch(d.file("qkclient.dta"), 584, mbfDouble(4)); },
       "number chain: next record 4 links back to 2"},
      {"broken name chain",  // ADAMS (record 2) has BAKER (record 1) next; now none
       [](const auto& d) { patch(d.file("qkclient.dta"), 710 + 600, mbfDouble(0)); },
       "name chain: reaches 1 of 5 clients"},
      {"last transaction's link not 0",  // fee 5, the last of client 10, links to fee 2
       [](const auto& d) { patch(d.file("qkfee.dta"), 4 * 74 + 52, mbfDouble(2)); },
       "record 2 is also in the chain of client record"},
      {"transaction chain past the count",
       [](const auto& d) { patch(d.file("qkexp.dta"), 2 * 65 + 30, mbfDouble(9)); },
       "links to record 9 past the 3 counted records of qkexp.dta"},
      {"transaction of another client in the chain",
       [](const auto& d) { patch(d.file("qkfee.dta"), 0, mbfDouble(20)); },
       "record 1 holds client 20"},
      {"loop in a transaction chain",  // fee 3 links back to fee 1
       [](const auto& d) { patch(d.file("qkfee.dta"), 2 * 74 + 52, mbfDouble(1)); },
       "record 1 comes again: the chain loops"},
      {"loop in the number chain",
       [](const auto& d) { patch(d.file("qkclient.dta"), 4 * 710 + 584, mbfDouble(2)); },
       "number chain"},
      {"loop in a description chain",
       [](const auto& d) { patch(d.file("qkedesc1.dta"), 3 * 58 + 50, mbfDouble(2)); },
       "line record 2 comes again: the chain loops"},
      {"first link without a last link",
       [](const auto& d) { patch(d.file("qkclient.dta"), 2 * 710 + 640, mbfDouble(0)); },
       "cost chain: first link 1 but last link 0"},
      {"count of a client's transactions",
       [](const auto& d) { patchText(d.file("qkclient.dta"), 648, "    2"); },
       "holds 3 transactions but the count is 2"},
  };
  // Every case gets a fresh directory, so one damage cannot hide or cause the finding of another.
  // The damage comes after the write because it edits the finished files in place.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rawfiles::TempDir dir;
    soundDirectory().write(dir.path());
    c.damage(dir);
    const auto findings = qkcheck::checkDirectory(dir.path());
    // One damage may bring several findings, for example a cut chain and a wrong count, so the
    // test asks for the expected one among them and prints them all when it is absent.
    EXPECT_TRUE(mentions(findings, c.finding)) << join(findings);
  }
}

TEST(Qkcheck, ThirteenDescriptionLinesAreAFinding) {
  rawfiles::TempDir dir;
  auto d = soundDirectory();
  // Tries both sides of the limit: 12 lines must pass and 13 must be reported, so a limit that is
  // off by one in either direction fails.
  for (int lines : {12, 13}) {
    SCOPED_TRACE(lines);
    // Position 1 is fee record 2, which has no lines in the sound directory. assign replaces the
    // lines of the round before, so the second round has 13 lines and not 25.
    d.fees[1].lines.assign(lines, "LINE");
    d.write(dir.path());
    const auto findings = qkcheck::checkDirectory(dir.path());
    EXPECT_EQ(mentions(findings, "qkfee.dta: record 2: description: more than 12 lines"),
              lines == 13)
        << join(findings);
  }
}

// Client 10 (record 1) with two ledger records, 2 and 3, the second with two allocation lines.
void writeLedger(const rawfiles::TempDir& dir) {
  // The arguments are the record lengths of the two files. Call this after the sound directory is
  // written, since the last two steps patch its qkclient.dta.
  rawfiles::Image ledger(234), allocs(19);
  // Record 1 holds the count of the records after it, so a count of 2 makes records 2 and 3 valid
  // and a link to 4 is already outside.
  ledger.count(1, 0, 8, 2);
  for (uint64_t r : {2, 3}) {
    ledger.link(r, 0, 10);
    // Offset 210 is the next link and 218 the previous one, with 0 at either end: record 2 has
    // next 3 and previous 0, record 3 has next 0 and previous 2. Offset 226 leads to the first
    // allocation line, record 2 of qkpymalc.dta, and is set in record 3 alone.
    ledger.link(r, 210, r == 2 ? 3 : 0);
    ledger.link(r, 218, r == 3 ? 2 : 0);
    ledger.link(r, 226, r == 3 ? 2 : 0);
  }
  allocs.count(1, 0, 8, 2);
  allocs.link(2, 11, 3);
  allocs.link(3, 11, 0);
  ledger.save(dir.file("qkledger.dta"));
  allocs.save(dir.file("qkpymalc.dta"));
  // Client record 1 gets the first and last link of its ledger chain. Both must agree with the
  // links above, or the undamaged ledger would itself give findings.
  patch(dir.file("qkclient.dta"), 674, mbfDouble(2));
  patch(dir.file("qkclient.dta"), 682, mbfDouble(3));
}

TEST(Qkcheck, LedgerChainsAreChecked) {
  struct Case {
    const char* name;
    // 234 is the start of ledger record 2, where its client number stands. 2 * 234 + 218 = 686 is
    // the previous link of record 3, and 2 * 19 + 11 = 49 the link of allocation record 3.
    size_t offset;  // in qkledger.dta, or in qkpymalc.dta when alloc
    bool alloc;
    uint64_t link;
    const char* finding;  // nullptr: sound
  } cases[] = {
      {"sound", 234, false, 10, nullptr},
      {"previous link wrong", 2 * 234 + 218, false, 0, "record 3 links back to 0, not 2"},
      {"next link past the count", 234 + 210, false, 4, "links to record 4 outside the 2"},
      {"another client's record", 234, false, 20, "record 2 holds client 20"},
      {"allocation loop", 2 * 19 + 11, true, 2, "line record 2 comes again"},
      {"allocation link past the count", 2 * 19 + 11, true, 4,
       "allocation lines: links to record 4 outside the 2 counted records of qkpymalc.dta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rawfiles::TempDir dir;
    soundDirectory().write(dir.path());
    writeLedger(dir);
    // The sound case writes 10 over the client number 10 and so changes nothing. It shows that the
    // ledger built by writeLedger has no findings of its own, which the other cases depend on.
    patch(dir.file(c.alloc ? "qkpymalc.dta" : "qkledger.dta"), c.offset, mbfDouble(c.link));
    const auto findings = qkcheck::checkDirectory(dir.path());
    if (c.finding == nullptr) {
      EXPECT_EQ(findings, std::vector<std::string>{});
    } else {
      EXPECT_TRUE(mentions(findings, c.finding)) << join(findings);
    }
  }
}

// A ledger amount of exponent 0xFF is damage where the balance would add it up: in the view the
// record's type gives, and not in a deleted record.
TEST(Qkcheck, LedgerAmountsOfNoNumberAreCheckedInTheirRecordsView) {
  // The last two cases expect silence: the same exponent is harmless at offset 193 when the type
  // makes the record a payment, and at offset 57 when the status marks the record deleted.
  struct Case {
    const char* name;
    uint64_t record;
    char type;            // at offset 33: blank for a statement, "R" for a payment
    char status;          // at offset 8
    size_t field;         // the amount whose exponent becomes 0xFF
    size_t width;         // 8 for an MbfDouble, 4 for an MbfSingle
    const char* finding;  // nullptr: none
  } cases[] = {
      {"open fees of a statement", 2, ' ', ' ', 57, 8,
       "qkledger.dta: record 2: feesOpen is no number (MBF exponent 0xFF)"},
      {"billed tax of a statement", 3, ' ', ' ', 169, 4,
       "qkledger.dta: record 3: feeTaxBilled is no number (MBF exponent 0xFF)"},
      {"amount of a payment", 3, 'R', ' ', 89, 8,
       "qkledger.dta: record 3: paymentAmount is no number (MBF exponent 0xFF)"},
      {"finance charge billed, no field of a payment", 2, 'R', ' ', 193, 8, nullptr},
      {"open fees of a deleted record", 2, ' ', 'D', 57, 8, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rawfiles::TempDir dir;
    soundDirectory().write(dir.path());
    writeLedger(dir);
    const size_t at = (c.record - 1) * 234;
    patchText(dir.file("qkledger.dta"), at + 33, std::string(1, c.type));
    patchText(dir.file("qkledger.dta"), at + 8, std::string(1, c.status));
    // An MBF number keeps its exponent in its last byte, hence width - 1. For feesOpen of record 2
    // that is 234 + 57 + 8 - 1 = 298; for the four-byte feeTaxBilled of record 3 it is 468 + 169 +
    // 4 - 1 = 640.
    patch(dir.file("qkledger.dta"), at + c.field + c.width - 1, std::vector<uint8_t>{0xFF});
    const auto findings = qkcheck::checkDirectory(dir.path());
    if (c.finding == nullptr) {
      EXPECT_EQ(findings, std::vector<std::string>{});
    } else {
      // Equality, not a search: one bad amount must give exactly one finding, with no further
      // fault reported for the type or status patched in.
      EXPECT_EQ(findings, std::vector<std::string>{c.finding});
    }
  }
}

TEST(Qkcheck, TheToolPrintsFindingsAndExitsOneWhenThereAreAny) {
  rawfiles::TempDir dir;
  soundDirectory().write(dir.path());
  // The shell creates out.txt inside the checked directory before the tool starts, so the first
  // run also shows that a foreign file there is no finding.
  const std::string command =
      std::string(BUILD_BIN_DIR) + "/qkcheck " + dir.path() + " > " + dir.file("out.txt");
  EXPECT_EQ(std::system(command.c_str()), 0);
  // Two separate faults, a loop from fee 3 back to fee 1 and a count of 77 in the client key, each
  // worth one finding.
  patch(dir.file("qkfee.dta"), 2 * 74 + 52, mbfDouble(1));
  patchText(dir.file("qkclient.key"), 40, "      77");
  // std::system returns a wait status, from which WEXITSTATUS takes the exit code. The redirection
  // empties out.txt first, so the lines read below are those of this second run.
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
  std::ifstream out(dir.file("out.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  // The tool must print the library's findings unchanged, one to a line and in the same order,
  // with no heading or total on standard output.
  EXPECT_EQ(lines, qkcheck::checkDirectory(dir.path()));
  EXPECT_EQ(lines.size(), 2u);
}

// Links and counts whose value a flipped bit changes must give a finding; flips anywhere else
// must at least leave the check standing.
TEST(Qkcheck, RandomlyFlippedBytesAreReportedWithoutACrash) {
  struct Target {
    const char* file;
    size_t length;
    std::vector<size_t> offsets;  // link fields (8 bytes) of every record
    bool count;                   // a number text count of record 1 instead
  };
  const Target targets[] = {
      {"qkclient.dta", 710, {584, 592, 600, 608, 616, 624, 632, 640}, false},
      {"qkfee.dta", 74, {52}, false},
      {"qkexp.dta", 65, {30}, false},
      {"qkclient.key", 256, {8, 16, 24, 32, 40}, true},
  };
  // A fixed seed gives the same sequence of random numbers in each run of a build, so a failing
  // round can be repeated.
  std::mt19937 rng(20260101);
  int detected = 0, changed = 0;
  for (int round = 0; round < 300; ++round) {
    rawfiles::TempDir dir;
    soundDirectory().write(dir.path());
    const Target& t = targets[rng() % 4];
    const std::string path = dir.file(t.file);
    auto bytes = rawfiles::fileBytes(path);
    // The counts stand in record 1 alone, so for the key file the record choice is held to 1. For
    // the data files every record the file holds can be hit.
    const uint64_t records = t.count ? 1 : bytes.size() / t.length;
    const size_t field = (rng() % records) * t.length + t.offsets[rng() % t.offsets.size()];
    const size_t width = 8;
    // Compares values and not bytes, because a flip can leave the value as it was: a link of 0 has
    // exponent byte 0 and still reads as 0 after a flip in byte 6.
    const auto valueOf = [&](const std::vector<uint8_t>& b) {
      const std::span<const uint8_t> f(b.data() + field, width);
      return t.count ? records::getNumber(f, 0, width)
                     : static_cast<double>(records::getLink(f, 0));
    };
    const double before = valueOf(bytes);
    // A count may be hit in any of its 8 characters. A link is hit in byte 6 or 7, the sign with
    // the top mantissa bits or the exponent; the small record numbers used here have all their
    // digits there, while a lower byte would mostly add a fraction.
    const size_t at = field + (t.count ? rng() % width : 6 + rng() % 2);
    // The flip is made in the copy in memory as well as in the file, so valueOf(bytes) further
    // down gives the changed value to compare with before.
    bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
    patch(path, at, std::vector<uint8_t>{bytes[at]});
    // Every third round, noise anywhere in every file as well: the check must still return.
    const bool noisy = round % 3 == 0;
    for (const char* other : {"qkclient.dta", "qkclient.key", "qkname.key", "qkfee.dta",
                              "qkfdesc1.dta", "qkexp.dta", "qkedesc1.dta"}) {
      const std::string p = dir.file(other);
      const size_t size = rawfiles::fileBytes(p).size();
      // Up to four random bytes for each of the seven files. The size test comes before the modulo
      // and keeps an empty file from causing a division by zero.
      for (int k = 0; noisy && size > 0 && k < 4; ++k) {
        patch(p, rng() % size, std::vector<uint8_t>{static_cast<uint8_t>(rng())});
      }
    }
    const auto findings = qkcheck::checkDirectory(dir.path());
    // Noisy rounds count for nothing here, as the noise may undo the flip or bring findings of its
    // own. They still have to get through the call above.
    if (!noisy && valueOf(bytes) != before) {
      ++changed;
      if (!findings.empty()) ++detected;
      EXPECT_FALSE(findings.empty())
          << t.file << " byte " << at << " value " << before << " -> " << valueOf(bytes);
    }
  }
  // Guards against a test that proves nothing: 200 of the 300 rounds are without noise, and more
  // than 50 of them must have changed a value.
  EXPECT_GT(changed, 50);
  EXPECT_EQ(detected, changed);
}

// Forty offices, each damaged in one to five fields, against the findings kept in
// qkcheck_damaged_findings.txt: every finding, its words and the order of the findings stay as
// they are. QKCHECK_FINDINGS_OUT names a file to receive the findings made.
TEST(Qkcheck, FindingsOnDamagedOfficesStayTheSame) {
  std::string made;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    rawfiles::TempDir dir;
    std::mt19937 rng(seed);
    rawfiles::writeRandomOffice(dir, rng);
    // Gives seed % 5 + 1 damages: one for seed 5, five for seed 4. Office and damages draw from
    // the same generator, so one more or one fewer draw in either helper changes what follows and
    // with it the kept findings.
    for (unsigned k = 0; k <= seed % 5; ++k) rawfiles::damageOnce(dir, rng);
    // The heading is written even when an office has no findings, so a difference can be traced to
    // its seed.
    made += "== office " + std::to_string(seed) + "\n" + join(qkcheck::checkDirectory(dir.path()));
  }
  // Written before the comparison, so that the findings are saved even when the kept file is
  // absent or differs.
  if (const char* out = std::getenv("QKCHECK_FINDINGS_OUT")) std::ofstream(out) << made;
  std::ifstream kept(std::string(SOURCE_DIR) + "/tests/clients/qkcheck_damaged_findings.txt");
  ASSERT_TRUE(kept) << "no qkcheck_damaged_findings.txt";
  const std::string expected(std::istreambuf_iterator<char>(kept), {});
  EXPECT_EQ(made, expected);
}

// The files beside the chains, on the demo office of qkseed: one damage at a time.
TEST(Qkcheck, EachSideFileDamageIsFound) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const rawfiles::TempDir&)> damage;
    const char* finding;
  } cases[] = {
      {"missing name key", [](const auto& d) { fs::remove(d.file("qkname.key")); },
       "qkname.key: missing, but qkclient.dta has records"},
      {"loop in a code's description lines",  // code 1's first line links to itself
       [](const auto& d) { patch(d.file("qktcdesc.dta"), 60 + 52, mbfDouble(2)); },
       "qktcode.dta: record 1: description: line record 2 comes again: the chain loops"},
      {"two codes sharing a line",  // code 4 starts on code 1's line
       [](const auto& d) { patch(d.file("qktcode.dta"), 3 * 131 + 121, mbfDouble(2)); },
       "qktcode.dta: record 4: description: line record 2 is also a line of code 1"},
      {"short-code count above the index",
       [](const auto& d) { patchText(d.file("qktcode.key"), 0, "   999"); },
       "qktcode.key: count 999 is above the "},
      {"timekeeper index count above the index",
       [](const auto& d) { patchText(d.file("qkempl.key"), 0, "    99"); },
       "qkempl.key: count 99 is above the"},
      {
          "short codes out of order",
          [](const auto& d) { patchText(d.file("qktcode.key"), 6, "zzz"); },
          "qktcode.key: entry 2 (\"",
      },
      {"short code naming no code",
       [](const auto& d) { patchText(d.file("qktcode.key"), 6 + 3, "999"); },
       "qktcode.key: entry 1 (\"COR\") names code 999 outside the"},
      {"client-rate count above the file",
       [](const auto& d) { patchText(d.file("qkclrate.dta"), 0, "     999"); },
       "qkclrate.dta: count 999 is above the 5 the file holds"},
      {"client rates out of order",
       [](const auto& d) { patch(d.file("qkclrate.dta"), 2 * 176, mbfDouble(5)); },
       "qkclrate.dta: record 3 (client 5) is not above record 2 (client 1006)"},
      {"short control record", [](const auto& d) { fs::resize_file(d.file("qklog.dta"), 100); },
       "qklog.dta: 100 bytes, not a whole number of 70-byte records"},
      {"half a category", [](const auto& d) { fs::resize_file(d.file("qkcat.dta"), 215); },
       "qkcat.dta: 215 bytes, not a whole number of 30-byte records"},
      {"half a timekeeper", [](const auto& d) { fs::resize_file(d.file("qkempl.dta"), 330); },
       "qkempl.dta: 330 bytes, not a whole number of 60-byte records"},
      {"verification entry past the file",
       [](const auto& d) {
         // The temporary stream closes at the end of this statement, so its 20 bytes are on disk
         // before the patches. The count 2 comes first; entries of 14 bytes follow from byte 14,
         // the action first and the record number 6 bytes later. Entry 1 thus has its record
         // number at 20, and entry 2 starts at 28 with its number at 34.
         std::ofstream(d.file("qkfver07.dta"), std::ios::binary) << "      2       A    1";
         patch(d.file("qkfver07.dta"), 20, mbfDouble(9999));
         patchText(d.file("qkfver07.dta"), 28, "X    1");
         patch(d.file("qkfver07.dta"), 34, mbfDouble(5));
       },
       "qkfver07.dta: entry 1 names record 9999 past the 240 records of qkfee.dta"},
      {"verification entry of no action",
       [](const auto& d) {
         // The same layout with one entry, whose action X stands at byte 14. The finding is
         // expected to spell the file name in capitals, as it is on disk.
         std::ofstream(d.file("QKEVER02.DTA"), std::ios::binary) << "      1       X    1";
         patch(d.file("QKEVER02.DTA"), 20, mbfDouble(5));
       },
       "QKEVER02.DTA: entry 1 has action \"X\""},
      {"receipt allocation of another client",
       [](const auto& d) { patch(d.file("qkpymt.dta"), 123, mbfDouble(77)); },
       "receipt allocation chain: record 2 holds client 77"},
      {"receipt allocation loop",
       [](const auto& d) { patch(d.file("qkpymt.dta"), 123 + 91, mbfDouble(2)); },
       "receipt allocation chain: record 2 comes again: the chain loops"},
      {"billing address of another client",
       [](const auto& d) { patch(d.file("qkbillto.dta"), 183, mbfDouble(77)); },
       "(client 1001): billing addresses: record 2 holds client 77"},
      {"billing address past the count",
       [](const auto& d) { patchText(d.file("qkbillto.dta"), 0, "       0"); },
       "(client 1001): billing addresses: links to record 2 outside the 0 counted records"},
      {"deleted flag without status D",
       [](const auto& d) {
         // The status is set along with the flag, so the outcome does not depend on the status the
         // demo office gave this fee.
         patchText(d.file("qkfee.dta"), 39, "P");
         patchText(d.file("qkfee.dta"), 72, "Y");
       },
       "qkfee.dta: record 1: deleted flag \"Y\" but status \"P\""},
      {"amount of no number",
       [](const auto& d) { patch(d.file("qkfee.dta"), 74 + 31 + 7, std::vector<uint8_t>{0xFF}); },
       "qkfee.dta: record 2: amount is no number (MBF exponent 0xFF)"},
      {"cost date of no date", [](const auto& d) { patchText(d.file("qkexp.dta"), 8, "13XX99"); },
       "qkexp.dta: record 1: transDate \"13XX99\" is no date"},
      {"ledger date of no month",
       [](const auto& d) { patchText(d.file("qkledger.dta"), 234 + 9, "130126"); },
       "qkledger.dta: record 2: ledgerDate \"130126\" is no date"},
  };
  // The office is seeded once and copied for each case, which spares a run of qkseed per case and
  // leaves the original undamaged.
  rawfiles::TempDir seeded;
  const std::string office = seeded.file("office");
  ASSERT_EQ(
      std::system((std::string(BUILD_BIN_DIR) + "/qkseed --quiet --demo --out " + office).c_str()),
      0);
  // Stops the test if the seeded office already has findings; otherwise a case could pass on a
  // fault it did not make.
  ASSERT_EQ(qkcheck::checkDirectory(office), std::vector<std::string>{});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rawfiles::TempDir dir;
    fs::copy(office, dir.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    c.damage(dir);
    const auto findings = qkcheck::checkDirectory(dir.path());
    EXPECT_TRUE(mentions(findings, c.finding)) << join(findings);
  }
}

// A fee file of several blocks, read on two threads every other block each: its faults come in
// record order, after the chains' findings, and a loop found by the wording walk is the same.
TEST(Qkcheck, AFeeFileReadOnTwoThreadsGivesItsFindingsInRecordOrder) {
  rawfiles::TempDir dir;
  const std::string office = dir.file("office");
  ASSERT_EQ(std::system((std::string(BUILD_BIN_DIR) + "/qkseed --quiet --out " + office +
                         " --clients 300 --fees 20000 --costs 2000 --ledger 600")
                            .c_str()),
            0);
  ASSERT_EQ(qkcheck::checkDirectory(office), std::vector<std::string>{});
  const std::string fees = office + "/qkfee.dta";
  std::vector<std::string> expected;
  // A block of 256 KiB holds 3 542 fees: these lie in blocks 0, 1, 2, 4 and 5.
  for (uint64_t r : {10, 5000, 9000, 15000, 19990}) {
    // The date is 6 characters at offset 11 of the fee, so for record 10 it starts at 9 * 74 + 11
    // = 677. Month 13 makes it no date without touching a link.
    patchText(fees, (r - 1) * 74 + 11, "13XX99");
    expected.push_back("qkfee.dta: record " + std::to_string(r) +
                       ": transDate \"13XX99\" is no date");
  }
  const auto quick = qkcheck::checkDirectory(office);
  // Order matters here: appending one thread's findings to the other's would give records 10,
  // 9000, 15000, 5000, 19990, which fails this comparison.
  EXPECT_EQ(quick, expected);
  // Fee 12 000 links to itself: its chain loops.
  patch(fees, (12000 - 1) * 74 + 52, mbfDouble(12000));
  const auto worded = qkcheck::checkDirectory(office);
  // Exactly one finding more: the fees cut off behind the loop are not reported separately. As an
  // ASSERT it also guarantees the front element and the range from begin() + 1 used below.
  ASSERT_EQ(worded.size(), expected.size() + 1) << join(worded);
  EXPECT_NE(worded.front().find(": fee chain: record 12000 comes again: the chain loops"),
            std::string::npos)
      << worded.front();
  EXPECT_EQ(std::vector<std::string>(worded.begin() + 1, worded.end()), expected);
}

// The scan's quick reading of a link gives what the record layer's reading gives, for record
// links (MbfDouble) and short record links (MbfSingle): chosen values and random bytes whose
// exponent lies where record numbers do.
TEST(Qkcheck, QuickLinkReadingAgreesWithTheRecordLayer) {
  std::vector<std::array<uint8_t, 8>> fields;
  // The values lie around the limits of the number forms: 2^24, beyond which a single cannot hold
  // every whole number, then 2^31 and 2^32, together with fractions, negatives and a number far
  // too large for a record.
  for (double v : {0.0, 1.0, 2.0, 3.0, 255.0, 256.0, 65535.0, 16777215.0, 16777217.0, 2147483647.0,
                   2147483648.0, 4294967295.0, 4294967296.0, 1e15, 1.5, 0.5, -1.0, -3.0, 1e30}) {
    std::array<uint8_t, 8> f;
    records::setMbfDouble(f, 0, v);
    fields.push_back(f);
    // Overwrites the first four bytes and leaves the upper half of the double, so this second
    // field tests the short reading and gives the long one a changed mantissa.
    records::setMbfSingle(f, 0, v);
    fields.push_back(f);
  }
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    std::array<uint8_t, 8> f;
    for (uint8_t& b : f) b = static_cast<uint8_t>(rng());
    // An MBF exponent of 0x81 means a value from 1 to below 2. The range 0x7E to 0xA1 therefore
    // runs from fractions to just below 2^33; the next line does the same for a single, up to
    // 0x99, just below 2^25.
    if (i % 2 == 0) f[7] = static_cast<uint8_t>(0x7E + rng() % 36);
    if (i % 4 == 1) f[3] = static_cast<uint8_t>(0x7E + rng() % 28);
    // Clearing five bytes leaves a double of at most 16 significant bits. It also clears byte 3,
    // the exponent of the short reading, which must then give 0.
    if (i % 8 == 3) std::fill(f.begin(), f.begin() + 5, 0);  // whole numbers
    fields.push_back(f);
  }
  for (const auto& f : fields) {
    SCOPED_TRACE(::testing::PrintToString(f));
    EXPECT_EQ(qkcheck::linkAt(f, 0), records::getLink(f, 0));
    // The compact forms are measured against compactLink applied to the record layer's link, so
    // the way out-of-range links are folded is defined in one place.
    EXPECT_EQ(qkcheck::compactLinkAt(f, 0), qkcheck::compactLink(records::getLink(f, 0)));
    EXPECT_EQ(qkcheck::compactShortLinkAt(f, 0), qkcheck::compactLink(records::getShortLink(f, 0)));
  }
}

// The summary counts every file read and its records, the files beside the chains too.
TEST(Qkcheck, TheSummaryCountsEveryFileRead) {
  rawfiles::TempDir seeded;
  const std::string office = seeded.file("office");
  ASSERT_EQ(
      std::system((std::string(BUILD_BIN_DIR) + "/qkseed --quiet --demo --out " + office).c_str()),
      0);
  tools::Progress silent = tools::Progress::silent();
  const qkcheck::CheckResult whole = qkcheck::checkDirectory(office, silent);
  const struct {
    const char* name;
    uint64_t length;
  } files[] = {{"qkfdesc1.dta", 58}, {"qkbillto.dta", 183}, {"qktcode.key", 6}};
  for (const auto& [name, length] : files) {
    SCOPED_TRACE(name);
    rawfiles::TempDir dir;
    std::filesystem::copy(office, dir.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    // The size has to be taken before the file is removed. Divided by the record length it gives
    // the records that must be gone from the total; the findings caused by the missing file play
    // no part here.
    const uint64_t bytes = std::filesystem::file_size(dir.file(name));
    std::filesystem::remove(dir.file(name));
    const qkcheck::CheckResult less = qkcheck::checkDirectory(dir.path(), silent);
    // Exactly one file less also means that the files depending on the removed one are still read
    // and counted.
    EXPECT_EQ(less.files, whole.files - 1);
    EXPECT_EQ(less.records, whole.records - bytes / length);
  }
}

}  // namespace
