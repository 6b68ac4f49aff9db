// Client selection and the ends of a run: by number and by search name, stepping over deleted
// clients, a client not on file and client maintenance, "END", the menu or the verification
// list at the end, and the full files.
#include <filesystem>
#include <fstream>

#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/office_bytes.h"

namespace feetest {
namespace {

// Types at the client prompt and compares the screen, or lets the run end and checks which program
// comes next, what is handed over and which files remain. Where keysRanOut is expected, the
// program is still waiting at a question; where ended is expected, r.end.program names its
// successor. Tests that need other clients or counts change clients_ or the file bytes before they
// start the run, since the program sees just what is on file. The fixture adds nothing to
// FeeOffice.
class ClientSelection : public FeeOffice {};

TEST_F(ClientSelection, FindingAClient) {
  struct Case {
    const char* name;
    std::string keys;
    int row;
    // The whole row is compared, so text left over from an earlier search or a longer entry fails
    // the case too.
    std::string text;  // row from column 0, trailing blanks cut
  } cases[] = {
      {"by number", "1003" + kEnter, 3, "CLIENT:          1003      BAKERY CENTRAL"},
      {"by name: the deleted BAKER passed over", "bak" + kEnter, 3,
       "CLIENT:      bak           BAKERY CENTRAL                       1003"},
      {"Enter again selects it", "bak" + kEnter + kEnter, 5, "REFERENCE:   00000"},
      {"F4 in name order", "bak" + kEnter + "{F4}", 3,
       "CLIENT:      bak           CARLTON HOTEL                        1004"},
      {"F4 in number order over the deleted client", "1001" + kEnter + "{LEFT}{LEFT}{F4}", 3,
       "CLIENT:          1003      BAKERY CENTRAL"},
      {"F3 before the first", "1001" + kEnter + "{LEFT}{LEFT}{F3}", 3,
       "CLIENT:          1001      END OF SEARCH"},
      {"not on file", "9999" + kEnter, 21, "ADD NEW CLIENT? (Y/N): N"},
      {"a number breaking the layout is asked again as typed", "1.5" + kEnter, 3,
       "CLIENT:      1.5"},
      {"escape", "{ESC}", 3, "CLIENT:      END"},
      {"erase-left after escape", "{ESC}{BS}", 3, "CLIENT:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::HarnessResult r = run(c.keys);
    EXPECT_TRUE(r.keysRanOut);
    EXPECT_EQ(trimmed(r.row(c.row)), c.text);
  }
  // The table looks at one row per case, and for this client that is the question on row 21. This
  // run checks the message beside the number and that it beeps once.
  console::HarnessResult r = run("9999" + kEnter);
  EXPECT_EQ(r.row(3).substr(27, 11), "NOT ON FILE");
  EXPECT_EQ(r.beeps, 1);
}

// Control bytes stored in a client's name (CR, LF, BEL, ESC) are shown as the code page's
// glyphs where the name stands: the label stays, nothing beeps, and the stored bytes stay.
TEST_F(ClientSelection, ControlBytesOfANameAreShownNotObeyed) {
  const std::string name = "AC\rME\n\aINC \x1b[2J";
  clients_[0].name = name;
  writeOffice();
  const std::string stored = client(0);
  for (const std::string& keys : {"1001" + kEnter, "acm" + kEnter}) {
    SCOPED_TRACE(keys);
    console::HarnessResult r = run(keys);
    EXPECT_TRUE(r.keysRanOut);
    EXPECT_EQ(r.row(3).substr(0, 7), "CLIENT:");
    EXPECT_EQ(r.row(3).substr(27, name.size()), name);
    EXPECT_EQ(r.row(4).substr(27, 15), "ATTN LEGAL DEPT");
    EXPECT_EQ(r.beeps, 0);
  }
  EXPECT_EQ(client(0), stored);
}

// A client can be on file without an entry in the key file. Typing its number and stepping with F3
// or F4 must still reach it.
TEST_F(ClientSelection, StepsFromANumberNotOnFileReachClientsOutsideTheKeys) {
  ClientSetup evans{1006, "EVANS AND PARTNERS", "EVANS", ""};
  evans.inKeys = false;
  clients_.push_back(evans);
  ClientSetup fisher{1009, "FISHER LLP", "FISHER", ""};
  fisher.inKeys = false;
  clients_.push_back(fisher);
  // Must follow both additions, because this is what puts the clients on file.
  writeOffice();
  // Answering N leaves 1008 in the client field as the starting point of a step. It lies between
  // the two added clients, so F3 must find 1006 and F4 must find 1009.
  const std::string at1008 = "1008" + kEnter + "N" + kEnter;  // not on file, no new client
  struct Case {
    const char* name;
    std::string keys;
    std::string row3;
  } cases[] = {
      {"typed", "1006" + kEnter, "CLIENT:          1006      EVANS AND PARTNERS"},
      {"F3 below", at1008 + "{F3}", "CLIENT:          1006      EVANS AND PARTNERS"},
      {"F4 above", at1008 + "{F4}", "CLIENT:          1009      FISHER LLP"},
      {"F4 past the last", "1010" + kEnter + "N" + kEnter + "{F4}",
       "CLIENT:          1010      END OF SEARCH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console::HarnessResult r = run(c.keys);
    EXPECT_TRUE(r.keysRanOut);
    EXPECT_EQ(trimmed(r.row(3)), c.row3);
  }
}

// Follows the hand-over to client maintenance and back, with three runs standing for the separate
// program starts.
TEST_F(ClientSelection, AddingAClientStartsClientMaintenanceWithTheScreenSaved) {
  console::HarnessResult r = run("9999" + kEnter + "y" + kEnter);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.program, "qxedclnt");
  EXPECT_EQ(r.handover.programOption(), 101);
  EXPECT_EQ(r.handover.handoverClientNumber(), 9999);
  std::string scan = contents("qkfscn01.dta");
  // The reads below need the full 74 bytes, so a wrong size stops the test first.
  ASSERT_EQ(scan.size(), 74u);
  EXPECT_EQ(readMbf8(scan, 0), 9999);
  EXPECT_EQ(scan.substr(8, 3), "001");
  // Back from client maintenance the handed-back client is searched at once.
  console::HandoverValues back = r.handover;
  // The copy keeps option 101, which marks the start as a return. The number changes from 9999 to
  // 1004, so the client found in the next run can come from nowhere but the hand-over.
  back.setHandoverClientNumber(1004);
  r = run("", back);
  EXPECT_EQ(trimmed(r.row(3)), "CLIENT:          1004      CARLTON HOTEL");
  // The option is back at 1 once the return has been taken up.
  EXPECT_EQ(r.handover.programOption(), 1);
  // The end of that run deletes the scan file.
  r = run("{LEFT}{ESC}" + kEnter, back);
  // This run started from the same handed-back values. LEFT backs up to the client field, escape
  // puts END there and Enter accepts it.
  ASSERT_TRUE(r.ended);
  EXPECT_FALSE(std::ifstream(path("qkfscn01.dta")).good());
}

TEST_F(ClientSelection, ClientMaintenanceRefused) {
  console::HandoverValues v = values();
  // With N in item 19 of the hand-over, a Y to the question is refused: the answer falls back to N
  // and the run stays at the question.
  v.setText(19, "N");
  console::HarnessResult r = run("9999" + kEnter + "Y" + kEnter, v);
  EXPECT_TRUE(r.keysRanOut);
  EXPECT_EQ(trimmed(r.row(21)),
            "ADD NEW CLIENT? (Y/N): N      ADD/CHANGE/DELETE CLIENT PASSWORD PROTECTED");
  // After the refusal, N must still lead back to the client field, where another client can be
  // chosen.
  r = run("9999" + kEnter + "Y" + kEnter + "N" + kEnter + "1001" + kEnter, v);
  EXPECT_EQ(trimmed(r.row(3)), "CLIENT:          1001      ACME INDUSTRIES");
}

TEST_F(ClientSelection, ARunWithoutEntriesReturnsToTheMenu) {
  console::HarnessResult r = run("{ESC}" + kEnter);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.program, "QXSUB");
  // The expected text keeps its leading blanks, as trimmed() cuts trailing ones.
  EXPECT_EQ(trimmed(r.row(15)), "                             ...RELOADING MENU...");
}

TEST_F(ClientSelection, FullFilesEndTheRun) {
  struct Case {
    const char* name;
    std::string file;
    size_t offset, width;
    // Already padded to the width of its field, so that writing it at the offset replaces the old
    // count exactly.
    std::string count;
    std::string first, second;
  } cases[] = {
      {"verification list", "qkfver01.dta", 0, 7, "  10000",
       "VERIFICATION FILE IS FULL -> 10000 ENTRIES.",
       "NO MORE ENTRIES ALLOWED UNTIL LIST IS PRINTED OR DELETED."},
      {"fee file", "qkclient.key", 16, 8, " 9999999", "DATA FILE IS FULL -> 9999999 ENTRIES.",
       "NO MORE ENTRIES ALLOWED UNTIL SOME ENTRIES ARE DELETED."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages different files, so the office is written anew to keep the full list of
    // the first case out of the second.
    writeOffice();
    std::string bytes = contents(c.file);
    // A full list holds its 10000 entries after the header.
    if (c.file == "qkfver01.dta") bytes = std::string(14 * 10001, ' ');
    put(bytes, c.offset, c.count);
    std::ofstream(path(c.file), std::ios::binary | std::ios::trunc) << bytes;
    // The second case also needs one entry on the verification list: both cases expect to go on to
    // qxverwrt, whereas a run without entries returns to the menu.
    if (c.file != "qkfver01.dta") {
      // The fee file holds the records its count claims (a sparse file).
      std::filesystem::resize_file(path("qkfee.dta"), 9999999ULL * 74);
      std::ofstream(path("qkfver01.dta"), std::ios::binary | std::ios::trunc)
          << "      1       "
          << "A    1" << mbf8(1);
    }
    // Without Enter the answer stays unfinished, so the messages and the typed text can be read
    // from the screen.
    console::HarnessResult r = run("ok");
    EXPECT_TRUE(r.keysRanOut);
    EXPECT_EQ(trimmed(r.row(3)), c.first);
    EXPECT_EQ(trimmed(r.row(4)), c.second);
    EXPECT_EQ(trimmed(r.row(7)), "ENTER 'OK' TO CONTINUE...ok");
    r = run("Ok" + kEnter + "oK" + kEnter);
    EXPECT_TRUE(r.keysRanOut);  // only "OK" or "ok" goes on
    // A wrong answer is asked again, and the ok after it ends the run without a client having been
    // entered.
    r = run("no" + kEnter + "ok" + kEnter);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.end.program, "qxverwrt");
  }
}

TEST_F(ClientSelection, NetworkStartCreatesTheVerificationList) {
  console::HandoverValues v = values();
  // Item 3 is the network type and item 1 the station, whose number is padded to two digits in the
  // file name: 7 gives qkfver07.dta.
  v.setText(3, "1");
  v.setText(1, "7");
  console::HarnessResult r = run("{ESC}" + kEnter, v);
  ASSERT_TRUE(r.ended);
  // Opening for reading creates no file, so success shows that the run made the list and left it
  // there although nothing was entered.
  EXPECT_TRUE(std::ifstream(path("qkfver07.dta")).good());
}

}  // namespace
}  // namespace feetest
