// qxkeys: shows the PC key code of every key pressed, to check a terminal's setup, until two
// escape keys in a row (or the end of a key script), then prints every key received on standard
// output, one a line ("27", "0 60"). With --edit TYPE WIDTH [VALUE] it runs one field of the
// field editor instead.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/console/program_main.h"
#include "core/console/termination.h"
#include "core/console/title_box.h"
#include "tools/qxkeys/edit_mode.h"
#include "tools/qxkeys/key_log.h"

namespace {

constexpr int kHistoryRows = 12;
constexpr int kFirstHistoryRow = 9;

void showKeys(console::Frame& frame, qxkeys::KeyLog& log) {
  frame.clearScreen();
  console::drawTitleBox(frame, 100, 3, "QXKEYS - PC KEY CODES");
  frame.positionCursor(500);
  frame.selectNormal();
  frame.write("PRESS ANY KEY TO SEE ITS CODE.  ESC TWICE IN A ROW ENDS.");
  for (;;) {
    console::Key key = frame.console().readKeyWithoutHelp();  // F1 shows its code here
    bool end = log.add(key);
    frame.positionCursor(700);
    frame.selectNormal();
    frame.write("LAST KEY: ");
    frame.selectHighlight();
    frame.write(qxkeys::keyCodeText(key) + std::string(10, ' '));
    const std::vector<console::Key>& keys = log.keys();
    size_t first = keys.size() > kHistoryRows ? keys.size() - kHistoryRows : 0;
    frame.selectNormal();
    for (size_t i = first; i < keys.size(); ++i) {
      frame.positionCursor((kFirstHistoryRow + static_cast<int>(i - first)) * 100 + 2);
      frame.write(std::to_string(i + 1) + ": " + qxkeys::keyCodeText(keys[i]) + "      ");
    }
    if (end) return;
  }
}

// Takes --edit TYPE WIDTH [VALUE] out of args, wherever it stands, into editArgs: TYPE and
// WIDTH follow it, and VALUE when the next argument is not one of the other options.
bool takeEditArguments(std::vector<std::string>& args, std::vector<std::string>& editArgs) {
  auto edit = std::find(args.begin(), args.end(), "--edit");
  if (edit == args.end()) return false;
  auto last = edit + 1;
  for (int taken = 0; taken < 3 && last != args.end(); ++taken, ++last) {
    if (taken == 2 && last->starts_with("--")) break;
  }
  editArgs.assign(edit + 1, last);
  args.erase(edit, last);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string usage = console::usageText("qxkeys") +
                            "  --edit TYPE WIDTH [VALUE]  try one field of the field editor\n";
  if (console::answerHelpOrVersion(args, "qxkeys", usage, std::cout)) return 0;
  std::vector<std::string> editArgs;
  const bool editMode = takeEditArguments(args, editArgs);
  console::CommandLine line;
  console::StartValues start;
  try {
    line = console::parseCommandLine(args);
    if (line.handoverFile.empty() && line.dataDir.empty()) line.dataDir = ".";
    start = console::startValues(line);
  } catch (const std::exception& error) {
    return console::refuseCommandLine("qxkeys", error.what(), std::cerr);
  }
  console::installTerminationHandlers();
  std::string why;
  std::unique_ptr<console::Console> screen = console::openConsole(line, start.values, why);
  if (!screen) {
    std::cerr << "qxkeys: " << why << "\n";
    return console::kExitUsage;
  }
  console::Frame frame(*screen, start.values);
  qxkeys::KeyLog log;
  int status = 0;
  console::RunOutcome outcome = console::runProgramBody(frame, [&](console::Frame& f) {
    if (editMode) {
      status = qxkeys::runEditMode(f, editArgs, std::cout);
    } else {
      showKeys(f, log);
    }
  });
  if (!line.screenDump.empty()) {
    std::ofstream(line.screenDump, std::ios::binary) << console::screenDump(*screen);
  }
  screen.reset();
  if (!outcome.terminated.empty()) {
    std::cerr << "qxkeys: " << outcome.terminated << "\n";
    return console::kExitError;
  }
  if (editMode) return outcome.keysRanOut ? console::kExitKeysRanOut : status;
  std::cout << log.text();
  return 0;
}
