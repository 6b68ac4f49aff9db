/*
 * Runs editField against a virtual console with scripted keys and checks the returned text, the
 * ending, the screen, the beeps and the cursor. A table holds the cases that one request and one
 * key script can describe. The separate tests after it cover what shows only in mid-edit, over
 * several edits or in parts of the result the table leaves out. They look at an unfinished edit by
 * letting the keys run out, which throws out of editField and leaves the screen as it stood.
 * editField also writes to its request and to the frame, so a request used twice carries changes
 * from its first edit.
 */
#include "core/console/field_editor.h"

#include "tests/editor/editor_fixture.h"

namespace console {
namespace {

// Row 10, offset 10 counted from zero: ScreenPos is row * 100 + offset, so adding 2 moves two
// characters right on the same row.
constexpr int kPos = 1010;

// Options of a case.
enum Allow { kNone = 0, kEscape = 1, kNavigation = 2, kEmbed = 4, kF5 = 8 };

// One edit from start to end. text and shown are separate because they can differ: a blank "SA"
// field returns blanks but shows dots.
struct EditCase {
  const char* name;
  const char* type;
  // The whole part is the total width with sign and point, the first decimal the number of places:
  // 10.2 is ten characters, two of them after the point.
  double width;
  // For a "D" type this counts units of the last decimal place, so "12345" in a 10.2 field starts
  // as 123.45.
  const char* value;
  // Allow bits added together; an ending key whose bit is missing only beeps and the edit goes on.
  int allow;
  const char* keys;
  const char* text;  // the returned display form
  EditEnding ending;
  const char* shown;  // the field on the screen afterwards
  int beeps;
  // Cursor offset in the field when the edit ended, counted from 0; -1 means the cursor left to
  // the left of the first position.
  int offset;
};

// Limits follow from the width. A 7.2 field has 7 - 2 - 1 = 4 places before the point, so the last
// 0 of 10000 beeps; a minus sign takes one of the four, so the last 0 of -1000 beeps as well. A
// refused key leaves text and cursor alone, which is why both cases end at offset 4. Enter cuts
// the text at the cursor except at offset 0, while Down takes all of it wherever the cursor
// stands.
const EditCase kEditCases[] = {
    {"digits padded, typed over", "N", 4, "7", kNone, "12{ENTER}", "0012", EditEnding::EndEnter,
     "0012", 0, 2},
    {"amount typed at the start", "D", 10.2, "12345", kNone, "5{ENTER}", "      5.00",
     EditEnding::EndEnter, "      5.00", 0, 1},
    {"amount taken whole at offset 0", "D", 10.2, "12345", kNone, "{ENTER}", "    123.45",
     EditEnding::EndEnter, "    123.45", 0, 0},
    {"amount shortened by Del reads as typed", "D", 10.2, "12345", kNone,
     "{CRIGHT}{DEL}{CLEFT}{ENTER}", "    123.40", EditEnding::EndEnter, "    123.40", 1, 0},
    {"zero amount", "D", 10.2, "0", kNone, "{ENTER}", "      0.00", EditEnding::EndEnter,
     "      0.00", 0, 0},
    {"zero amount wider than its field keeps W characters", "D", 3.2, "0", kNone, "{ENTER}", ".00",
     EditEnding::EndEnter, ".00 ", 0, 0},
    {"five hundredths", "D", 10.2, "5", kNone, "{ENTER}", "       .05", EditEnding::EndEnter,
     "       .05", 0, 0},
    {"negative amount", "D", 10.2, "-1250", kNone, "{ENTER}", "    -12.50", EditEnding::EndEnter,
     "    -12.50", 0, 0},
    {"fifth digit before the point beeps", "D", 7.2, "0", kNone, "10000{ENTER}", "1000.00",
     EditEnding::EndEnter, "1000.00", 1, 4},
    {"after a minus the fourth digit beeps", "D", 7.2, "0", kNone, "-1000{ENTER}", "-100.00",
     EditEnding::EndEnter, "-100.00", 1, 4},
    {"a shown minus sign lowers the limit", "D", 7.2, "-1250", kNone, "{RIGHT}{RIGHT}1234{ENTER}",
     "-123.00", EditEnding::EndEnter, "-123.00", 1, 5},
    {"third decimal beeps", "D", 7.2, "0", kNone, "1.234{ENTER}", "   1.23", EditEnding::EndEnter,
     "   1.23", 1, 4},
    {"a point alone keeps the decimals", "D", 7.1, "0", kNone, "2.{ENTER}", "    2.0",
     EditEnding::EndEnter, "    2.0", 0, 2},
    {"minus refused in an unsigned amount", "AD", 7.2, "0", kNone, "-5{ENTER}", "   5.00",
     EditEnding::EndEnter, "   5.00", 1, 1},
    {"minus refused after the first position", "D", 7.2, "0", kNone, "5-{ENTER}", "   5.00",
     EditEnding::EndEnter, "   5.00", 1, 1},
    {"letters, slash and point refused in digits", "N", 3, "", kNone, "1a/.2{ENTER}", "012",
     EditEnding::EndEnter, "012", 3, 2},
    {"Enter mid-text ends the field there", "A", 20, "HELLO WORLD", kNone,
     "{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{ENTER}", "HELLO               ", EditEnding::EndEnter,
     "HELLO               ", 0, 5},
    {"Down arrow takes the whole text", "A", 20, "HELLO WORLD", kNone,
     "{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{DOWN}", "HELLO WORLD         ", EditEnding::EndEnter,
     "HELLO WORLD         ", 0, 5},
    {"erase-left in overwrite mode only moves", "A", 5, "ABCDE", kNone, "{RIGHT}{RIGHT}{BS}X{DOWN}",
     "AXCDE", EditEnding::EndEnter, "AXCDE", 0, 2},
    {"erase-left at the first position leaves", "A", 5, "ABCDE", kNone, "{BS}", "ABCDE",
     EditEnding::EndLeftPastStart, "ABCDE", 0, -1},
    {"Left arrow at the first position leaves", "N", 2, "12", kNone, "{RIGHT}{LEFT}{LEFT}", "12",
     EditEnding::EndLeftPastStart, "12", 0, -1},
    {"insert mode pushes text right", "A", 6, "ABCDE", kNone, "{RIGHT}{INS}XY{DOWN}", "AXYBCD",
     EditEnding::EndEnter, "AXYBCD", 0, 3},
    {"erase-left deletes in insert mode", "A", 5, "ABCDE", kNone, "{CRIGHT}{INS}{BS}{BS}{DOWN}",
     "ABC  ", EditEnding::EndEnter, "ABC  ", 0, 3},
    {"erase-left does nothing at 0 in insert mode", "A", 3, "ABC", kNone, "{INS}{BS}{DOWN}", "ABC",
     EditEnding::EndEnter, "ABC", 0, 0},
    {"Del removes the character under the cursor", "A", 5, "ABCDE", kNone,
     "{RIGHT}{DEL}{DEL}{DOWN}", "ADE  ", EditEnding::EndEnter, "ADE  ", 0, 1},
    {"Del at the end beeps and deletes the last", "A", 3, "ABC", kNone, "{CRIGHT}{DEL}{DOWN}",
     "AB ", EditEnding::EndEnter, "AB ", 1, 2},
    {"cursor right past the end beeps", "A", 2, "AB", kNone, "{RIGHT}{RIGHT}{RIGHT}{ENTER}", "AB",
     EditEnding::EndEnter, "AB", 1, 2},
    {"typing past the end beeps", "A", 2, "", kNone, "XYZ{ENTER}", "XY", EditEnding::EndEnter, "XY",
     1, 2},
    {"Ctrl+Right to the text end, Ctrl+Left to 0", "A", 8, "ABC", kNone, "{CRIGHT}D{CLEFT}X{DOWN}",
     "XBCD    ", EditEnding::EndEnter, "XBCD    ", 0, 1},
    {"code 31 is ignored", "A", 3, "", kNone, "{KEY 31}A{ENTER}", "A  ", EditEnding::EndEnter,
     "A  ", 0, 1},
    {"unknown extended key beeps", "A", 3, "", kNone, "{EXT 68}A{ENTER}", "A  ",
     EditEnding::EndEnter, "A  ", 1, 1},
    {"codes above 122 refused in text", "A", 3, "", kNone, "{{A{ENTER}", "A  ",
     EditEnding::EndEnter, "A  ", 1, 1},
    {"insert key refused in a one-character text", "A", 1, "B", kNone, "{INS}X{ENTER}", "X",
     EditEnding::EndEnter, "X", 1, 1},
    {"escape beeps away from the first position", "A", 5, "ABCDE", kEscape,
     "{RIGHT}{RIGHT}{RIGHT}{ESC}{CLEFT}{ESC}", "ABCDE", EditEnding::EndEscape, "ABCDE", 1, 0},
    {"End is the escape key", "A", 5, "ABC", kEscape, "XY{CLEFT}{END}", "ABC  ",
     EditEnding::EndEscape, "ABC  ", 0, 0},
    {"escape not allowed beeps", "A", 3, "ABC", kNone, "{ESC}{ENTER}", "ABC", EditEnding::EndEnter,
     "ABC", 1, 0},
    {"F4 advances and writes the start value back", "A", 5, "ABC", kNavigation, "XY{CLEFT}{F4}",
     "ABC  ", EditEnding::EndAdvance, "ABC  ", 0, 0},
    {"F3 backs up", "N", 2, "5", kNavigation, "{F3}", "05", EditEnding::EndBackUp, "05", 0, 0},
    {"F3 away from the first position beeps", "N", 2, "5", kNavigation, "1{F3}{ENTER}", "01",
     EditEnding::EndEnter, "01", 1, 1},
    {"F4 without navigation beeps", "A", 2, "", kNone, "{F4}{ENTER}", "  ", EditEnding::EndEnter,
     "  ", 1, 0},
    {"F5 at the first position", "D", 5.2, "100", kF5, "{F5}", " 1.00", EditEnding::EndF5, " 1.00",
     0, 0},
    {"F2 embeds at the cursor, cutting the rest", "A", 10, "HELLO", kEmbed, "{RIGHT}{RIGHT}{F2}",
     "HE        ", EditEnding::EndEmbed, "HE        ", 0, 2},
    {"full self-ending digits end by themselves", "SN", 2, "", kNone, "12", "12",
     EditEnding::EndEnter, "12", 0, 2},
    {"self-ending digits padded", "SN", 2, "", kNone, "7{ENTER}", "07", EditEnding::EndEnter, "07",
     0, 1},
    {"blank self-ending text shown as dots", "SA", 4, "", kEscape, "{ESC}", "    ",
     EditEnding::EndEscape, "....", 0, 0},
    {"padded text leaves dots where deleted", "PA", 5, "", kNone, "AB{INS}{BS}{DOWN}", "A    ",
     EditEnding::EndEnter, "A    ", 0, 1},
};

class EditTable : public EditorFixture {};

// Every case runs in the one test body, so console and frame have to be put back to their starting
// state by hand at the top of the loop.
TEST_F(EditTable, Cases) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.name);
    VirtualConsole fresh;
    // Assigned into the existing object because frame_ was built on screen_; this clears the beeps
    // and text of the case before, and the expected beeps are counted per case.
    screen_ = fresh;
    // frame_ outlives the case, so a 1 left by an escape must not reach the check at the end of
    // the next one.
    frame_.escapeRequested = 0;
    EditRequest request{.position = kPos, .type = c.type, .width = c.width, .value = c.value};
    request.allowEscape = c.allow & kEscape;
    request.allowNavigation = c.allow & kNavigation;
    request.allowEmbed = c.allow & kEmbed;
    request.allowF5 = c.allow & kF5;
    // A case must use its keys exactly: one left over fails in withKeys, and one too few throws
    // out of editField. That is how "12" without Enter proves that a full "SN" field of width 2
    // ends by itself.
    EditResult result = withKeys(c.keys, [&] { return editField(frame_, request); });
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(endingName(result.ending), endingName(c.ending));
    // The length of shown decides how much is read. The 3.2 case gives four characters, ".00 ",
    // and so also checks that nothing was drawn past the field's third position.
    EXPECT_EQ(at(kPos, static_cast<int>(std::string(c.shown).size())), c.shown);
    EXPECT_EQ(screen_.beeps(), c.beeps);
    EXPECT_EQ(result.offset, c.offset);
    EXPECT_EQ(frame_.escapeRequested, c.ending == EditEnding::EndEscape ? 1 : 0);
  }
}

// Builds requests at kPos with all options at their defaults; a test switches on only what it
// needs.
class FieldEditorTest : public EditorFixture {
 protected:
  EditRequest request(const char* type, double width, const char* value) {
    return EditRequest{.position = kPos, .type = type, .width = width, .value = value};
  }
};

// The edits share one screen and one position, so each display has to cover what the one before it
// left there.
TEST_F(FieldEditorTest, InitialDisplayInHighlightThenNormal) {
  EditRequest digits = request("N", 4, "7");
  // With no keys the first read throws, so the screen holds just what was drawn before any input.
  untilKeysRunOut("", [&] { editField(frame_, digits); });
  EXPECT_EQ(at(kPos, 4), "0007");
  EXPECT_EQ(colourAt(kPos), kHighlight);
  EXPECT_EQ(cursorPos(), kPos);

  EditRequest amount = request("D", 10.2, "12345");
  untilKeysRunOut("", [&] { editField(frame_, amount); });
  EXPECT_EQ(at(kPos, 10), "    123.45");

  // A blank "SA" field is filled with dots, and typing replaces them one at a time: two letters
  // leave 50 - 2 = 48 dots and the cursor at offset 2.
  EditRequest empty = request("SA", 50, "");
  untilKeysRunOut("AB", [&] { editField(frame_, empty); });
  EXPECT_EQ(at(kPos, 50), "AB" + std::string(48, '.'));
  EXPECT_EQ(cursorPos(), kPos + 2);

  // The edits above were cut off by the exception; the return to the normal colour belongs to an
  // edit that ends, so this one gets its Enter.
  EditRequest done = request("A", 3, "X");
  withKeys("{ENTER}", [&] { return editField(frame_, done); });
  EXPECT_EQ(screen_.colour(), kNormal);
}

// The edit still waits for keys, but "0007" is not drawn and the four positions stay blank.
TEST_F(FieldEditorTest, SuppressedDisplayLeavesTheScreen) {
  EditRequest digits = request("N", 4, "7");
  digits.suppressDisplay = true;
  untilKeysRunOut("", [&] { editField(frame_, digits); });
  EXPECT_EQ(at(kPos, 4), "    ");
}

// X goes over the D at offset 3 and Enter at offset 4 cuts off "EF"; a start at offset 0 would
// give "X" alone.
TEST_F(FieldEditorTest, StartOffsetPlacesTheCursor) {
  EditRequest text = request("A", 10, "ABCDEF");
  text.startOffset = 3;
  EditResult result = withKeys("X{ENTER}", [&] { return editField(frame_, text); });
  EXPECT_EQ(result.text, "ABCX      ");
}

// The four result members are one amount in different forms: digits is text without its point, one
// character shorter, and units is number times 100 for two decimals, -12.5 * 100 = -1250.
TEST_F(FieldEditorTest, DecimalResultHasDigitsAndUnits) {
  EditRequest amount = request("D", 10.2, "0");
  EditResult result = withKeys("-12.5{ENTER}", [&] { return editField(frame_, amount); });
  EXPECT_EQ(result.text, "    -12.50");
  EXPECT_EQ(result.digits, "    -1250");
  EXPECT_DOUBLE_EQ(result.number, -12.5);
  EXPECT_DOUBLE_EQ(result.units, -1250);

  // A field narrower than its decimals: the display form still has W characters.
  EditRequest narrow = request("D", 1.2, "5");
  // F5 ends the edit at the first position with nothing typed. The form ".05" is cut from the left
  // to one character, which leaves "5".
  narrow.allowF5 = true;
  result = withKeys("{F5}", [&] { return editField(frame_, narrow); });
  EXPECT_EQ(result.text, "5");
  EXPECT_EQ(result.digits, "5");

  // Without decimals in the width there is no point to take out: digits stays empty and units
  // equals the number itself.
  EditRequest whole = request("D", 3, "7");
  result = withKeys("{ENTER}", [&] { return editField(frame_, whole); });
  EXPECT_EQ(result.text, "  7");
  EXPECT_EQ(result.digits, "");
  EXPECT_DOUBLE_EQ(result.units, 7);
}

// A refusal is not an ending: editField beeps, keeps the typed text, puts the cursor back at
// offset 0 and reads on.
TEST_F(FieldEditorTest, RangeRefusalStartsAgainWithTheText) {
  EditRequest month = request("N", 2, "1");
  month.lowest = 1;
  month.highest = 12;
  // The exception is the proof that Enter did not end the edit: 13 is above 12, so another key is
  // asked for.
  untilKeysRunOut("13{ENTER}", [&] { editField(frame_, month); });
  EXPECT_EQ(screen_.beeps(), 1);
  EXPECT_EQ(at(kPos, 2), "13");
  EXPECT_EQ(cursorPos(), kPos);

  EditRequest again = request("N", 2, "1");
  again.lowest = 1;
  again.highest = 12;
  // After the refusal the cursor stands on the 1 of "13". One step right and Enter cut the text to
  // "1", which is in range and is padded to "01".
  EditResult result = withKeys("13{ENTER}{RIGHT}{ENTER}", [&] { return editField(frame_, again); });
  EXPECT_EQ(result.text, "01");

  // Down arrow switches insert mode on only to take the whole text: after the refusal the digit
  // typed goes over the text again.
  EditRequest down = request("N", 2, "1");
  down.lowest = 1;
  down.highest = 12;
  // The 5 replaces the 1 of "13", and Enter at offset 1 cuts off the 3, leaving "5", padded to
  // "05".
  result = withKeys("13{DOWN}5{ENTER}", [&] { return editField(frame_, down); });
  EXPECT_EQ(result.text, "05");
  EXPECT_EQ(screen_.cursorShape(), CursorShape::kUnderline);
}

// The bounds are compared with the amount and not with its units: 5.00 passes a highest of 10
// although it is 500 hundredths, while 50.00 is refused.
TEST_F(FieldEditorTest, RefusedAmountComesBackAsTyped) {
  EditRequest amount = request("D", 7.2, "0");
  amount.lowest = 1;
  amount.highest = 10;
  untilKeysRunOut("50{ENTER}", [&] { editField(frame_, amount); });
  EXPECT_EQ(at(kPos, 7), "  50.00");

  EditRequest again = request("D", 7.2, "0");
  again.lowest = 1;
  again.highest = 10;
  // The second 5 is typed at the start of the refused "50.00", and Enter right after it drops the
  // rest, so 5.00 is what gets checked.
  EditResult result = withKeys("50{ENTER}5{ENTER}", [&] { return editField(frame_, again); });
  EXPECT_EQ(result.text, "   5.00");
}

// The three fields lose their last character in the same way but fill the gap differently. A "PA"
// field that began blank shows a dot there, an "SA" field a blank in front of its remaining dots,
// and a "PA" field that began with text a blank.
TEST_F(FieldEditorTest, DeletingShowsDotsOnlyInPaddedKinds) {
  EditRequest padded = request("PA", 5, "");
  untilKeysRunOut("AB{INS}{BS}", [&] { editField(frame_, padded); });
  EXPECT_EQ(at(kPos, 5), "A....");
  // In "A ..." the blank is the place of the deleted B; the three dots after it were never typed
  // over.
  EditRequest selfEnding = request("SA", 5, "");
  untilKeysRunOut("AB{INS}{BS}", [&] { editField(frame_, selfEnding); });
  EXPECT_EQ(at(kPos, 5), "A ...");
  EditRequest filled = request("PA", 5, "XYZ");
  untilKeysRunOut("{CRIGHT}{INS}{BS}", [&] { editField(frame_, filled); });
  EXPECT_EQ(at(kPos, 5), "XY   ");
}

// A highest of 0 switches off the whole range check, the lower bound included.
TEST_F(FieldEditorTest, HighestZeroNeverRefuses) {
  EditRequest digits = request("N", 3, "5");
  digits.lowest = 10;
  digits.highest = 0;
  EditResult result = withKeys("999{ENTER}", [&] { return editField(frame_, digits); });
  EXPECT_EQ(result.text, "999");
  EXPECT_EQ(screen_.beeps(), 0);
  // 999 is above the lowest of 10 and would pass that bound anyway; 1 is below it, so this edit is
  // the one that shows the lower bound is ignored.
  digits.value = "1";
  digits.lowest = 10;
  result = withKeys("{ENTER}", [&] { return editField(frame_, digits); });
  EXPECT_EQ(result.text, "001");
}

// editField clears the options in the caller's own request, so whoever reuses a request must set
// them again before each edit.
TEST_F(FieldEditorTest, OptionsAreResetAfterEveryEdit) {
  EditRequest text = request("A", 3, "ABC");
  text.allowEscape = text.allowNavigation = text.allowEmbed = text.allowF5 = true;
  text.lowest = 1;
  text.highest = 5;
  text.startOffset = 2;
  text.suppressDisplay = true;
  // The edit starts at offset 2, where escape would beep; Ctrl+Left first brings the cursor to 0,
  // where it is accepted.
  withKeys("{CLEFT}{ESC}", [&] { return editField(frame_, text); });
  EXPECT_FALSE(text.allowEscape || text.allowNavigation || text.allowEmbed || text.allowF5);
  EXPECT_FALSE(text.suppressDisplay);
  EXPECT_EQ(text.highest, 0);
  EXPECT_EQ(text.startOffset, 0);
  // The same request again: escape is refused now.
  EditResult result = withKeys("{ESC}{ENTER}", [&] { return editField(frame_, text); });
  EXPECT_EQ(result.ending, EditEnding::EndEnter);
  // The count runs over both edits, so it also shows that the first one ended without a beep.
  EXPECT_EQ(screen_.beeps(), 1);
}

// The shape is the visible sign of insert mode: block while it is on, underline after a second
// toggle and also after an edit that ends with it still on.
TEST_F(FieldEditorTest, CursorShapeFollowsInsertMode) {
  EditRequest text = request("A", 5, "");
  untilKeysRunOut("{INS}", [&] { editField(frame_, text); });
  EXPECT_EQ(screen_.cursorShape(), CursorShape::kBlock);
  EditRequest again = request("A", 5, "");
  untilKeysRunOut("{INS}{INS}", [&] { editField(frame_, again); });
  EXPECT_EQ(screen_.cursorShape(), CursorShape::kUnderline);
  EditRequest ended = request("A", 5, "");
  withKeys("{INS}{ENTER}", [&] { return editField(frame_, ended); });
  EXPECT_EQ(screen_.cursorShape(), CursorShape::kUnderline);
}

// Values 13 to 16 hold key codes as decimal text and have to be set before the Frame is built from
// them. The frame here is a local one on the shared screen_.
TEST_F(FieldEditorTest, HandedOverKeyCodesDriveTheEditor) {
  HandoverValues values = HandoverValues::standaloneDefaults("/nonexistent/");
  values.setText(13, "21");  // erase left
  values.setText(14, "4");   // cursor right
  values.setText(15, "9");   // insert toggle
  values.setText(16, "3");   // escape
  Frame frame(screen_, values);
  EditRequest text = request("A", 5, "ABC");
  // Code 4 moves to offset 1, code 9 turns insert on and X makes "AXBC". Left steps back to offset
  // 1, code 21 erases the A, and Down takes the whole "XBC". The usual {LEFT} and {DOWN} keys
  // still work beside the codes.
  screen_.feedKeys("{KEY 4}{KEY 9}X{LEFT}{KEY 21}{DOWN}");
  EditResult result = editField(frame, text);
  EXPECT_EQ(result.text, "XBC  ");
  text.allowEscape = true;
  screen_.feedKeys("{KEY 3}");
  EXPECT_EQ(editField(frame, text).ending, EditEnding::EndEscape);
  // The flag is set on the frame given to editField, so it is read from the local frame and not
  // from frame_.
  EXPECT_EQ(frame.escapeRequested, 1);
}

TEST_F(FieldEditorTest, DisplayForms) {
  // Amounts too long for the field lose their left end: 1234567 is 12345.67 and a width of 5 keeps
  // "45.67". Fractions of a unit are rounded, so 123.7 becomes 124 and shows as 1.24. The "M" form
  // is longer than its width, as six digits gain two slashes.
  struct Case {
    const char* type;
    double width;
    const char* value;
    const char* form;
  } cases[] = {
      {"A", 5, "AB", "AB   "},        {"N", 4, "7", "0007"},
      {"SA", 3, "", "..."},           {"PN", 2, "  ", ".."},
      {"SN", 2, "3", "03"},           {"D", 10.2, "12345", "    123.45"},
      {"AD", 7.2, "5", "    .05"},    {"D", 6.2, "-5", "  -.05"},
      {"D", 4, "0", "   0"},          {"D", 5.2, "1234567", "45.67"},
      {"D", 7.2, "123.7", "   1.24"}, {"M", 6, "022988", "02/29/88"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    EXPECT_EQ(displayForm(c.type, c.width, c.value), c.form);
  }
  EditRequest shown = request("D", 10.2, "5");
  // Draws the field without reading keys. The cells keep the highlight up to the last one, at
  // offset 9, while the colour for later output is normal again.
  showField(frame_, shown);
  EXPECT_EQ(at(kPos, 10), "       .05");
  EXPECT_EQ(colourAt(kPos + 9), kHighlight);
  EXPECT_EQ(screen_.colour(), kNormal);
}

}  // namespace
}  // namespace console
