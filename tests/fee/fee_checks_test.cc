// The checks of fields 1 to 11: what each refuses, with its message on row 22 or its "NOT ON
// FILE" beside the field, and what each fills in.
#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/office_bytes.h"

namespace feetest {
namespace {

class Checks : public FeeOffice {};

TEST_F(Checks, RefusalsAndTheirMessages) {
  struct Case {
    const char* name;
    std::string client, keys;  // keys from field 1 of a new transaction
    int row, column;           // where the text stands (column from 0)
    std::string text;
  } cases[] = {
      {"deleted timekeeper", "1001", "2" + kEnter, 6, 20, "NOT ON FILE"},
      {"timekeeper past the count", "1001", "4" + kEnter, 6, 20, "NOT ON FILE"},
      {"F4 at the count", "1001", "3" + kEnter + "{LEFT}{F4}", 6, 13, "004    NOT ON FILE"},
      {"short code in lower case", "1001", "cc" + kEnter, 6, 13, "003    CAL CHASE"},
      {"short code not found", "1001", "zz" + kEnter, 6, 13, "ZZ     NOT ON FILE"},
      {"F4 on a short code not found", "1001", "zz" + kEnter + "{F4}", 6, 13, "ZZ     NOT ON FILE"},
      {"F3 on a short code not found", "1001", "zz" + kEnter + "{F3}", 6, 13, "ZZ     NOT ON FILE"},
      {"deleted category", "1001", kEnter + "2" + kEnter, 6, 58, "NOT ON FILE"},
      {"category by F4 over the deleted one", "1001", kEnter + "1" + kEnter + "{LEFT}{F4}", 6, 52,
       "  3   CORPORATE MATTERS AN"},
      {"date of another year", "1001", kEnter + kEnter + "0101" + "25" + kEnter, 22, 0,
       "WARNING: The DATE entered is not for the current year."},
      {"hold D on a new fee", "1001", kEnter + kEnter + kEnter + "D" + kEnter, 22, 0,
       "** INVALID...ENTER S,H or P **"},
      {"hold S with a normal code", "1001", kEnter + kEnter + kEnter + "S" + kEnter + "1" + kEnter,
       22, 0, "** ONLY TEXT OR PROGRESS FEES CAN BE SAVED **"},
      {"hold S with a text-only code", "1001",
       kEnter + kEnter + kEnter + "S" + kEnter + "5" + kEnter, 22, 0, std::string(60, ' ')},
      {"code not in use", "1001", upToCode("3"), 22, 0, "** NOT ON FILE **"},
      {"code past the count", "1001", upToCode("99"), 22, 0, "** NOT ON FILE **"},
      {"payment code", "1001", upToCode("4"), 22, 0, "** PAYMENT IS NOT A VALID FEE ENTRY **"},
      {"finance charge credit", "1001", upToCode("7"), 22, 0,
       "** FIN. CHG. CREDIT IS NOT A VALID FEE ENTRY **"},
      {"F4 passes over unused and payment codes", "1001", upToCode("2") + "{LEFT}{LEFT}{LEFT}{F4}",
       8, 13, "  5"},
      {"short code of a code", "1001", upToCode("fix"), 8, 13, "  8     8"},
      {"bill code out of range", "1001", upToCode("1") + "{LEFT}{LEFT}5" + kEnter, 22, 0,
       "** INVALID BILL CODE MUST BE 0 TO 3 **"},
      {"billable fee for a non-billable client", "1004", upToCode("1") + "{LEFT}{LEFT}0" + kEnter,
       22, 0, "** BILLABLE FEE NOT ALLOWED FOR A NON-BILLABLE CLIENT **"},
      {"positive amount for an inactive client", "1005",
       upToCode("1") + kEnter + "1" + kEnter + kEnter, 22, 0,
       "** ONLY CREDITS ALLOWED FOR AN INACTIVE CLIENT **"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::HarnessResult r = run(addFor(c.client) + c.keys);
    ASSERT_TRUE(r.keysRanOut);
    EXPECT_EQ(r.row(c.row).substr(c.column, c.text.size()), c.text);
  }
}

TEST_F(Checks, WhatTheCodeFillsIn) {
  // A non-billable client gets bill code 2 and no tax; a code not taxable sets tax code 0.
  console::HarnessResult r = run(addFor("1004") + upToCode("1"));
  EXPECT_EQ(r.row(8).substr(36, 1), "2");
  EXPECT_EQ(r.row(7).substr(53, 1), "0");
  EXPECT_EQ(r.row(12).substr(65, 12), "NON-BILLABLE");
  r = run(addFor("1001") + upToCode("9"));
  EXPECT_EQ(r.row(8).substr(36, 1), "3");
  EXPECT_EQ(r.row(7).substr(53, 1), "0");
  EXPECT_EQ(r.row(13).substr(65, 13), "NON-PRINTABLE");
  // Bill code 1 typed sets the tax code to 0 at once; the sales tax field shows its rate.
  r = run(addFor("1001") + upToCode("1") + "{LEFT}{LEFT}{LEFT}{LEFT}" + kEnter);
  EXPECT_EQ(r.row(7).substr(58, 13), " 6.250 %     ");
  r = run(addFor("1001") + upToCode("1") + "{LEFT}{LEFT}1" + kEnter);
  EXPECT_EQ(r.row(7).substr(53, 1), "0");
  // An inactive client takes a credit; the hours then turn negative.
  r = run(addFor("1005") + upToCode("1") + kEnter + "1" + kEnter + "-50" + kEnter + kEnter +
          kEnter + kSaveAndLeave);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(fee(1).amount(), -5000);
  EXPECT_EQ(fee(1).hours(), -100);
}

TEST_F(Checks, DateOfAnotherYearWarnsOnlyOnAnAdd) {
  addStoredFee(0, threeLineFee());
  for (const std::string& reference : {std::string("0"), std::string("1")}) {
    SCOPED_TRACE(reference);
    console::HarnessResult r =
        run("1001" + kEnter + reference + kEnter + kEnter + kEnter + "0101" + "25" + kEnter);
    ASSERT_TRUE(r.keysRanOut);
    EXPECT_EQ(r.row(7).substr(13, 8), "01/01/25");
    EXPECT_EQ(trimmed(r.row(22)),
              reference == "0" ? "WARNING: The DATE entered is not for the current year." : "");
  }
}

TEST_F(Checks, F4OnAStoredShortCodeOfACodeNotForFeesRefusesIt) {
  // Short codes left in the index for a code no longer in use and for a payment code, and fees
  // stored by another program with such a short code in place of the code's number: F4 at the
  // start of the field looks the short code up without stepping and refuses it.
  createFile("qktcode.key",
             rightNumber(5, 6) + "CON  1" + "DRF  2" + "FIX  8" + "PA   4" + "UN   3");
  struct Case {
    const char* code;
    std::string message;
  } cases[] = {
      {"UN ", "** NOT ON FILE **"},
      {"PA ", "** PAYMENT IS NOT A VALID FEE ENTRY **"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    StoredFee stored = threeLineFee();
    stored.tcode = c.code;
    addStoredFee(0, stored);
    const std::string reference = std::to_string(feeRecords());
    console::HarnessResult r =
        run("1001" + kEnter + reference + kEnter + kEnter + kEnter + kEnter + kEnter + "{F4}");
    ASSERT_TRUE(r.keysRanOut);
    EXPECT_EQ(trimmed(r.row(22)), c.message);
  }
}

}  // namespace
}  // namespace feetest
