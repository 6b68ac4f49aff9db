// The console without a terminal: a grid of 25 x 80 character + colour cells written as a DOS
// console writes, keys taken from a key script, bells counted. Tests read the screen back as
// text and colours; headless runs write it out at the end.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "core/console/console.h"
#include "core/console/key_script.h"
#include "core/console/screen_grid.h"

namespace console {

class VirtualConsole : public Console {
 public:
  VirtualConsole() = default;

  void moveTo(int row, int column) override { grid_.moveTo(row, column); }
  int cursorRow() const override { return grid_.row(); }
  int cursorColumn() const override { return grid_.column(); }
  void setColour(int colour) override { grid_.setColour(colour); }
  void write(std::string_view text) override { beeps_ += grid_.write(text); }
  void writeGlyphs(std::string_view codes) override { grid_.writeGlyphs(codes); }
  void newLine() override { grid_.newLine(); }
  void clear() override { grid_.clear(); }
  void showCursor(bool visible) override { cursorVisible_ = visible; }
  void setCursorShape(CursorShape shape) override { cursorShape_ = shape; }
  void beep() override { ++beeps_; }
  void flush() override {}

  // The next key of the script. Throws KeysExhausted when none is left.
  // A key typed ahead (typeAhead), else nothing: the keys of the script are typed only when the
  // program waits for one, so discarding typed keys never eats the script.
  std::optional<Key> pollKey() override;
  bool unattended() const override { return unattended_; }
  // A headless run: nobody answers a question again.
  void setUnattended(bool unattended) { unattended_ = unattended; }

  // Appends keys in the key-script notation; {BS} is eraseLeftCode. Throws std::invalid_argument.
  void feedKeys(std::string_view script, int eraseLeftCode = kKeyBackspace);
  // Keys already waiting in the keyboard buffer, read before the script.
  void typeAhead(std::string_view script, int eraseLeftCode = kKeyBackspace);
  // Called in readKey before each key is handed out, with the screen as the program shows it
  // while it waits for that key: tests keep the screens between the keys of a script.
  void setKeyWaitObserver(std::function<void(const VirtualConsole&)> observer) {
    keyWaitObserver_ = std::move(observer);
  }
  // The keys not yet read, in the script notation.
  std::string restOfKeys() const { return script_.restText(); }
  size_t keysRemaining() const { return script_.remaining() + typedAhead_.size(); }

  // The 80 character codes of a row. REQUIRES: 1 <= row <= 25.
  std::string rowText(int row) const { return grid_.rowText(row); }
  // REQUIRES: 1 <= row <= 25, 1 <= column <= 80.
  uint8_t charAt(int row, int column) const { return grid_.cell(row, column).code; }
  int colourAt(int row, int column) const { return grid_.cell(row, column).colour; }
  int colour() const { return grid_.colour(); }
  int beeps() const { return beeps_; }
  bool cursorVisible() const { return cursorVisible_; }
  CursorShape cursorShape() const { return cursorShape_; }
  // The 25 rows, each ended by a line break.
  std::string dump() const;
  const ScreenGrid& grid() const { return grid_; }

 protected:
  Key waitForKey() override;
  const ScreenGrid& cells() const override { return grid_; }
  void restoreCells(const ScreenGrid& saved) override { grid_ = saved; }

 private:
  bool unattended_ = false;
  ScreenGrid grid_;
  KeyScript script_;
  std::deque<Key> typedAhead_;
  std::function<void(const VirtualConsole&)> keyWaitObserver_;
  int beeps_ = 0;
  bool cursorVisible_ = true;
  CursorShape cursorShape_ = CursorShape::kUnderline;
};

}  // namespace console
