/*
 * Turns one field of a raw record into printable text, and an encoding into its name. The field's
 * table entry picks the decoder, so no record type needs code of its own here.
 */
#include "core/records/layout_field.h"

#include <cstdio>

#include "core/records/field_store.h"
#include "core/records/number_text.h"

namespace records {

namespace {

std::string hexBytes(std::span<const uint8_t> bytes) {
  std::string out;
  // Two hex digits and the terminator snprintf writes.
  char two[3];
  for (uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

}  // namespace

std::string formatLayoutField(std::span<const uint8_t> rec, const LayoutField& field) {
  switch (field.encoding) {
    case FieldEncoding::kText:
    case FieldEncoding::kFlag:
    case FieldEncoding::kDate:
    case FieldEncoding::kDigitCode:
    // Number text is shown as stored, not parsed, so malformed digits stay visible.
    case FieldEncoding::kNumberText:
      return getText(rec, field.offset, field.width);
    // The binary encodings are decoded from the offset alone; the field's width is not used.
    case FieldEncoding::kMbfDouble:
      return numberText(getMbfDouble(rec, field.offset));
    case FieldEncoding::kMbfSingle:
      return numberText(getMbfSingle(rec, field.offset));
    case FieldEncoding::kLink:
      return numberText(static_cast<double>(getLink(rec, field.offset)));
    case FieldEncoding::kShortLink:
      return numberText(static_cast<double>(getShortLink(rec, field.offset)));
    case FieldEncoding::kFiller:
      break;
  }
  // Filler is shown as hex, two digits a byte: bytes 0x20 0x00 give "2000".
  return hexBytes(rec.subspan(field.offset, field.width));
}

std::string_view encodingName(FieldEncoding encoding) {
  switch (encoding) {
    case FieldEncoding::kText:
      return "text";
    case FieldEncoding::kNumberText:
      return "number-text";
    case FieldEncoding::kDigitCode:
      return "digit-code";
    case FieldEncoding::kFlag:
      return "flag";
    case FieldEncoding::kDate:
      return "date";
    case FieldEncoding::kMbfDouble:
      return "mbf-double";
    case FieldEncoding::kMbfSingle:
      return "mbf-single";
    case FieldEncoding::kLink:
      return "link";
    case FieldEncoding::kShortLink:
      return "short-link";
    case FieldEncoding::kFiller:
      return "filler";
  }
  // Reached only by a value outside the enumeration; the switch has no default, so compilers can
  // warn when an encoding is added but not named.
  return "filler";
}

}  // namespace records
