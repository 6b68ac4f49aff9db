#include "core/console/key_help.h"

#include "core/console/screen_grid.h"
#include "core/console/title_box.h"

namespace console {
namespace {

constexpr size_t kBoxWidth = 78;
constexpr size_t kMostRows = 23;
constexpr int kTopRow = 2;
constexpr int kLeftColumn = 2;
constexpr int kBoxColour = 15;
constexpr std::string_view kTitle = " KEYS (F1) ";
constexpr std::string_view kClosing = "ANY KEY CLOSES THIS BOX";

// The keys that work the same in every program, after the sections of the place at hand.
const KeyHelpSection kEverywhere{
    "EVERYWHERE", {"F1: THIS HELP   END IN A FIELD: AS ESC   CTRL+C: NOTHING, LEAVE BY ESC"}};

std::vector<KeyHelpSection>& sections() {
  static std::vector<KeyHelpSection> stack;
  return stack;
}

// A row of the box: its frame around text padded to the inner width.
std::string framed(std::string_view text) {
  std::string row(1, kBoxVertical);
  row += ' ';
  row += text.substr(0, kBoxWidth - 4);
  row.resize(kBoxWidth - 1, ' ');
  row += kBoxVertical;
  return row;
}

// The titles and keys of the sections in force, with a blank row between two sections or not.
std::vector<std::string> sectionRows(bool spaced) {
  std::vector<std::string> rows;
  for (const KeyHelpSection& section : keyHelpSections()) {
    if (spaced && !rows.empty()) rows.emplace_back();
    rows.push_back(section.title + ":");
    for (const std::string& line : section.lines) rows.push_back("  " + line);
  }
  return rows;
}

}  // namespace

KeyHelpScope::KeyHelpScope(KeyHelpSection section) {
  sections().push_back(std::move(section));
}

KeyHelpScope::~KeyHelpScope() {
  sections().pop_back();
}

std::vector<KeyHelpSection> keyHelpSections() {
  std::vector<KeyHelpSection> innermostFirst(sections().rbegin(), sections().rend());
  innermostFirst.push_back(kEverywhere);
  return innermostFirst;
}

std::vector<std::string> keyHelpRows() {
  // The frame's two rows, a blank row and the closing line take 4 of the box's rows; blank rows
  // part the sections when they fit.
  const size_t room = kMostRows - 4;
  std::vector<std::string> inner = sectionRows(true);
  if (inner.size() > room) inner = sectionRows(false);
  if (inner.size() > room) inner.resize(room);
  inner.emplace_back();
  inner.emplace_back(kClosing);

  const size_t side = (kBoxWidth - 2 - kTitle.size()) / 2;
  std::string top(1, kBoxTopLeft);
  top.append(side, kBoxHorizontal);
  top += kTitle;
  top.append(kBoxWidth - 2 - side - kTitle.size(), kBoxHorizontal);
  top += kBoxTopRight;
  std::vector<std::string> rows = {top};
  for (const std::string& text : inner) rows.push_back(framed(text));
  std::string bottom(1, kBoxBottomLeft);
  bottom.append(kBoxWidth - 2, kBoxHorizontal);
  bottom += kBoxBottomRight;
  rows.push_back(bottom);
  return rows;
}

void drawKeyHelp(Console& console) {
  console.setColour(kBoxColour);
  int row = kTopRow;
  for (const std::string& text : keyHelpRows()) {
    console.moveTo(row++, kLeftColumn);
    console.writeGlyphs(text);
  }
}

}  // namespace console
