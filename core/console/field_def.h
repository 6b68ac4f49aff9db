// The field tables of the entry screens: one FieldDef per input field (label, navigation flag,
// input position, type code, width), written as a text of comma-separated items and read once at
// start into the screen's arrays, which also hold each field's current value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/console/frame.h"

namespace console {

// One field of a screen.
struct FieldDef {
  int labelPosition = 0;       // ScreenPos of the label; 0 = no label (continuation lines)
  std::string label;           // written at the label position followed by ":"
  std::string navigationFlag;  // "Y" = F3 and F4 end the edit at the first position
  int inputPosition = 0;       // ScreenPos of the field's first character
  std::string type;            // type code: "A", "N", "D", "AD", "SA", "SN", "PA", "PN", "M"
  double width = 1;            // W, or W.D for decimal fields

  // Whether the field accepts F3 and F4 (only the text "Y" does).
  bool navigable() const { return navigationFlag == "Y"; }
};

// The whole part W of a width W.D.
int wholeWidth(double width);
// The decimals D of a width W.D: its first decimal digit.
int decimalDigits(double width);

// Parses a table text: the number of fields N, then six items per field (label position, label,
// navigation flag, input position, type, width). Text items may stand in double quotes or not;
// blanks and line breaks around an item are ignored. Throws std::invalid_argument when the text
// is not such a table (a width outside 1 to 80 included).
std::vector<FieldDef> parseFieldTable(std::string_view text);

// The arrays of one screen: its fields (numbered from 1) and a current value per field.
class ScreenFields {
 public:
  ScreenFields() = default;
  explicit ScreenFields(std::vector<FieldDef> fields);

  int count() const { return static_cast<int>(fields_.size()); }
  // REQUIRES: 1 <= field <= count() (likewise below).
  FieldDef& def(int field) { return fields_.at(field - 1); }
  const FieldDef& def(int field) const { return fields_.at(field - 1); }
  std::string& value(int field) { return values_.at(field - 1); }
  const std::string& value(int field) const { return values_.at(field - 1); }
  // Every value in field order (a block of description lines is a run of them).
  std::vector<std::string>& values() { return values_; }

 private:
  std::vector<FieldDef> fields_;
  std::vector<std::string> values_;
};

// Reads a table text once into a screen's arrays; every value starts empty.
ScreenFields readFieldTable(std::string_view text);

// Writes the label of every field with a label position, followed by ":", in the normal colour.
void drawLabels(Frame& frame, const ScreenFields& screen);

}  // namespace console
