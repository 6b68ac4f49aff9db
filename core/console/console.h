// The text console of every program: 25 rows of 80 columns, 16 foreground colours and their
// blinking form (+16), a cursor with two shapes, and the keys of the PC keyboard.
// Two backends: the terminal (ncursesw on /dev/tty) and a virtual grid for tests and headless runs.
// Text is written as the suite's own character codes (code page 437); the terminal converts.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// A key as the PC delivers it: one character code, or code 0 and the scan code of an extended key.
struct Key {
  int code = 0;
  int scan = 0;
  bool extended() const { return code == 0; }
  bool operator==(const Key&) const = default;
};

// Scan codes of the extended keys the suite uses.
inline constexpr int kScanF1 = 59;  // the key help, taken by the console itself
inline constexpr int kScanF2 = 60;
inline constexpr int kScanF3 = 61;
inline constexpr int kScanF4 = 62;
inline constexpr int kScanF5 = 63;
inline constexpr int kScanUp = 72;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanDown = 80;
inline constexpr int kScanIns = 82;
inline constexpr int kScanDel = 83;
inline constexpr int kScanCtrlLeft = 115;
inline constexpr int kScanCtrlRight = 116;

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;

enum class CursorShape { kUnderline, kBlock };

// Thrown by readKey when a key script has no keys left (a headless run ends with status 3).
class KeysExhausted : public std::runtime_error {
 public:
  KeysExhausted() : std::runtime_error("key script ran out") {}
};

class ScreenGrid;

class Console {
 public:
  virtual ~Console() = default;

  // REQUIRES: 1 <= row <= 25, 1 <= column <= 80.
  virtual void moveTo(int row, int column) = 0;
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;
  // Colour 0 to 15; + 16 blinks. Only the foreground is ever set.
  virtual void setColour(int colour) = 0;
  // Writes character codes at the cursor as a DOS console does: each advances the cursor, past
  // column 80 it goes on at the next row, and past row 25 the screen scrolls up one row. Code 7
  // rings the bell and is not shown; code 13 returns to column 1, code 10 goes down one row.
  virtual void write(std::string_view text) = 0;
  // Writes character codes as their code page glyphs, obeying none of them: texts from the data
  // files, whose control bytes (a CR, a bell, an escape) are shown, never acted on.
  virtual void writeGlyphs(std::string_view codes) = 0;
  // Ends the current output line: cursor to column 1 of the next row (scrolling at the bottom).
  virtual void newLine() = 0;
  // Every cell blank in the current colour, cursor at row 1, column 1.
  virtual void clear() = 0;
  virtual void showCursor(bool visible) = 0;
  virtual void setCursorShape(CursorShape shape) = 0;
  virtual void beep() = 0;
  // Makes everything written so far visible.
  virtual void flush() = 0;

  // Waits for a key. F1 is the key help: a box over the screen lists the keys of the field and
  // the screen at hand (key_help.h); the next key closes it, the screen is as it was, and the
  // wait goes on.
  Key readKey();
  // Waits for a key, F1 included (for the tool that shows the key codes a terminal delivers).
  Key readKeyWithoutHelp() { return waitForKey(); }
  // A key if one is waiting, else nothing; does not wait.
  virtual std::optional<Key> pollKey() = 0;

  // True when nobody watches the screen (a headless run): a question that cannot be answered
  // again ends the run with its reason instead.
  virtual bool unattended() const { return false; }

 protected:
  // Waits for a key as it comes.
  virtual Key waitForKey() = 0;
  // The cells, cursor and colour of the screen, and to put them back.
  virtual const ScreenGrid& cells() const = 0;
  virtual void restoreCells(const ScreenGrid& saved) = 0;
};

}  // namespace console
