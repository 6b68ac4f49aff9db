/*
 * Supplies keys without a terminal: those typed ahead come first, then those of the script, and a
 * wait with neither left throws. pollKey sees the typed-ahead queue alone.
 */
#include "core/console/virtual_console.h"

namespace console {

Key VirtualConsole::waitForKey() {
  // Runs before a key is taken, so keysRemaining still counts the awaited one, and also on the
  // wait that ends in KeysExhausted.
  if (keyWaitObserver_) keyWaitObserver_(*this);
  if (std::optional<Key> key = pollKey()) return *key;
  if (std::optional<Key> key = script_.next()) return *key;
  throw KeysExhausted();
}

std::optional<Key> VirtualConsole::pollKey() {
  if (typedAhead_.empty()) return std::nullopt;
  Key key = typedAhead_.front();
  typedAhead_.pop_front();
  return key;
}

void VirtualConsole::feedKeys(std::string_view script, int eraseLeftCode) {
  script_.append(parseKeyScript(script, eraseLeftCode));
}

void VirtualConsole::typeAhead(std::string_view script, int eraseLeftCode) {
  for (const Key& key : parseKeyScript(script, eraseLeftCode)) typedAhead_.push_back(key);
}

std::string VirtualConsole::dump() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += rowText(row) + "\n";
  return text;
}

}  // namespace console
