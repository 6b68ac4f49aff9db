// Key scripts: the keys of a run written as text, for tests, unattended runs and benchmarks.
// Characters stand for themselves; a name in braces is a key ({ENTER}, {F2}, {KEY n}, {EXT n}),
// "{{" is a brace, and line breaks are not keys. A script is read one key at a time, and what is
// left of it can be written out again in the same notation for the next program of a chain.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/console.h"

namespace console {

// The keys of a script; {BS} stands for eraseLeftCode. Throws std::invalid_argument naming the
// place of an unknown key name, an unclosed brace or a bad number.
std::vector<Key> parseKeyScript(std::string_view script, int eraseLeftCode = kKeyBackspace);

// The notation of keys: printable characters as themselves, "{{" for a brace, {EXT n} for an
// extended key and {KEY n} for every other code, so that parseKeyScript gives the keys back.
std::string keyScriptText(std::span<const Key> keys);

// The whole text of a key script file. Throws std::runtime_error when it cannot be read.
std::string readKeyScriptFile(const std::string& path);

// A script being read: the keys in order and the place of the next one.
class KeyScript {
 public:
  KeyScript() = default;
  explicit KeyScript(std::vector<Key> keys) : keys_(std::move(keys)) {}

  // Adds keys after those not yet read.
  void append(std::span<const Key> keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  // The next key, or nothing when the script has run out.
  std::optional<Key> next();
  size_t remaining() const { return keys_.size() - position_; }
  // The keys not yet read, in the script notation.
  std::string restText() const;

 private:
  std::vector<Key> keys_;
  size_t position_ = 0;
};

}  // namespace console
