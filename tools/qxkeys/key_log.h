// The key codes qxkeys shows and prints: "27" for a character, "0 60" for an extended key, and
// the log of every key received, which ends on two escape keys in a row.
#pragma once

#include <string>
#include <vector>

#include "core/console/console.h"

namespace qxkeys {

// The code text of a key: its code, and for an extended key "0 " and the scan code.
std::string keyCodeText(const console::Key& key);

class KeyLog {
 public:
  // Adds a key; true when it is the second escape key in a row (the end).
  bool add(const console::Key& key);
  const std::vector<console::Key>& keys() const { return keys_; }
  // Every key received, one code text a line.
  std::string text() const;

 private:
  std::vector<console::Key> keys_;
};

}  // namespace qxkeys
