/*
 * Runs client::runClientMaintenance in a console harness on an office with clients 100 and 300,
 * and checks the screen, the saved record and the way the program ends. Tests of adding start from
 * fromEntry(), which imitates an entry program offering a number; the change tests start from
 * plain values() and choose C on the screen. The hand-over values carry the result back: the
 * number of the client added, or 0 when none was. A key script either brings the program to its
 * end or runs out, leaving the screen as it stands for checking.
 */
#include "apps/client/client_maintenance.h"

#include <gtest/gtest.h>

#include "core/console/program_harness.h"
#include "core/records/client_lookup.h"
#include "tests/menu/office_fixture.h"

namespace menu_test {
namespace {

using console::ProgramEnd;

// The keys of the fields after the client number of a new client: name, second line, search
// name, contact, phone, the three timekeepers, category, frequency, billable, FT, ET, AT, rate
// code, rate, budget hours and amount.
const std::string kNewClientFields =
    "carter law{ENTER}SECOND LINE{ENTER}CARTER{ENTER}JOE{ENTER}555-1234{ENTER}"
    "2{ENTER}3{ENTER}{ENTER}1{ENTER}m{ENTER}n{ENTER}1{ENTER}2{ENTER}3{ENTER}9{ENTER}"
    "150{ENTER}12.5{ENTER}2500{ENTER}";

class ClientMaintenanceTest : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    writeClients({{100, "BAKER"}, {300, "DAVIS"}});
  }

  // Values as an entry program hands them over after "ADD NEW CLIENT?" for number n.
  console::HandoverValues fromEntry(double n) const {
    console::HandoverValues v = values();
    v.setProgramOption(101);
    v.setHandoverClientNumber(n);
    return v;
  }

  console::HarnessResult run(const console::HandoverValues& v, const std::string& keys) {
    return console::runInHarness(client::runClientMaintenance, v, keys);
  }
};

TEST_F(ClientMaintenanceTest, AddsTheOfferedClientAndGoesBackToTheFeeEntry) {
  createFile("qkfscn01.dta", std::string(74, ' '));
  // The first Enter accepts the offered number 200, the last one confirms the finished screen.
  const console::HarnessResult r = run(fromEntry(200), "{ENTER}" + kNewClientFields + "{ENTER}");
  ASSERT_TRUE(r.ended) << r.row(22);
  EXPECT_EQ(r.end.kind, ProgramEnd::Kind::kSibling);
  EXPECT_EQ(r.end.program, "QXFEE");
  EXPECT_EQ(r.handover.handoverClientNumber(), 200);
  EXPECT_EQ(r.handover.programOption(), 101);

  std::vector<uint8_t> rec = client(3);
  records::ClientRecordView c(rec);
  EXPECT_EQ(c.clientNumber(), 200);
  // Typed in lower case, stored in capitals and filled with blanks to 50 characters.
  EXPECT_EQ(c.clientName(), std::string("CARTER LAW").append(40, ' '));
  EXPECT_EQ(c.clientName2().substr(0, 12), "SECOND LINE ");
  EXPECT_EQ(c.searchName(), "CARTER  ");
  EXPECT_EQ(c.contactName().substr(0, 4), "JOE ");
  EXPECT_EQ(c.phoneNumber(), "555-1234    ");
  EXPECT_EQ(c.primaryTimekeeperText(), "002");
  // Six characters span two fields: 3 is stored as 003, and the originating timekeeper passed with
  // Enter becomes 000.
  EXPECT_EQ(records::getText(rec, records::kClientSecondaryTimekeeperOffset, 6), "003000");
  EXPECT_EQ(c.clientCategoryText(), "  1");
  EXPECT_EQ(c.billingFrequency(), 'M');
  EXPECT_EQ(c.billingCodeNB(), 'N');
  EXPECT_EQ(c.billingCodeFT(), '1');
  EXPECT_EQ(c.billingCodeET(), '2');
  EXPECT_EQ(c.billingCodeAT(), '3');
  EXPECT_EQ(c.clientRateCode(), "9");
  // Rate, hours and amount come back in hundredths: 150 typed is 15000, 12.5 is 1250 and 2500 is
  // 250000.
  EXPECT_EQ(c.clientRate(), 15000);
  EXPECT_EQ(c.hoursBudget(), 1250);
  EXPECT_EQ(c.amountBudget(), 250000);
  EXPECT_EQ(c.openedMonth() + c.openedDay() + c.openedYear(), "122226");
  EXPECT_EQ(c.firstFee(), 0u);
  EXPECT_EQ(c.feeCount(), 0);
  // The count's bytes are blank on file, and the view above reads them as 0.
  EXPECT_EQ(records::getText(rec, records::kClientFeeCountOffset, 10), std::string(10, ' '));
  EXPECT_EQ(chain(true), (std::vector<std::string>{"100", "200", "300"}));
  EXPECT_EQ(chain(false), (std::vector<std::string>{"BAKER   ", "CARTER  ", "DAVIS   "}));
  EXPECT_TRUE(findings().empty());
}

// The station's own scan file decides where the program goes on leaving: qkfscn01.dta leads to
// QXFEE, qkescn01.dta to QXEXP. The digits are the station number, so for station 01 a file of
// station 02 counts for nothing and the menu is next.
TEST_F(ClientMaintenanceTest, GoesBackToTheProgramWhoseScanFileTheStationHas) {
  struct Case {
    const char* label;
    std::vector<std::string> scanFiles;  // written in this order
    ProgramEnd::Kind kind;
    std::string program;
  };
  const std::vector<Case> cases = {
      {"fee entry", {"qkfscn01.dta"}, ProgramEnd::Kind::kSibling, "QXFEE"},
      {"cost entry", {"qkescn01.dta"}, ProgramEnd::Kind::kSibling, "QXEXP"},
      {"neither: the menu", {}, ProgramEnd::Kind::kMenu, "QXSUB"},
      {"another station's scan file only", {"qkfscn02.dta"}, ProgramEnd::Kind::kMenu, "QXSUB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A scan file left by the previous case would decide this one too.
    for (const char* name : {"qkfscn01.dta", "qkescn01.dta", "qkfscn02.dta"}) {
      std::filesystem::remove(path(name));
    }
    for (const std::string& name : c.scanFiles) createFile(name, std::string(74, ' '));
    const console::HarnessResult r = run(fromEntry(200), "{ESC}");
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.end.kind, c.kind);
    EXPECT_EQ(r.end.program, c.program);
    EXPECT_EQ(r.handover.handoverClientNumber(), 0);
  }
}

TEST_F(ClientMaintenanceTest, AUserNotAllowedIsRefusedAndSentBack) {
  createFile("qkfscn01.dta", std::string(74, ' '));
  const std::string master = contents("qkclient.dta");
  console::HandoverValues v = fromEntry(200);
  v.setText(19, "N");
  // Without keys the run stops at the message, which can then be read. In the second run the same
  // keys that would add a client must change nothing.
  const console::HarnessResult waiting = run(v, "");
  EXPECT_EQ(waiting.row(22).substr(0, 43), "ADD/CHANGE/DELETE CLIENT PASSWORD PROTECTED");
  const console::HarnessResult r = run(v, "{ENTER}" + kNewClientFields + "{ENTER}");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.program, "QXFEE");
  EXPECT_EQ(r.handover.handoverClientNumber(), 0);
  EXPECT_EQ(contents("qkclient.dta"), master);
}

TEST_F(ClientMaintenanceTest, NumberOnFileIsRefusedWithAClearMessage) {
  createFile("qkescn01.dta", std::string(65, ' '));
  const std::string master = contents("qkclient.dta");
  const console::HarnessResult r = run(fromEntry(100), "{ENTER}");
  EXPECT_TRUE(r.keysRanOut);
  EXPECT_EQ(r.row(22).substr(0, 30), "CLIENT NUMBER ALREADY ON FILE ");
  EXPECT_EQ(r.screen.colourAt(22, 1), 15);
  EXPECT_EQ(r.beeps, 1);
  EXPECT_EQ(contents("qkclient.dta"), master);

  // Another number typed over it is then taken.
  const console::HarnessResult again =
      run(fromEntry(100), "{ENTER}150{ENTER}" + kNewClientFields + "{ENTER}");
  ASSERT_TRUE(again.ended);
  EXPECT_EQ(again.end.program, "QXEXP");
  // The cost entry gets back 150, the number saved, not the 100 it offered.
  EXPECT_EQ(again.handover.handoverClientNumber(), 150);
}

TEST_F(ClientMaintenanceTest, ScreenShowsTheOfferedNumberAndTheLabels) {
  console::HandoverValues v = fromEntry(200);
  // Text 22 is the word for a client and text 24 the word for a timekeeper; "matter" is shown in
  // capitals.
  v.setText(22, "matter");
  v.setText(24, "ATTORNEY");
  const console::HarnessResult r = run(v, "");
  EXPECT_TRUE(r.keysRanOut);
  EXPECT_NE(r.row(1).find("< ADD NEW MATTER >"), std::string::npos);
  EXPECT_EQ(r.row(3).substr(0, 34), "MATTER NUMBER:                 200");
  EXPECT_EQ(r.row(10).substr(0, 18), "PRIMARY ATTORNEY: ");
  EXPECT_EQ(r.row(12).substr(0, 22), "ORIGINATING ATTORNEY: ");
  EXPECT_EQ(r.row(23).substr(0, 39), "F3 - Back up, F4 - Advance, ESC - Leave");
}

TEST_F(ClientMaintenanceTest, FieldChecksKeepTheCursorInTheField) {
  struct Case {
    const char* label;
    std::string keysToField;  // from the name up to the field checked
    std::string wrong;
    std::string message;
  };
  // These keys pass name, second line, search name, contact and phone, leaving the cursor at the
  // primary timekeeper. From there 1 and three Enters in all lead to the category.
  const std::string toPrimary = "A{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
  const std::vector<Case> cases = {
      {"blank name", "", "{ENTER}", "NAME MUST BE ENTERED"},
      {"primary timekeeper 0", toPrimary, "0{ENTER}", "INVALID EMPLOYEE NUMBER"},
      {"primary above the count", toPrimary, "4{ENTER}", "INVALID EMPLOYEE NUMBER"},
      {"category 0", toPrimary + "1{ENTER}{ENTER}{ENTER}", "0{ENTER}", "INVALID CATEGORY NUMBER"},
      {"category above the count", toPrimary + "1{ENTER}{ENTER}{ENTER}", "3{ENTER}",
       "INVALID CATEGORY NUMBER"},
      {"frequency", toPrimary + "1{ENTER}{ENTER}{ENTER}1{ENTER}", "5{ENTER}",
       "BILLING FREQUENCY MUST BE A LETTER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const console::HarnessResult r = run(fromEntry(200), "{ENTER}" + c.keysToField + c.wrong);
    EXPECT_TRUE(r.keysRanOut);
    // The extra blank proves that the message ends there.
    EXPECT_EQ(r.row(22).substr(0, c.message.size() + 1), c.message + " ");
  }
  // A valid number typed after a refused one must clear the message row.
  const console::HarnessResult fixed =
      run(fromEntry(200), "{ENTER}" + toPrimary + "0{ENTER}1{ENTER}");
  EXPECT_EQ(fixed.row(22), std::string(80, ' '));
}

TEST_F(ClientMaintenanceTest, ChangeKeepsEveryByteWithoutAField) {
  const std::vector<uint8_t> before = client(1);
  // F4 advances without altering a field, so only the name is typed over; ESC then leaves for the
  // menu.
  const std::string keys =
      "C{ENTER}100{ENTER}NEW NAME{ENTER}{F4}{F4}{F4}{F4}{F4}{F4}{F4}{F4}"
      "{F4}{F4}{F4}{F4}{F4}{F4}{F4}{F4}{ENTER}{ESC}";
  const console::HarnessResult r = run(values(), keys);
  ASSERT_TRUE(r.ended) << r.row(22);
  EXPECT_EQ(r.end.kind, ProgramEnd::Kind::kMenu);
  std::vector<uint8_t> after = client(1);
  records::ClientRecordView c(after);
  EXPECT_EQ(c.clientName().substr(0, 9), "NEW NAME ");
  // Puts the old name back into the changed record. If it then equals the record read beforehand,
  // no byte outside the name was altered.
  records::leftStore(after, records::kClientNameOffset, 50, "BAKER AND COMPANY");
  EXPECT_EQ(after, before);
  EXPECT_TRUE(findings().empty());
}

TEST_F(ClientMaintenanceTest, ChangeOfAClientNotOnFileIsRefused) {
  // A change needs a number on file, the reverse of adding; 200 lies between the two clients but
  // belongs to neither.
  const console::HarnessResult r = run(values(), "C{ENTER}200{ENTER}");
  EXPECT_TRUE(r.keysRanOut);
  EXPECT_EQ(r.row(22).substr(0, 19), "CLIENT NOT ON FILE ");
}

}  // namespace
}  // namespace menu_test
