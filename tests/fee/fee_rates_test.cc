// Where the rate comes from, with the texts that name its source, and the arithmetic that ties
// rate, hours and amount together.
#include "apps/fee/fee_rates.h"
#include "apps/entry/screen_text.h"
#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"

namespace feetest {
namespace {

// Adds nothing to the office fixture. A test that edits clients_ has to call writeOffice() before
// run(), because the program reads the files and not the fixture's members.
class Rates : public FeeOffice {};

// Drops the padding on both sides of a screen field. For a blank field find_first_not_of gives
// npos, and the min turns that into the string's size, so substr returns "" instead of throwing
// out_of_range.
std::string stripped(const std::string& text) {
  std::string out = trimmed(text);
  return out.substr(std::min(out.size(), out.find_first_not_of(' ')));
}

// Rates and amounts are in cents and hours in hundredths, so a product is divided by 100 and a
// quotient multiplied by 100: 500 x 30 / 100 = 150, which is 5.00 x 0.30 = 1.50.
TEST(RateArithmetic, AmountAndRate) {
  EXPECT_EQ(fee::recomputeAmount(9550, 125), 11938);  // 95.50 x 1.25 = 119.375, half up
  EXPECT_EQ(fee::recomputeAmount(500, 30), 150);
  EXPECT_EQ(fee::recomputeAmount(-1000, 150), -1500);
  // 100 000.00 x 9999.99 is far over the limit, and the result is then no value at all, not a
  // clipped amount.
  EXPECT_EQ(fee::recomputeAmount(10000000, 999999), std::nullopt);  // above 9 999 999.99
  EXPECT_EQ(fee::recomputeRate(10000, 300), 3333);                  // 100.00 / 3.00
  EXPECT_EQ(fee::recomputeRate(-15000, -150), 10000);               // a credit: +100.00
  // The rate comes out positive even when only the amount is negative: 150.00 over 1.50 is 100.00.
  EXPECT_EQ(fee::recomputeRate(-15000, 150), 10000);
  // Hours of zero give a rate of 0; there is no division.
  EXPECT_EQ(fee::recomputeRate(5000, 0), 0);
  EXPECT_EQ(entry::taxRateText(0.0625), " 6.250 %");
}

TEST_F(Rates, SourceOfTheRate) {
  struct Case {
    const char* name;
    // An empty timekeeper types nothing, so its Enter takes the field as the program shows it. An
    // empty rateCode means the rate code field is not revisited.
    std::string client, timekeeper, code, rateCode;  // rateCode typed after backing up
    std::string rate, amount;                        // row 9 as shown
    std::string source1, source2;                    // at 1465 and 1565
  } cases[] = {
      {"client rate file, last entry wins", "1001", "", "1", "", "115.00", "", "RATE FILE", ""},
      {"client rate file for timekeeper 3", "1001", "3", "1", "", "130.00", "", "RATE FILE", ""},
      {"table of rates, level 2", "1003", "", "1", "", "125.00", "", "LEVEL 2: RATE", ""},
      {"table of codes: code 7", "1004", "1", "1", "", "125.00", "", "LEVEL 1: CODE", "TCODE RATE"},
      {"the client's default code 9", "1005", "3", "1", "", "200.00", "", "", "CLIENT RATE"},
      {"rate code 8: the code's amount", "1001", "", "8", "8", "115.00", "500.00", "",
       "TCODE AMOUNT"},
      {"rate code 7: the code's rate", "1001", "", "1", "7", "125.00", "", "", "TCODE RATE"},
      {"rate code 3: level 3", "1001", "", "1", "3", "150.00", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The transaction code comes four Enters after the start of the timekeeper field.
    std::string keys =
        addFor(c.client) + c.timekeeper + kEnter + kEnter + kEnter + kEnter + c.code + kEnter;
    if (!c.rateCode.empty()) keys += "{LEFT}" + c.rateCode + kEnter;
    console::HarnessResult r = run(keys);
    // The run has to stop while still waiting for a key, so that the rows read below are those of
    // the entry screen.
    ASSERT_TRUE(r.keysRanOut);
    EXPECT_EQ(stripped(r.row(9).substr(13, 7)), c.rate);
    // An empty amount in the table means that the amount is not checked, not that it is expected
    // to be blank.
    if (!c.amount.empty()) {
      EXPECT_EQ(stripped(r.row(9).substr(50, 10)), c.amount);
    }
    // Position 1465 is row 14, column 65, both counted from 0.
    EXPECT_EQ(trimmed(r.row(14).substr(65)), c.source1);
    EXPECT_EQ(trimmed(r.row(15).substr(65)), c.source2);
  }
}

TEST_F(Rates, DefaultRateCodeOneShowsTheLevel) {
  // Index 4 is client 1005, as the clients are numbered from 1001.
  clients_[4].rateCode = '0';
  clients_[4].frequency = 'M';
  writeOffice();
  console::HarnessResult r = run(addFor("1005") + upToCode("1"));
  EXPECT_EQ(stripped(r.row(9).substr(13, 7)), "95.50");
  EXPECT_EQ(trimmed(r.row(15).substr(65)), "RATE CODE: 1");
}

TEST_F(Rates, TableOfCodesShowsTheLastDigitOfItsEntry) {
  struct Case {
    double entry;
    std::string source1, source2;  // at 1465 and 1565
  } cases[] = {
      {17, "LEVEL 1: CODE", "TCODE RATE"},
      {1e20, "LEVEL 1: CODE", "RATE CODE: 1"},  // beyond every integer: last digit 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Entry 17 ends in 7 and so takes the rate of code 7. 1e20 is above the largest 64-bit
    // integer, about 1.8e19, where a plain conversion from double is undefined in C++.
    clients_[3].rates[0] = c.entry;
    writeOffice();
    console::HarnessResult r = run(addFor("1004") + upToCode("1"));
    EXPECT_EQ(trimmed(r.row(14).substr(65)), c.source1);
    EXPECT_EQ(trimmed(r.row(15).substr(65)), c.source2);
  }
}

TEST_F(Rates, RepaintShowsTheSourceOfTheRateCodeAsLoaded) {
  // Client 1001 has client rate file entries for timekeepers 1 and 3, but a stored rate did not
  // come from today's files: the rate code as loaded (0, the client's default) is shown.
  // Timekeeper 2 has left (its name begins with "*") and is still looked up for its level.
  struct Case {
    std::string timekeeper;
    char rateCode;
    std::string name;              // at 620
    std::string source1, source2;  // at 1465 and 1565
  } cases[] = {
      {"001", '0', "ANN ADAMS", "", "RATE CODE: 1"},
      {"002", '0', "NOT ON FILE", "", "RATE CODE: 1"},
      {"003", '7', "CAL CHASE", "", "TCODE RATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timekeeper);
    // A fresh office in each round makes the stored fee reference 1 again, which is the number the
    // keys ask for.
    writeOffice();
    StoredFee stored = threeLineFee();
    stored.timekeeper = c.timekeeper;
    stored.rateCode = c.rateCode;
    addStoredFee(0, stored);
    // The keys stop once the fee is loaded, so the texts come from the repaint and not from a
    // newly typed timekeeper or code.
    console::HarnessResult r = run("1001" + kEnter + "1" + kEnter);
    EXPECT_EQ(trimmed(r.row(6).substr(20, 20)), c.name);
    EXPECT_EQ(trimmed(r.row(14).substr(65)), c.source1);
    EXPECT_EQ(trimmed(r.row(15).substr(65)), c.source2);
  }
}

TEST_F(Rates, ATimekeeperReachedByF4IsTakenLikeOneTyped) {
  // Stored: timekeeper 1 at its level rate 95.50. F4 from 001 passes over the deleted 002.
  struct Case {
    const char* name;
    std::string keys;  // on field 1 of reference 1
    bool asked;        // "CHANGE RATE FIELD? (Y/N):"
    std::string timekeeper;
    double rate;
  } cases[] = {
      {"typed", "3" + kEnter, true, "003", 13000},
      {"F4 then Enter", "{F4}" + kEnter, true, "003", 13000},
      {"F4 then escape keeps the stored one", "{F4}", false, "001", 9550},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeOffice();
    StoredFee stored;
    stored.hours = 100;
    stored.rate = 9550;
    stored.amount = 9550;
    addStoredFee(0, stored);
    const std::string keys = "1001" + kEnter + "1" + kEnter + c.keys;
    console::HarnessResult r = run(keys);
    EXPECT_EQ(r.row(22).starts_with("CHANGE RATE FIELD? (Y/N):"), c.asked);
    // The first run stopped before any save, so the same keys can be replayed on the same files.
    // "Y" is typed only where the question is expected; otherwise it would land in a field.
    r = run(keys + (c.asked ? "Y" + kEnter : "") + "{ESC}" + kSaveAndLeave);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(fee(1).timekeeper(), c.timekeeper);
    EXPECT_EQ(fee(1).rate(), c.rate);
  }
}

TEST_F(Rates, AmountAndRateOnTheScreen) {
  struct Case {
    const char* name;
    std::string keys;  // from the rate field on
    double hours, amount, rate;
  } cases[] = {
      {"rate times hours", "95.50" + kEnter + "1.25" + kEnter + kEnter, 125, 11938, 9550},
      {"amount over hours", "0" + kEnter + "3" + kEnter + "100" + kEnter, 300, 10000, 3333},
      {"a credit turns the hours", "0" + kEnter + "1.5" + kEnter + "-150" + kEnter, -150, -15000,
       10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeOffice();
    console::HarnessResult r =
        run(addFor("1001") + upToCode("1") + c.keys + kEnter + kEnter + kSaveAndLeave);
    ASSERT_TRUE(r.ended);
    FeeBytes f = fee(1);
    // In the credit case 1.5 hours are typed and -1.50 are stored: the minus sign moves to the
    // hours and the rate stays positive, 150.00 / 1.50 = 100.00.
    EXPECT_EQ(f.hours(), c.hours);
    EXPECT_EQ(f.amount(), c.amount);
    EXPECT_EQ(f.rate(), c.rate);
  }
}

TEST_F(Rates, ChangedHoursAskToRecomputeAndANewTimekeeperToChangeTheRate) {
  StoredFee stored;
  stored.hours = 100;
  stored.rate = 9550;
  stored.amount = 9550;
  stored.lines = {"WORK"};
  addStoredFee(0, stored);
  // Hours 2.00: "RECOMPUTE AMOUNT FIELD? (Y/N):" answered N keeps the amount, Y computes it.
  std::string toHours = "1001" + kEnter + "1" + kEnter + kEnter + kEnter + kEnter + kEnter +
                        kEnter + kEnter + "2" + kEnter;
  console::HarnessResult r = run(toHours);
  EXPECT_EQ(r.row(22).substr(0, 30), "RECOMPUTE AMOUNT FIELD? (Y/N):");
  // With 2.00 hours at 95.50, Y gives 191.00, while N leaves the 95.50 stored for one hour. The
  // new hours are saved either way.
  for (auto [answer, amount] : {std::pair{"N", 9550.0}, std::pair{"Y", 19100.0}}) {
    SCOPED_TRACE(answer);
    // The round before saved 2.00 hours; without the reset, typing 2 would no longer change the
    // field.
    writeOffice();
    addStoredFee(0, stored);
    r = run(toHours + answer + kEnter + kEnter + "{ESC}" + kSaveAndLeave);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(fee(1).hours(), 200);
    EXPECT_EQ(fee(1).amount(), amount);
  }
  // Another timekeeper: "CHANGE RATE FIELD? (Y/N):", Y takes the new timekeeper's rate.
  writeOffice();
  addStoredFee(0, stored);
  r = run("1001" + kEnter + "1" + kEnter + "3" + kEnter);
  EXPECT_EQ(r.row(22).substr(0, 25), "CHANGE RATE FIELD? (Y/N):");
  r = run("1001" + kEnter + "1" + kEnter + "3" + kEnter + "Y" + kEnter + "{ESC}" + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(fee(1).timekeeper(), "003");
  EXPECT_EQ(fee(1).rate(), 13000);
  // Taking the new rate does not recompute the amount: 1.00 hour at 130.00 keeps the stored 95.50.
  EXPECT_EQ(fee(1).amount(), 9550);
}

}  // namespace
}  // namespace feetest
