// The console on a real terminal: ncursesw drawing on /dev/tty (standard output stays free),
// raw keys mapped onto the PC codes (extended keys as code 0 and the scan code), the 16 PC colours
// and blinking, the cursor shape through the terminal's Ss/Se, and the code page 437 characters
// shown as Unicode. Writing goes to a cell grid with the DOS console's behaviour; flush draws it.
// A terminal smaller than 80 x 25 shows one line saying so instead of a clipped screen, and takes
// no key but escape until it is large enough again. A signal to end the run (termination.h) or a
// terminal that hangs up ends the key wait with Terminated.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/console/console.h"
#include "core/console/key_script.h"
#include "core/console/screen_grid.h"

namespace console {

class TerminalConsole : public Console {
 public:
  // Opens the terminal; nullptr with the reason in why when there is none (no tty, TERM unset or
  // "dumb", or a terminal ncurses cannot drive).
  static std::unique_ptr<TerminalConsole> open(std::string& why);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void moveTo(int row, int column) override { grid_.moveTo(row, column); }
  int cursorRow() const override { return grid_.row(); }
  int cursorColumn() const override { return grid_.column(); }
  void setColour(int colour) override { grid_.setColour(colour); }
  void write(std::string_view text) override;
  void writeGlyphs(std::string_view codes) override { grid_.writeGlyphs(codes); }
  void newLine() override { grid_.newLine(); }
  void clear() override { grid_.clear(); }
  void showCursor(bool visible) override { cursorVisible_ = visible; }
  void setCursorShape(CursorShape shape) override;
  void beep() override;
  void flush() override;
  std::optional<Key> pollKey() override;

  // From now on the keys come from this key script instead of the keyboard (the screen is still
  // drawn); readKey throws KeysExhausted when it runs out. Throws std::invalid_argument.
  void feedKeys(std::string_view script, int eraseLeftCode = kKeyBackspace);
  bool scripted() const { return script_.has_value(); }
  // The highlight colour of the hand-over values: without colours (NO_COLOR) it is shown bold.
  void setHighlightColour(int colour);
  // The escape key code of the hand-over values: the one key taken while the terminal is too
  // small for the screen.
  void setEscapeCode(int code) { escapeCode_ = code; }
  // The keys of the script not yet read, in the key-script notation.
  std::string restOfKeys() const { return script_ ? script_->restText() : ""; }
  // The terminal's screen as 25 lines of 80 characters in UTF-8, each ended by a line break.
  std::string dump();

 protected:
  Key waitForKey() override;
  const ScreenGrid& cells() const override { return grid_; }
  void restoreCells(const ScreenGrid& saved) override { grid_ = saved; }

 private:
  struct Terminal;
  explicit TerminalConsole(std::unique_ptr<Terminal> terminal);
  void draw(int row, int column);
  std::optional<Key> keyOf(int result, unsigned code) const;
  std::optional<Key> nextTerminalKey();
  bool tooSmall() const;
  void showTooSmall();
  void checkTerminal(short events);

  std::unique_ptr<Terminal> terminal_;
  ScreenGrid grid_;
  ScreenGrid drawn_;
  bool redrawAll_ = true;
  bool cursorVisible_ = true;
  int escapeCode_ = kKeyEscape;
  std::optional<KeyScript> script_;
};

}  // namespace console
