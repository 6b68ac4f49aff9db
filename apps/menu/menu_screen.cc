/*
 * Draws the menu once and then asks for a digit until a choice leads out of it. The exit goes back
 * to the system, and an installed program is started with its option. A program that is not
 * installed gets a message and the question is asked again. Drawing and choice read the same
 * function table, and the installed check is made again at the choice.
 */
#include "apps/menu/menu_screen.h"

#include <string>

#include "apps/menu/menu_functions.h"
#include "core/console/prompt_line.h"
#include "core/console/title_box.h"

namespace menu {
namespace {

constexpr int kStationLine = 400;
constexpr int kFirstFunctionLine = 600;
constexpr int kFunctionColumn = 20;
constexpr int kSelectionLine = 2000;
constexpr int kLoadingPosition = 1529;

std::string shownDate(const std::string& mmddyy) {
  // Text of fewer than six characters is shown as it stands; 123456 becomes 12/34/56.
  if (mmddyy.size() < 6) return mmddyy;
  return mmddyy.substr(0, 2) + "/" + mmddyy.substr(2, 2) + "/" + mmddyy.substr(4, 2);
}

void drawMenu(console::Frame& frame, const InstalledCheck& installed) {
  frame.clearScreen();
  console::drawTitleBox(frame, 100, 2, kMenuTitle);
  frame.positionCursor(kStationLine + kFunctionColumn);
  frame.selectNormal();
  frame.write("STATION " + frame.stationSuffix() + "   " + shownDate(frame.handover().todayDate()));
  int line = kFirstFunctionLine;
  for (const MenuFunction& function : kMenuFunctions) {
    frame.positionCursor(line + kFunctionColumn);
    frame.selectHighlight();
    frame.write(std::string(1, function.key));
    frame.selectNormal();
    frame.write("  " + std::string(function.label));
    if (!function.program.empty() && !installed(function.program)) {
      frame.write("  " + std::string(kNotInstalled));
    }
    // A step of 100 is one row, so the eight functions stand on rows 6 to 13, clear of the
    // question on row 20.
    line += 100;
  }
}

// A key that is not in the table falls to the last entry, so the exit must stay last there.
const MenuFunction& functionOf(char key) {
  for (const MenuFunction& function : kMenuFunctions) {
    if (function.key == key) return function;
  }
  return kMenuFunctions.back();
}

[[noreturn]] void start(console::Frame& frame, const MenuFunction& function) {
  // The option must be in the hand-over values before the program starts, because control does not
  // come back here.
  frame.handover().setProgramOption(function.option);
  frame.clearScreen();
  frame.positionCursor(kLoadingPosition);
  frame.selectHighlight();
  frame.write(kLoadingProgram);
  frame.selectNormal();
  frame.startSiblingProgram(function.program);
}

}  // namespace

void runMenu(console::Frame& frame, const InstalledCheck& installed) {
  drawMenu(frame, installed);
  for (;;) {
    const char key =
        console::askLetter(frame, kSelectionLine, kSelectionQuestion, "12345678", ' ', false);
    const MenuFunction& function = functionOf(key);
    if (function.program.empty()) {
      frame.clearScreen();
      frame.leaveToSystem();
    }
    if (!installed(function.program)) {
      console::showMessage(frame, std::string(function.label) + " IS NOT INSTALLED");
      continue;
    }
    start(frame, function);
  }
}

}  // namespace menu
