/*
 * Checks the text notation for key presses, from parsing a script to handing its keys out one by
 * one and writing the rest back as text. A Key holds a character code and an extended code, with
 * the unused one 0: {ENTER} is 13 and 0, {F2} is 0 and 60.
 */
#include "core/console/key_script.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace console {
namespace {

TEST(KeyScript, NamesAndCharacters) {
  // The script ends in "{{" for an opening brace, then a closing brace that stands for itself.
  std::vector<Key> keys = parseKeyScript(
      "a{ENTER}{ESC}{F2}{F3}{F4}{F5}{UP}{DOWN}{LEFT}{RIGHT}"
      "{INS}{DEL}{END}{CLEFT}{CRIGHT}{KEY 31}{EXT 71}{{}",
      8);
  std::vector<Key> expected = {{'a', 0}, {13, 0},  {27, 0}, {0, 60}, {0, 61},  {0, 62}, {0, 63},
                               {0, 72},  {0, 80},  {0, 75}, {0, 77}, {0, 82},  {0, 83}, {0, 79},
                               {0, 115}, {0, 116}, {31, 0}, {0, 71}, {'{', 0}, {'}', 0}};
  EXPECT_EQ(keys, expected);
}

TEST(KeyScript, EraseLeftComesFromTheHandoverAndLineBreaksAreNoKeys) {
  EXPECT_EQ(parseKeyScript("x\r\n{BS}\ny", 127), (std::vector<Key>{{'x', 0}, {127, 0}, {'y', 0}}));
  EXPECT_EQ(parseKeyScript("{BS}"), (std::vector<Key>{{8, 0}}));
}

TEST(KeyScript, MalformedScriptsAreRefusedWithThePlace) {
  for (const char* script : {"ab{ENTR}", "{KEY 256}", "{EXT x}", "abc{ENTER", "{KEY }"}) {
    SCOPED_TRACE(script);
    EXPECT_THROW(parseKeyScript(script), std::invalid_argument);
  }
  try {
    parseKeyScript("ab{ENTR}");
  } catch (const std::invalid_argument& e) {
    // Places count from 1: the brace opening {ENTR} is character 3.
    EXPECT_NE(std::string(e.what()).find("character 3"), std::string::npos) << e.what();
  }
}

TEST(KeyScript, RestRoundTripsThroughTheNotation) {
  std::vector<Key> keys = parseKeyScript("ab{{ {ENTER}{F2}{KEY 8}{KEY 200}z");
  KeyScript script(keys);
  ASSERT_EQ(script.next(), (Key{'a', 0}));
  EXPECT_EQ(script.remaining(), keys.size() - 1);
  // The texts are compared as parsed keys, since one key can be spelled in several ways.
  EXPECT_EQ(parseKeyScript(script.restText()), std::vector<Key>(keys.begin() + 1, keys.end()));
  while (script.next()) {
  }
  EXPECT_EQ(script.restText(), "");
  EXPECT_FALSE(script.next().has_value());
}

}  // namespace
}  // namespace console
