// The frame every program runs inside: the hand-over values and the frame values derived from
// them, the screen operations all programs share, and the ways a run ends (the menu, a sibling
// program, or the error trap). A run ends by throwing ProgramEnd, which unwinds to main; main
// closes every file, releases any lock and starts the next program.
#pragma once

#include <string>
#include <string_view>

#include "core/console/console.h"
#include "core/console/handover_values.h"

namespace console {

inline constexpr std::string_view kMenuProgram = "QXSUB";
inline constexpr char kFormFeed = 12;
inline constexpr char kBell = 7;
inline constexpr std::string_view kSearchingText = "...SEARCHING FILE...";
inline constexpr std::string_view kReadyToPrintText = "...READY TO PRINT...";

// Field-type codes of the field tables.
inline constexpr std::string_view kTypeDate = "M";
inline constexpr std::string_view kTypeSelfEndAlpha = "SA";
inline constexpr std::string_view kTypeSelfEndDigits = "SN";
inline constexpr std::string_view kTypePaddedAlpha = "PA";
inline constexpr std::string_view kTypePaddedDigits = "PN";
inline constexpr std::string_view kTypeAlpha = "A";
inline constexpr std::string_view kTypeDigits = "N";
inline constexpr std::string_view kTypeDecimal = "D";
inline constexpr std::string_view kTypeUnsignedDecimal = "AD";

// Width W (the point counted), decimals D, and the digits before the point.
struct ClientNumberLayout {
  int width = 8;
  int decimals = 0;
  int digitsBeforePoint = 8;
};
ClientNumberLayout layoutFromFormat(double format);
// A client (or account) number written in the layout: right-aligned in the width, with its
// decimals.
std::string formatClientNumber(double number, const ClientNumberLayout& layout);

// Last two characters of "0" + the station number's digits.
std::string stationSuffixFor(int stationNumber);

// How a run ended. kind Menu: start QXSUB; Sibling: start program; Exit: start nothing (the
// menu's own way out to the operating system); exitStatus 1 after the trap's general error
// (errorNumber set), 0 otherwise.
struct ProgramEnd {
  enum class Kind { kMenu, kSibling, kExit };
  Kind kind = Kind::kMenu;
  std::string program = std::string(kMenuProgram);
  int exitStatus = 0;
  int errorNumber = 0;
};

class Frame {
 public:
  Frame(Console& console, HandoverValues values);

  Console& console() { return console_; }
  HandoverValues& handover() { return values_; }
  const HandoverValues& handover() const { return values_; }

  const std::string& stationSuffix() const { return stationSuffix_; }
  std::string defaultReportFile() const { return "REPORT" + stationSuffix_ + ".TXT"; }
  const ClientNumberLayout& clientNumberLayout() const { return clientLayout_; }
  const ClientNumberLayout& accountLayout() const { return accountLayout_; }
  int networkMode() const { return networkMode_; }
  // dataPath + name: the full name of a billing data file (a DOS prefix mapped to this machine).
  std::string dataFile(std::string_view name) const;
  // prefix + name for any directory prefix of the hand-over values (glDataPath, wvDataPath,
  // archivePath), a DOS prefix mapped to this machine.
  std::string fileIn(std::string_view prefix, std::string_view name) const;

  // Set to 1 when the escape key is pressed where it is accepted; programs test it after prompts.
  int escapeRequested = 0;
  // Report state consulted by waitForAnyKey and the error trap ("P" = printer; "N" = no display).
  std::string reportDestination;
  std::string displayWhilePrinting;

  // Row = pos / 100 (from 1), column = pos % 100 (from 0); shows the cursor.
  void positionCursor(int pos);
  void selectHighlight();
  void selectHighlightLine();   // and end the current output line
  void selectHighlightBlink();  // colour + 16
  void selectNormal();
  void selectNormalLine();
  void selectNormalBlink();
  void write(std::string_view text) { console_.write(text); }
  // A text from the data files: its control bytes shown as glyphs, not obeyed.
  void writeStored(std::string_view text) { console_.writeGlyphs(text); }
  void newLine() { console_.newLine(); }
  // Clears, cursor to row 1 column 1, screen colour.
  void clearScreen();
  // Discards typed keys, prompts on row 22 when printing, waits for one key (31 ignored).
  void waitForAnyKey();

  // Close every file, show "...RELOADING MENU..." and end the run toward the menu.
  [[noreturn]] void returnToMenu();
  // The same after the error trap's general error: the run ends with status 1 and the number.
  [[noreturn]] void returnToMenuAfterError(int errorNumber);
  // End the run toward another program of the suite with the current hand-over values.
  [[noreturn]] void startSiblingProgram(std::string_view program);
  // Close every file and end the run without starting another program. Only the menu leaves to
  // the operating system; the programs of the suite always end toward the menu or a sibling.
  [[noreturn]] void leaveToSystem();

 private:
  [[noreturn]] void endRun(ProgramEnd end);

  Console& console_;
  HandoverValues values_;
  std::string stationSuffix_;
  ClientNumberLayout clientLayout_;
  ClientNumberLayout accountLayout_;
  int networkMode_ = 0;
};

}  // namespace console
