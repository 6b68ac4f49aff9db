// F1 wherever a program waits for a key: the box of the keys at hand over the screen, closed by
// the next key (which does nothing else), and the screen as it was.
#include "core/console/key_help.h"

#include <gtest/gtest.h>

#include "core/console/field_editor.h"
#include "core/console/program_harness.h"

namespace console {
namespace {

// Edits a navigable "A" field of width 10 at row 5 with the keys, keeping every screen shown
// while a key was waited for.
struct EditWithHelp {
  std::vector<std::vector<std::string>> screens;
  EditResult result;

  HarnessResult run(const std::string& keys) {
    VirtualConsole console;
    console.feedKeys(keys);
    console.setKeyWaitObserver([&](const VirtualConsole& screen) {
      std::vector<std::string> rows;
      for (int row = 1; row <= kRows; ++row) rows.push_back(screen.rowText(row));
      screens.push_back(rows);
    });
    return runInHarness(
        [&](Frame& frame) {
          const KeyHelpScope screen({"TEST SCREEN", {"Q: QUIT"}});
          frame.positionCursor(300);
          frame.write("LABEL:");
          EditRequest request;
          request.position = 510;
          request.type = "A";
          request.width = 10;
          request.value = "ABC";
          request.allowNavigation = true;
          result = editField(frame, request);
          frame.returnToMenu();
        },
        HandoverValues::standaloneDefaults("/nonexistent/"), console);
  }
};

TEST(KeyHelp, F1ShowsTheKeysAtHandAndTheNextKeyClosesIt) {
  EditWithHelp edit;
  edit.run("{F1}x{ENTER}");
  ASSERT_EQ(edit.screens.size(), 3u);  // before F1, with the box, after the box
  const std::vector<std::string>& box = edit.screens[1];
  EXPECT_EQ(box[1].substr(1, 78).find(" KEYS (F1) "), 33u) << box[1];
  auto rowOf = [&](const std::string& text) {
    for (size_t row = 0; row < box.size(); ++row) {
      if (box[row].find(text) != std::string::npos) return static_cast<int>(row) + 1;
    }
    return 0;
  };
  // The field's section first, then the screen's, then the keys of every program.
  EXPECT_GT(rowOf("THIS FIELD:"), 2);
  EXPECT_GT(rowOf("F3 / F4 AT THE FIRST PLACE: BACK UP / ADVANCE"), rowOf("THIS FIELD:"));
  EXPECT_GT(rowOf("TEST SCREEN:"), rowOf("INS: INSERT MODE ON / OFF"));
  EXPECT_GT(rowOf("EVERYWHERE:"), rowOf("Q: QUIT"));
  EXPECT_EQ(rowOf("ESC OR END AT THE FIRST PLACE"), 0) << "escape is not allowed here";
  EXPECT_GT(rowOf("ANY KEY CLOSES THIS BOX"), rowOf("EVERYWHERE:"));
  EXPECT_EQ(edit.screens[2], edit.screens[0]);
  // The closing key was not typed into the field.
  EXPECT_EQ(edit.result.text, "ABC       ");
  EXPECT_EQ(edit.result.ending, EditEnding::EndEnter);
}

TEST(KeyHelp, SectionsEndWithTheirScopes) {
  const size_t outside = keyHelpSections().size();
  {
    const KeyHelpScope a({"A", {}});
    const KeyHelpScope b({"B", {}});
    ASSERT_EQ(keyHelpSections().size(), outside + 2);
    EXPECT_EQ(keyHelpSections()[0].title, "B");
    EXPECT_EQ(keyHelpSections()[1].title, "A");
  }
  EXPECT_EQ(keyHelpSections().size(), outside);
  for (const std::string& row : keyHelpRows()) EXPECT_EQ(row.size(), 78u) << row;
}

}  // namespace
}  // namespace console
