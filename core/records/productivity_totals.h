// Productivity totals of timekeepers (qkemplpr.dta) and categories (qkcatpr.dta), 720 bytes:
// record r belongs to timekeeper (category) r. A record is twelve monthly blocks of 60 bytes,
// each of nine values: MbfSingle, four MbfDouble, MbfSingle, MbfDouble, MbfSingle, MbfDouble.
#pragma once

#include <array>
#include <cstddef>

#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

// qkemplpr.dta, qkcatpr.dta
// OFFSET     WIDTH DESCRIPTION
// 60(m-1)+0       4 value 1 of month m: MbfSingle
// 60(m-1)+4      32 values 2 to 5: MbfDouble
// 60(m-1)+36      4 value 6: MbfSingle
// 60(m-1)+40      8 value 7: MbfDouble
// 60(m-1)+48      4 value 8: MbfSingle
// 60(m-1)+52      8 value 9: MbfDouble
inline constexpr size_t kProductivityBlockWidth = 60;
// Twelve blocks of 60 bytes give the 720 bytes of a record, and twelve months of nine values give
// the 108 entries of the field table. That table spells out its 108 and its block numbers 0 to 11,
// so it does not follow a change made here.
inline constexpr size_t kProductivityMonths = 12;
// Sizes both lookup tables below and must match their lists: more entries than this do not
// compile, while fewer leave the last ones zero, so a tenth value without entries would be taken
// as an MbfDouble at offset 0, on top of value 1. Three singles of 4 bytes and six doubles of 8
// fill the block: 12 + 48 = 60.
inline constexpr size_t kProductivityValues = 9;
// Offset of each value inside its block, and whether it is an MbfSingle.
inline constexpr std::array<size_t, kProductivityValues> kProductivityValueOffsets{
    {0, 4, 12, 20, 28, 36, 40, 48, 52}};
// Runs parallel to the offsets above, both indexed by value - 1. True stands at values 1, 6 and 8,
// where the next offset is only 4 bytes on: 0 to 4, 36 to 40 and 48 to 52. If one of these were
// false, value() would decode the start of the next slot along with its own, and setValue() would
// overwrite it.
inline constexpr std::array<bool, kProductivityValues> kProductivityValueIsSingle{
    {true, false, false, false, false, true, false, true, false}};

// The whole record as named fields in file order, with offsets counted from the start of the
// record. The entry for month m and value v stands at index 9 * (m - 1) + v - 1: month 3, value 6
// is entry 23, at 2 * 60 + 36 = 156. Offsets and encodings are written out here apart from the two
// lookup tables that value() and setValue() use, so a change of layout has to be made in both
// places.
inline constexpr std::array<LayoutField, 108> kProductivityFields{{
    {"month1Value1", 0 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month1Value2", 0 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month1Value3", 0 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month1Value4", 0 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month1Value5", 0 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month1Value6", 0 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month1Value7", 0 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month1Value8", 0 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month1Value9", 0 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month2Value1", 1 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month2Value2", 1 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month2Value3", 1 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month2Value4", 1 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month2Value5", 1 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month2Value6", 1 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month2Value7", 1 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month2Value8", 1 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month2Value9", 1 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month3Value1", 2 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month3Value2", 2 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month3Value3", 2 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month3Value4", 2 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month3Value5", 2 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month3Value6", 2 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month3Value7", 2 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month3Value8", 2 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month3Value9", 2 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month4Value1", 3 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month4Value2", 3 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month4Value3", 3 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month4Value4", 3 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month4Value5", 3 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month4Value6", 3 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month4Value7", 3 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month4Value8", 3 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month4Value9", 3 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month5Value1", 4 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month5Value2", 4 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month5Value3", 4 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month5Value4", 4 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month5Value5", 4 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month5Value6", 4 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month5Value7", 4 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month5Value8", 4 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month5Value9", 4 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month6Value1", 5 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month6Value2", 5 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month6Value3", 5 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month6Value4", 5 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month6Value5", 5 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month6Value6", 5 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month6Value7", 5 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month6Value8", 5 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month6Value9", 5 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month7Value1", 6 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month7Value2", 6 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month7Value3", 6 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month7Value4", 6 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month7Value5", 6 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month7Value6", 6 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month7Value7", 6 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month7Value8", 6 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month7Value9", 6 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month8Value1", 7 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month8Value2", 7 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month8Value3", 7 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month8Value4", 7 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month8Value5", 7 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month8Value6", 7 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month8Value7", 7 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month8Value8", 7 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month8Value9", 7 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month9Value1", 8 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month9Value2", 8 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month9Value3", 8 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month9Value4", 8 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month9Value5", 8 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month9Value6", 8 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month9Value7", 8 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month9Value8", 8 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month9Value9", 8 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month10Value1", 9 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month10Value2", 9 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month10Value3", 9 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month10Value4", 9 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month10Value5", 9 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month10Value6", 9 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month10Value7", 9 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month10Value8", 9 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month10Value9", 9 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month11Value1", 10 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month11Value2", 10 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month11Value3", 10 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month11Value4", 10 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month11Value5", 10 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month11Value6", 10 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month11Value7", 10 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month11Value8", 10 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month11Value9", 10 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
    {"month12Value1", 11 * kProductivityBlockWidth + 0, 4, FieldEncoding::kMbfSingle},
    {"month12Value2", 11 * kProductivityBlockWidth + 4, 8, FieldEncoding::kMbfDouble},
    {"month12Value3", 11 * kProductivityBlockWidth + 12, 8, FieldEncoding::kMbfDouble},
    {"month12Value4", 11 * kProductivityBlockWidth + 20, 8, FieldEncoding::kMbfDouble},
    {"month12Value5", 11 * kProductivityBlockWidth + 28, 8, FieldEncoding::kMbfDouble},
    {"month12Value6", 11 * kProductivityBlockWidth + 36, 4, FieldEncoding::kMbfSingle},
    {"month12Value7", 11 * kProductivityBlockWidth + 40, 8, FieldEncoding::kMbfDouble},
    {"month12Value8", 11 * kProductivityBlockWidth + 48, 4, FieldEncoding::kMbfSingle},
    {"month12Value9", 11 * kProductivityBlockWidth + 52, 8, FieldEncoding::kMbfDouble},
}};
// Stops the build when the fields leave a gap or do not add up to the record length. The last one
// starts at 11 * 60 + 52 = 712 and its 8 bytes end at 720. The accessors' offsets and flags take
// no part in this check.
static_assert(layoutIsContiguous(kProductivityFields) &&
              layoutWidth(kProductivityFields) == kProductivityRecordLength);

// Gives access to a record by month and value number instead of by field name. The class adds no
// data of its own: both accessors take the position from valueOffset() and the width from
// kProductivityValueIsSingle, then use the readers and writers inherited from FixedRecord. It does
// no file access itself, so after setValue() or clear() the caller still has to write the record
// back.
class ProductivityTotals : public FixedRecord<kProductivityRecordLength> {
 public:
  using FixedRecord::FixedRecord;

  // REQUIRES: 1 <= month <= 12, 1 <= value <= 9.
  double value(int month, int value) const {
    // Inside the body, value means the parameter, which hides the method of that name. The
    // arguments are not checked: value 0 would index far outside the tables, and month 13 would
    // give an offset beyond the 720 bytes.
    const size_t o = valueOffset(month, value);
    // The slot's flag picks the decoder. Month 2, value 8 lies at 60 + 48 = 108 and is read as a
    // single; value 9 follows at 112 and is read as a double.
    return kProductivityValueIsSingle[value - 1] ? mbfSingle(o) : mbfDouble(o);
  }
  // Needs the same month and value ranges as value(). An MbfSingle keeps 24 significant bits, so
  // values 1, 6 and 8 may read back slightly different from v: 16777217 needs 25 bits and cannot
  // be held exactly.
  void setValue(int month, int value, double v) {
    const size_t o = valueOffset(month, value);
    if (kProductivityValueIsSingle[value - 1]) {
      // Only 4 bytes belong to this slot. In month 1, value 6 fills bytes 36 to 39, and an 8-byte
      // write would run over the start of value 7 at 40.
      setSingle(o, v);
    } else {
      // The full 8 bytes must be replaced: the exponent of an MBF number is in its last byte, so a
      // 4-byte write would leave the old exponent standing.
      setDouble(o, v);
    }
  }
  // Sets every value of every month to zero (the clearing of the totals).
  void clear() {
    // An MBF number with a zero exponent byte is zero in both widths, so the bytes can be cleared
    // without regard to where singles and doubles lie.
    for (uint8_t& b : bytes()) b = 0;
  }

 private:
  // The one place where month and value become a byte position, so that value() and setValue()
  // cannot disagree about it. Both numbers count from 1.
  static size_t valueOffset(int month, int value) {
    // Start of the month's block plus the place inside it: month 12, value 9 gives 60 * 11 + 52 =
    // 712.
    return kProductivityBlockWidth * static_cast<size_t>(month - 1) +
           kProductivityValueOffsets[value - 1];
  }
};

}  // namespace records
