// The files the cost entry's journal keeps beside the general ledger's: each station's pending
// booking qkjpndNN.dta (dataPath) and the redo log of bookings qxglredo.dta (glDataPath; its
// layout is in record_redo_log.h).
//
// A pending booking is a new transaction to be booked, kept from just before the transaction
// is saved until its booking is written: what a stop in between leaves for the station's next
// run to book. While the state is "S" the save may or may not have happened; the station's
// verification list, the saved transaction's bytes and its client's last transaction before
// the save tell the next run which.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/records/layout_field.h"

namespace records::pending_booking {

inline constexpr std::string_view kRedoLogName = "qxglredo.dta";
inline constexpr std::string_view kPendingPrefix = "qkjpnd";

// qkjpndNN.dta, one record
// OFFSET WIDTH DESCRIPTION
//      0     1 state: "S" being saved, "P" saved, blank none
//      1    85 the prepared debit line, in the layout of zjtrans.dta
//     86     8 the credit account, MbfDouble
//     94     8 the client's record number, MbfDouble
//    102     8 the client's last transaction before the save, MbfDouble
//    110     8 the entries of the station's verification list before the save, MbfDouble
//    118    65 the transaction as it is saved
inline constexpr size_t kPendingStateOffset = 0, kPendingLineOffset = 1, kPendingCreditOffset = 86;
inline constexpr size_t kPendingClientOffset = 94, kPendingLastOffset = 102;
inline constexpr size_t kPendingVerifiedOffset = 110;
inline constexpr size_t kPendingTransactionOffset = 118, kPendingTransactionWidth = 65;
inline constexpr size_t kPendingRecordLength = 183;
inline constexpr char kPendingSaving = 'S', kPendingSaved = 'P';
inline constexpr std::array<LayoutField, 7> kPendingFields{{
    {"state", kPendingStateOffset, 1, FieldEncoding::kFlag},
    {"debitLine", kPendingLineOffset, kPendingCreditOffset - kPendingLineOffset,
     FieldEncoding::kFiller},
    {"creditAccount", kPendingCreditOffset, 8, FieldEncoding::kMbfDouble},
    {"clientRecord", kPendingClientOffset, 8, FieldEncoding::kLink},
    {"lastCostBefore", kPendingLastOffset, 8, FieldEncoding::kLink},
    {"listedBefore", kPendingVerifiedOffset, 8, FieldEncoding::kLink},
    {"transaction", kPendingTransactionOffset, kPendingTransactionWidth, FieldEncoding::kFiller},
}};
static_assert(records::layoutIsContiguous(kPendingFields) &&
              records::layoutWidth(kPendingFields) == kPendingRecordLength);

}  // namespace records::pending_booking
