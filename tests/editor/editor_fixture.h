// A frame on a virtual console for the editor tests, with verbs to feed keys, run an edit and
// read a stretch of the screen at a ScreenPos.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/console/frame.h"
#include "core/console/virtual_console.h"

namespace console {

class EditorFixture : public ::testing::Test {
 protected:
  static constexpr int kHighlight = 15;
  static constexpr int kNormal = 7;

  EditorFixture() : frame_(screen_, HandoverValues::standaloneDefaults("/nonexistent/")) {}

  // Runs body with keys; the keys must be read to the end and no further.
  template <typename Body>
  auto withKeys(const std::string& keys, Body body) {
    screen_.feedKeys(keys);
    auto result = body();
    EXPECT_EQ(screen_.keysRemaining(), 0u) << "keys left: " << screen_.restOfKeys();
    return result;
  }

  // Runs body with keys that run out before it ends (to look at the screen mid-edit).
  void untilKeysRunOut(const std::string& keys, const std::function<void()>& body) {
    screen_.feedKeys(keys);
    EXPECT_THROW(body(), KeysExhausted);
  }

  // The width characters of the screen from ScreenPos pos on.
  std::string at(int pos, int width) const {
    return screen_.rowText(pos / 100).substr(pos % 100, width);
  }
  int colourAt(int pos) const { return screen_.colourAt(pos / 100, pos % 100 + 1); }
  // The cursor as a ScreenPos.
  int cursorPos() const { return screen_.cursorRow() * 100 + screen_.cursorColumn() - 1; }

  VirtualConsole screen_;
  Frame frame_;
};

}  // namespace console
