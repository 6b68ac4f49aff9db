/*
 * Reads the text of a field table into the arrays of an entry screen and draws the labels.
 * splitItems cuts the text at its commas, and parseFieldTable checks the count before it takes the
 * items six at a time, so a malformed table throws before a screen exists. Widths are kept as W.D
 * in one double, which wholeWidth and decimalDigits take apart again.
 */
#include "core/console/field_def.h"

#include <cmath>
#include <stdexcept>

namespace console {

namespace {

std::string_view trimmed(std::string_view item) {
  size_t first = item.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  size_t last = item.find_last_not_of(" \t\r\n");
  return item.substr(first, last - first + 1);
}

// Splits the table into its items; a quoted item runs to its closing quote, commas included.
std::vector<std::string> splitItems(std::string_view text) {
  std::vector<std::string> items;
  size_t pos = 0;
  // The end position itself is still visited, so a text that ends in a comma yields a last empty
  // item, and an empty text yields one empty item.
  while (pos <= text.size()) {
    size_t comma = text.find(',', pos);
    // For a quoted item this cut may fall on a comma inside the quotes. It serves only to see the
    // first character; the real comma is searched again after the closing quote.
    std::string_view raw = trimmed(
        text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
    if (!raw.empty() && raw.front() == '"') {
      size_t open = text.find('"', pos);
      size_t close = text.find('"', open + 1);
      if (close == std::string_view::npos) throw std::invalid_argument("field table: open quote");
      items.emplace_back(text.substr(open + 1, close - open - 1));
      comma = text.find(',', close + 1);
      if (!trimmed(text.substr(close + 1, comma == std::string_view::npos ? std::string_view::npos
                                                                          : comma - close - 1))
               .empty()) {
        throw std::invalid_argument("field table: text after a quoted item");
      }
    } else {
      items.emplace_back(raw);
    }
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return items;
}

double numberItem(const std::string& item) {
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(item, &used);
  } catch (const std::exception&) {
    throw std::invalid_argument("field table: not a number: " + item);
  }
  // std::stod stops at the first character it cannot use, so "12x" is caught only by comparing the
  // length.
  if (used != item.size()) throw std::invalid_argument("field table: not a number: " + item);
  return value;
}

int positionItem(const std::string& item) {
  double value = numberItem(item);
  // Positions are row * 100 + column, so 2579 is row 25, column 79.
  if (value < 0 || value != std::floor(value) || value > 2579) {
    throw std::invalid_argument("field table: not a screen position: " + item);
  }
  return static_cast<int>(value);
}

}  // namespace

int wholeWidth(double width) {
  return static_cast<int>(std::floor(width));
}

int decimalDigits(double width) {
  int whole = wholeWidth(width);
  // For 8.2 this is 82 - 80 = 2. Rounding is needed because 8.2 has no exact binary form and plain
  // truncation could lose one.
  return static_cast<int>(std::lround(10 * width - 10.0 * whole));
}

std::vector<FieldDef> parseFieldTable(std::string_view text) {
  std::vector<std::string> items = splitItems(text);
  if (items.empty()) throw std::invalid_argument("field table: empty");
  double count = numberItem(items[0]);
  // Two fields need 13 items. This test also keeps items[i + 5] in range in the loop below.
  if (count < 0 || count != std::floor(count) || items.size() != 1 + 6 * count) {
    throw std::invalid_argument("field table: item count does not match " + items[0]);
  }
  std::vector<FieldDef> fields;
  for (size_t i = 1; i < items.size(); i += 6) {
    FieldDef def;
    def.labelPosition = positionItem(items[i]);
    def.label = items[i + 1];
    def.navigationFlag = items[i + 2];
    def.inputPosition = positionItem(items[i + 3]);
    def.type = items[i + 4];
    def.width = numberItem(items[i + 5]);
    // A field stands on one row: W from 1 to 80.
    if (!(def.width >= 1 && def.width < kColumns + 1)) {
      throw std::invalid_argument("field table: width outside 1 to 80: " + items[i + 5]);
    }
    fields.push_back(std::move(def));
  }
  return fields;
}

ScreenFields::ScreenFields(std::vector<FieldDef> fields)
    : fields_(std::move(fields)), values_(fields_.size()) {}

ScreenFields readFieldTable(std::string_view text) {
  return ScreenFields(parseFieldTable(text));
}

void drawLabels(Frame& frame, const ScreenFields& screen) {
  frame.selectNormal();
  for (int field = 1; field <= screen.count(); ++field) {
    const FieldDef& def = screen.def(field);
    if (def.labelPosition == 0) continue;
    frame.positionCursor(def.labelPosition);
    frame.write(def.label + ":");
  }
}

}  // namespace console
