/*
 * Runs the key tool's edit mode on the virtual console with a type, a width and an optional start
 * value. Good arguments give status 0 and one line with the edited text and the name of the
 * ending; bad ones give 64 and no output.
 */
#include "tools/qxkeys/edit_mode.h"

#include <sstream>

#include "tests/editor/editor_fixture.h"

namespace console {
namespace {

class EditModeTest : public EditorFixture {
 protected:
  std::string run(const std::vector<std::string>& args, const std::string& keys) {
    std::ostringstream out;
    int status = withKeys(keys, [&] { return qxkeys::runEditMode(frame_, args, out); });
    EXPECT_EQ(status, 0);
    return out.str();
  }
};

// The text keeps its padding, so "A" in width 8 is followed by seven blanks and the separating
// one. RD is the report date: Enter on year 91 turns 29 into 28, and the second Enter accepts it.
TEST_F(EditModeTest, PrintsTheTextAndTheEnding) {
  struct Case {
    std::vector<std::string> args;
    const char* keys;
    const char* line;
  } cases[] = {
      {{"N", "4", "7"}, "12{ENTER}", "0012 EndEnter\n"},
      {{"D", "10.2", "12345"}, "5{ENTER}", "      5.00 EndEnter\n"},
      {{"A", "5", "ABC"}, "{ESC}", "ABC   EndEscape\n"},
      {{"A", "5"}, "{F5}", "      EndF5\n"},
      {{"N", "2", "5"}, "{F4}", "05 EndAdvance\n"},
      {{"SA", "8", "AB"}, "{RIGHT}{F2}", "A        EndEmbed\n"},
      {{"M", "6", "022988"}, "{ENTER}", "022988 EndEnter\n"},
      {{"M", "6", "010190"}, "{F3}", "010190 EndBackUp\n"},
      {{"RD", "6", "022991"}, "0229{ENTER}{ENTER}", "02/28/91 EndEnter\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(run(c.args, c.keys), c.line);
  }
  // The last case's date is still on the screen at row 10, column 10.
  EXPECT_EQ(at(1010, 2), "02");
}

// No keys are fed, so the refusal must come before an edit starts. "nan" and "1e300" do parse as
// numbers, and nan compares false with any limit.
TEST_F(EditModeTest, BadArgumentsExit64) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"N"},
                                             {"X", "4"},
                                             {"N", "0"},
                                             {"N", "abc"},
                                             {"N", "4", "7", "8"},
                                             {"A", "80"},
                                             {"A", "nan"},
                                             {"A", "1e300"}}) {
    std::ostringstream out;
    EXPECT_EQ(qxkeys::runEditMode(frame_, args, out), 64);
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace console
