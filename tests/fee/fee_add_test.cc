// Adding fees: the reference that adds, the first fee of a client, the template of the next
// add, and the path of the cursor through the fields.
#include <filesystem>
#include <fstream>

#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/office_bytes.h"

namespace feetest {
namespace {

// Drives the fee entry with scripted keystrokes and checks the screen, the cursor and the files an
// add leaves behind. Tests start from the office files FeeOffice sets up and feed a run one string
// of keys. They then read either the screen where the keys ran out or, after a saved and finished
// run, the stored records. Runs that stop short of the save leave the stored fees alone, so a loop
// of cases can share one set of files; the file space test instead resets the fee count before its
// runs.
class AddFee : public FeeOffice {};

TEST_F(AddFee, FirstFeeOfClientIsLinkedCountedAndVerified) {
  console::HarnessResult r = run(addFor("1001") + upToCode("1") + kEnter + "1.5" + kEnter + kEnter +
                                 "SMITH" + kEnter + kEnter + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.program, "qxverwrt");
  EXPECT_EQ(r.row(5).substr(30, 20), "...PREPARING LIST...");
  ASSERT_EQ(feeRecords(), 1u);
  FeeBytes f = fee(1);
  EXPECT_EQ(f.clientNumber(), 1001);
  EXPECT_EQ(f.timekeeper(), "001");
  EXPECT_EQ(f.date(), "061526");
  EXPECT_EQ(f.tcode(), "  1");
  EXPECT_EQ(f.type(), '0');
  EXPECT_EQ(f.billCode(), '0');
  EXPECT_EQ(f.rateCode(), '0');
  EXPECT_EQ(f.hours(), 150);
  EXPECT_EQ(f.rate(), 11500);  // the client rate file: the second entry of timekeeper 1
  // Hours and money are held in hundredths: 1.5 hours at 115.00 is 150 * 11500 / 100 = 17250.
  EXPECT_EQ(f.amount(), 17250);
  EXPECT_EQ(f.hold(), 'P');
  EXPECT_EQ(f.taxCode(), '2');  // the client's tax code
  EXPECT_EQ(f.category(), "  3");
  EXPECT_EQ(f.nextTrans(), 0u);
  EXPECT_EQ(f.clientRecNo(), 1u);
  EXPECT_EQ(f.deleted(), ' ');
  EXPECT_EQ(f.source(), 'B');
  EXPECT_EQ(descChain(f.firstDesc()), std::vector<std::string>{"CONFERENCE WITH SMITH"});
  // Offsets 616 and 624 of the client record link its first and last fee. An only fee is both, and
  // its own next link of 0 ends the chain.
  EXPECT_EQ(clientLink(0, 616), 1u);
  EXPECT_EQ(clientLink(0, 624), 1u);
  EXPECT_EQ(client(0).substr(648, 5), "    1");
  // Offsets 16 and 24 of the client key hold the counts of fee and description records; a one-line
  // description takes one record.
  EXPECT_EQ(keyCount(16), 1u);
  EXPECT_EQ(keyCount(24), 1u);
  // A 14-byte header, the count right-aligned in 7 bytes and then blanks, is followed by one
  // 14-byte entry ending in an 8-byte number.
  EXPECT_EQ(verification(), "      1       A    1" + mbf8(1));
  EXPECT_TRUE(check().empty());
}

TEST_F(AddFee, ReferenceThatAdds) {
  // Index 2 is client 1003. With two fees stored the next reference is 3, so 0 and 3 both start an
  // add while 4 is refused.
  addStoredFee(2, StoredFee{});
  addStoredFee(2, StoredFee{});
  struct Case {
    std::string reference;
    std::string shown;  // row 5 from column 1
    bool added;
  } cases[] = {
      {"00000", "REFERENCE:   00003", true},
      {"3", "REFERENCE:   00003", true},
      {"4", "REFERENCE:   00004  NOT ON FILE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    // The keys end before any save, so the client still has two fees when the next case runs.
    console::HarnessResult r = run("1003" + kEnter + c.reference + kEnter);
    EXPECT_TRUE(r.keysRanOut);
    EXPECT_EQ(trimmed(r.row(5)), c.shown);
    // A new transaction is being entered at the timekeeper, which starts with the client's own.
    EXPECT_EQ(r.row(6).substr(13, 3), c.added ? "003" : "   ");
    EXPECT_EQ(r.beeps > 0, !c.added);
  }
}

TEST_F(AddFee, CursorPathOfAnAdd) {
  struct Case {
    const char* name;
    std::string keys;
    int row, column;
    std::string client = "1001";
  } cases[] = {
      {"hold to code", kEnter + kEnter + kEnter + kEnter, 8, 14},
      {"code to rate", upToCode("1"), 9, 14},
      {"rate back to rate code", upToCode("1") + "{LEFT}", 8, 54},
      {"then bill code", upToCode("1") + "{LEFT}{LEFT}", 8, 37},
      {"then the code", upToCode("1") + "{LEFT}{LEFT}{LEFT}", 8, 14},
      {"text only: to the description", upToCode("5"), 11, 20},
      {"progress fee: to the amount", upToCode("6"), 9, 51},
      {"standard text: after it", upToCode("1") + kEnter + kEnter + kEnter, 10, 30},
      {"text only: back from the description to the rate code",
       upToCode("5") + "{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}", 8, 54},
      {"text only: back past the sales tax",
       upToCode("5") + "{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}", 7, 37},
      {"progress fee: back from the amount to the rate code", upToCode("6") + "{LEFT}", 8, 54},
      {"non-billable: back past the sales tax", upToCode("1") + "{LEFT}{LEFT}{LEFT}{LEFT}", 7, 37,
       "1004"},
  };
  // From the rate, four steps back from a billable client's fee would stop at the sales tax; for
  // client 1004 the fourth lands on the hold status at row 7, column 37. For the text-only code,
  // eight steps reach the rate code and three more pass the bill code and the code to the same
  // place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::HarnessResult r = run(addFor(c.client) + c.keys);
    ASSERT_TRUE(r.keysRanOut);
    // Cursor columns count from 1, while text taken from a row counts from 0: the bill code under
    // cursor column 37 is character 36 of its row.
    EXPECT_EQ(r.screen.cursorRow(), c.row);
    EXPECT_EQ(r.screen.cursorColumn(), c.column);
  }
}

TEST_F(AddFee, KeyHintOfEachField) {
  struct Case {
    const char* name;
    std::string keys;
    std::string hint;
  } cases[] = {
      {"timekeeper", "", "F3 - Back up, F4 - Advance"},
      {"category", kEnter, "F3 - Back up, F4 - Advance"},
      {"date", kEnter + kEnter, ""},
      {"code", kEnter + kEnter + kEnter + kEnter, "F3 - Back up, F4 - Advance"},
      {"rate", upToCode("1"), ""},
      {"description", upToCode("1") + kEnter + kEnter + kEnter,
       "F2 - Embed Tcode, F4 - Skip a line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::HarnessResult r = run(addFor("1001") + c.keys);
    // The empty hints matter too: the date and the rate must clear the hint shown by the field
    // before them.
    EXPECT_EQ(trimmed(r.row(23).substr(25)), c.hint);
  }
}

TEST_F(AddFee, NextAddStartsFromTheSavedOne) {
  // The first add changes the timekeeper, the hold status and the code.
  std::string first = addFor("1001") + "3" + kEnter + kEnter + kEnter + "H" + kEnter + "2" +
                      kEnter + kEnter + "2" + kEnter + kEnter + kEnter + kEnter + "Y" + kEnter;
  // Both adds go through a single run, since the second must start from what the first one saved.
  // Its six Enters accept timekeeper, category, date, hold status, code and rate before the hours
  // are typed.
  console::HarnessResult r =
      run(first + addFor("1003") + kEnter + kEnter + kEnter + kEnter + kEnter + kEnter + "1" +
          kEnter + kEnter + kEnter + kEnter + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  ASSERT_EQ(feeRecords(), 2u);
  FeeBytes a = fee(1), b = fee(2);
  EXPECT_EQ(a.timekeeper(), "003");
  EXPECT_EQ(a.hold(), 'H');
  EXPECT_EQ(a.rate(), 13000);  // the client rate file's entry for timekeeper 3
  EXPECT_EQ(a.amount(), 26000);
  // The second starts with the first's timekeeper (not the client's), date, code, hold status;
  // its category is the client's, its hours and amount its own.
  EXPECT_EQ(b.clientNumber(), 1003);
  EXPECT_EQ(b.timekeeper(), "003");
  EXPECT_EQ(b.hold(), 'H');
  EXPECT_EQ(b.tcode(), "  2");
  EXPECT_EQ(b.category(), "  1");
  EXPECT_EQ(b.hours(), 100);
  EXPECT_EQ(b.rate(), 12500);  // the client's table of kind R for level 2
  // One hour at 125.00; neither the first add's 2 hours nor its rate of 130.00 carries over.
  EXPECT_EQ(b.amount(), 12500);
  EXPECT_TRUE(check().empty());
}

TEST_F(AddFee, FileSpaceWarningWhenFewRecordsAreLeft) {
  addStoredFee(0, threeLineFee());
  // Kept from before the first patch, so each count is put into the original key bytes.
  const std::string key = contents("qkclient.key");
  // The fee file holds the records the counts claim (a sparse file).
  const auto withFeeCount = [&](long long count) {
    // The size has to follow the count, at 74 bytes a record, because a key count above its file
    // is treated as damage and ends the run. Record 1 survives the resizing, so the cases that
    // open a stored transaction still find it.
    std::filesystem::resize_file(path("qkfee.dta"), static_cast<uintmax_t>(count) * 74);
    std::string patched = key;
    put(patched, 16, rightNumber(count, 8));
    std::ofstream(path("qkclient.key"), std::ios::binary | std::ios::trunc) << patched;
  };
  struct Case {
    const char* name;
    std::string keys;
  } cases[] = {
      {"a new transaction", addFor("1001")},
      {"a transaction asked for", "1001" + kEnter + "1" + kEnter},
      {"a transaction reached with F4", "1001" + kEnter + "{F4}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    withFeeCount(9999950);
    console::HarnessResult r = run(c.keys);
    // The limit is 9999999 records, so 9999999 - 9999950 leaves 49.
    EXPECT_EQ(trimmed(r.row(22)), "WARNING - FILE SPACE FOR ONLY 49  MORE RECORD(S) REMAINING.");
    EXPECT_EQ(r.screen.colourAt(22, 1), 7 + 16);
    // Two records fewer leave 51, and the warning must be gone.
    withFeeCount(9999948);
    r = run(c.keys);
    EXPECT_EQ(trimmed(r.row(22)), "");
  }
}

}  // namespace
}  // namespace feetest
