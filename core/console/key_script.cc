#include "core/console/key_script.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace console {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// {BS} is missing here: it stands for the erase-left key of the hand-over values.
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", {kKeyEnter, 0}},     {"ESC", {kKeyEscape, 0}},
    {"F1", {0, kScanF1}},          {"F2", {0, kScanF2}},
    {"F3", {0, kScanF3}},          {"F4", {0, kScanF4}},
    {"F5", {0, kScanF5}},          {"UP", {0, kScanUp}},
    {"DOWN", {0, kScanDown}},      {"LEFT", {0, kScanLeft}},
    {"RIGHT", {0, kScanRight}},    {"INS", {0, kScanIns}},
    {"DEL", {0, kScanDel}},        {"END", {0, kScanEnd}},
    {"CLEFT", {0, kScanCtrlLeft}}, {"CRIGHT", {0, kScanCtrlRight}},
};

// place is an index from 0, while the message counts characters from 1.
[[noreturn]] void refuse(std::string_view what, size_t place) {
  throw std::invalid_argument("key script: " + std::string(what) + " at character " +
                              std::to_string(place + 1));
}

// The number after "KEY " or "EXT ", 0 to 255.
int codeOf(std::string_view digits, size_t place) {
  int value = -1;
  auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must fill the whole text up to the brace: "{KEY 12x}" is refused like "{KEY 300}",
  // and an empty number fails in from_chars.
  if (err != std::errc() || end != digits.data() + digits.size() || value < 0 || value > 255) {
    refuse("bad key number", place);
  }
  return value;
}

Key namedKey(std::string_view name, int eraseLeftCode, size_t place) {
  // Names are compared exactly, so "{f2}" is unknown.
  if (name == "BS") return {eraseLeftCode, 0};
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  if (name.starts_with("KEY ")) return {codeOf(name.substr(4), place), 0};
  if (name.starts_with("EXT ")) return {0, codeOf(name.substr(4), place)};
  refuse("unknown key {" + std::string(name) + "}", place);
}

}  // namespace

std::vector<Key> parseKeyScript(std::string_view script, int eraseLeftCode) {
  std::vector<Key> keys;
  for (size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '\n' || c == '\r') continue;
    if (c != '{') {
      // The cast keeps bytes from 128 up as codes 128 to 255 instead of negative numbers.
      keys.push_back({static_cast<unsigned char>(c), 0});
      continue;
    }
    // Tested before the search for "}", which would otherwise take the second brace as part of a
    // name. A "}" outside a name is an ordinary character.
    if (i + 1 < script.size() && script[i + 1] == '{') {
      keys.push_back({'{', 0});
      ++i;
      continue;
    }
    size_t close = script.find('}', i);
    if (close == std::string_view::npos) refuse("unclosed brace", i);
    keys.push_back(namedKey(script.substr(i + 1, close - i - 1), eraseLeftCode, i));
    // Continues after the brace: in "{F2}x" i moves to 3 and the loop's step brings it to the x.
    i = close;
  }
  return keys;
}

std::string keyScriptText(std::span<const Key> keys) {
  std::string text;
  for (const Key& key : keys) {
    if (key.extended()) {
      text += "{EXT " + std::to_string(key.scan) + "}";
    } else if (key.code == '{') {
      text += "{{";
    } else if (key.code >= 32 && key.code < 127) {
      text += static_cast<char>(key.code);
    } else {
      // Line breaks must take this form, since the parser skips them as plain characters: code 10
      // becomes "{KEY 10}".
      text += "{KEY " + std::to_string(key.code) + "}";
    }
  }
  return text;
}

std::string readKeyScriptFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the key script " + path);
  // A directory opens as a stream but reads as no keys at all.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    throw std::runtime_error("cannot read the key script " + path + ": it is a directory");
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keys stay in the vector after reading; only position_ moves, and it never passes the end, so
// restText can cut there even when nothing is left.
std::optional<Key> KeyScript::next() {
  if (position_ >= keys_.size()) return std::nullopt;
  return keys_[position_++];
}

std::string KeyScript::restText() const {
  return keyScriptText(std::span<const Key>(keys_).subspan(position_));
}

}  // namespace console
