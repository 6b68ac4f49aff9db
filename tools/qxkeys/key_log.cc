/*
 * Turns keys into code text and keeps them in order of arrival, the ending escape included.
 */
#include "tools/qxkeys/key_log.h"

namespace qxkeys {

std::string keyCodeText(const console::Key& key) {
  if (key.extended()) return "0 " + std::to_string(key.scan);
  return std::to_string(key.code);
}

bool KeyLog::add(const console::Key& key) {
  // Compared before the push, while back() is still the previous key; escape, A, escape gives
  // false.
  bool secondEscape = !keys_.empty() && keys_.back() == console::Key{console::kKeyEscape, 0} &&
                      key == console::Key{console::kKeyEscape, 0};
  keys_.push_back(key);
  return secondEscape;
}

std::string KeyLog::text() const {
  std::string lines;
  for (const console::Key& key : keys_) lines += keyCodeText(key) + "\n";
  return lines;
}

}  // namespace qxkeys
