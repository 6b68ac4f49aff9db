// The general-ledger sibling product's files (record files in glDataPath), written by the cost
// entry's journal and by qkseed, shown by qkdump: the account key zjmstr.key and master
// zjmstr1.dta, the journal names zjjrmstr.dta, the journal line count zjtrans.key, the journal
// lines zjtrans.dta, the verification file zjver01.dta and the ledger control file zjlog.dta.
// Bytes the suite does not read are written as blanks.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/records/layout_field.h"

namespace records::gl {


inline constexpr std::string_view kAccountKeyFileName = "zjmstr.key";
inline constexpr std::string_view kAccountFileName = "zjmstr1.dta";
inline constexpr std::string_view kJournalNameFileName = "zjjrmstr.dta";
inline constexpr std::string_view kJournalCountFileName = "zjtrans.key";
inline constexpr std::string_view kJournalLineFileName = "zjtrans.dta";
inline constexpr std::string_view kVerificationFileName = "zjver01.dta";
inline constexpr std::string_view kControlFileName = "zjlog.dta";

// zjmstr.key: record 1 offset 0, 8 characters of number text, the entry count; from record 2 on
// 16 entries of 16 bytes: account number and record number (MbfDouble each; a negative record
// number marks a heading, total or comment account).
inline constexpr size_t kAccountKeyRecordLength = 256;
inline constexpr size_t kAccountKeyCountOffset = 0, kAccountKeyCountWidth = 8;
inline constexpr size_t kAccountEntryWidth = 16, kAccountEntriesPerRecord = 16;
inline constexpr size_t kAccountEntryNumberOffset = 0, kAccountEntryRecordOffset = 8;
static_assert(kAccountEntryWidth * kAccountEntriesPerRecord == kAccountKeyRecordLength);

// zjmstr1.dta
// OFFSET WIDTH DESCRIPTION
//      0     8 accountNumber: MbfDouble
//      8     2 accountCode: number text; negative = not on file
//     10    30 accountTitle
//     40     1 accountClass: "I" income, "E" expense, other = balance account
//     41     1 normalSide: "D" or "C"
//     42     4 (not read)
//     46   288 36 period balances, MbfDouble: block y (0 current, 1 prior, 2 second prior fiscal
//              year) of 12 periods at 46 + 96 y + 8 p
//    334    96 (not read)
inline constexpr size_t kAccountRecordLength = 430;
inline constexpr size_t kAccountNumberOffset = 0;
inline constexpr size_t kAccountCodeOffset = 8, kAccountCodeWidth = 2;
inline constexpr size_t kAccountTitleOffset = 10, kAccountTitleWidth = 30;
inline constexpr size_t kAccountClassOffset = 40, kNormalSideOffset = 41;
inline constexpr size_t kBalancesOffset = 46, kBalanceCount = 36;
inline constexpr std::array<LayoutField, 8> kAccountFields{{
    {"accountNumber", kAccountNumberOffset, 8, FieldEncoding::kMbfDouble},
    {"accountCode", kAccountCodeOffset, kAccountCodeWidth, FieldEncoding::kNumberText},
    {"accountTitle", kAccountTitleOffset, kAccountTitleWidth, FieldEncoding::kText},
    {"accountClass", kAccountClassOffset, 1, FieldEncoding::kFlag},
    {"normalSide", kNormalSideOffset, 1, FieldEncoding::kFlag},
    {"notRead42", 42, 4, FieldEncoding::kText},
    {"balances", kBalancesOffset, 8 * kBalanceCount, FieldEncoding::kFiller},
    {"notRead334", 334, 96, FieldEncoding::kText},
}};
static_assert(records::layoutIsContiguous(kAccountFields) &&
              records::layoutWidth(kAccountFields) == kAccountRecordLength);

// zjjrmstr.dta: record n is journal n (1 to 30), 30 characters of name; "*" first = not in use.
inline constexpr size_t kJournalNameRecordLength = 30;
inline constexpr size_t kJournalCount = 30;
inline constexpr std::array<LayoutField, 1> kJournalNameFields{{
    {"journalName", 0, kJournalNameRecordLength, FieldEncoding::kText},
}};

// zjtrans.key: record 1 offset 0, 8 characters of number text, the number of journal lines.
inline constexpr size_t kJournalCountRecordLength = 128;
inline constexpr size_t kJournalCountOffset = 0, kJournalCountWidth = 8;

// zjtrans.dta
// OFFSET WIDTH DESCRIPTION
//      0     8 account number, MbfDouble
//      8     2 journal number, two digits
//     10     6 date MMDDYY
//     16    12 reference
//     28     4 check number, MbfSingle
//     32    40 description
//     72     1 "D" debit or "C" credit
//     73     8 amount in cents, MbfDouble
//     81     2 account code
//     83     1 source
//     84     1 "N" when added
inline constexpr size_t kJournalLineRecordLength = 85;
inline constexpr std::array<LayoutField, 11> kJournalLineFields{{
    {"accountNumber", 0, 8, FieldEncoding::kMbfDouble},
    {"journalNumber", 8, 2, FieldEncoding::kDigitCode},
    {"date", 10, 6, FieldEncoding::kDate},
    {"reference", 16, 12, FieldEncoding::kText},
    {"checkNumber", 28, 4, FieldEncoding::kMbfSingle},
    {"description", 32, 40, FieldEncoding::kText},
    {"side", 72, 1, FieldEncoding::kFlag},
    {"amount", 73, 8, FieldEncoding::kMbfDouble},
    {"accountCode", 81, 2, FieldEncoding::kNumberText},
    {"source", 83, 1, FieldEncoding::kFlag},
    {"added", 84, 1, FieldEncoding::kFlag},
}};
static_assert(records::layoutIsContiguous(kJournalLineFields) &&
              records::layoutWidth(kJournalLineFields) == kJournalLineRecordLength);

// zjver01.dta: record 1 offset 0, 8 characters of number text, the entry count; entry k is record
// k + 1: the journal line's record number (MbfDouble) and "1" added or "2" changed.
inline constexpr size_t kVerificationRecordLength = 9;
inline constexpr size_t kVerificationCountOffset = 0, kVerificationCountWidth = 8;
inline constexpr std::array<LayoutField, 2> kVerificationFields{{
    {"lineRecord", 0, 8, FieldEncoding::kLink},
    {"change", 8, 1, FieldEncoding::kFlag},
}};
static_assert(records::layoutWidth(kVerificationFields) == kVerificationRecordLength);

// zjlog.dta record 1
// OFFSET WIDTH DESCRIPTION
//      0     8 (not read)
//      8     4 lastClosedMonth: MMYY
//     12     8 (not read)
//     20     2 fiscalFirstMonth: two digits
//     22     2 (not read)
inline constexpr size_t kControlRecordLength = 24;
inline constexpr size_t kLastClosedMonthOffset = 8, kLastClosedMonthWidth = 4;
inline constexpr size_t kFiscalFirstMonthOffset = 20, kFiscalFirstMonthWidth = 2;
inline constexpr std::array<LayoutField, 5> kControlFields{{
    {"notRead0", 0, 8, FieldEncoding::kText},
    {"lastClosedMonth", kLastClosedMonthOffset, kLastClosedMonthWidth, FieldEncoding::kText},
    {"notRead12", 12, 8, FieldEncoding::kText},
    {"fiscalFirstMonth", kFiscalFirstMonthOffset, kFiscalFirstMonthWidth, FieldEncoding::kText},
    {"notRead22", 22, 2, FieldEncoding::kText},
}};
static_assert(records::layoutIsContiguous(kControlFields) &&
              records::layoutWidth(kControlFields) == kControlRecordLength);

}  // namespace records::gl
