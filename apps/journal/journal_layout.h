// The "< G/L JOURNAL ENTRY >" screen: its field table, the positions of its texts and panels,
// and its messages.
#pragma once

#include <string_view>

namespace journal {

inline constexpr std::string_view kTitle = "< G/L JOURNAL ENTRY >";

// The journal line's fields; the ACCOUNT # width is set from the ledger account layout.
inline constexpr std::string_view kJournalFieldTable =
    "8,"
    "423,\"ACCOUNT #\",\"Y\",434,\"AD\",8,"
    "500,\"JOURNAL #\",\"Y\",511,\"N\",2,"
    "600,\"DATE\",\"N\",611,\"M\",6,"
    "700,\"REFERENCE\",\"Y\",711,\"A\",12,"
    "730,\"CHECK #\",\"Y\",739,\"AD\",7,"
    "800,\"DESC\",\"N\",811,\"A\",40,"
    "900,\"DB/CR\",\"N\",911,\"A\",1,"
    "930,\"AMOUNT\",\"N\",938,\"D\",11.2";

// Field numbers start at 1 and follow the order of the field table, because the field loop moves
// with field + 1 and field - 1. Zero must stay free: the loop uses it for the confirmation step.
inline constexpr int kFieldAccount = 1;
inline constexpr int kFieldJournal = 2;
inline constexpr int kFieldDate = 3;
inline constexpr int kFieldReference = 4;
inline constexpr int kFieldCheck = 5;
inline constexpr int kFieldDescription = 6;
inline constexpr int kFieldSide = 7;
inline constexpr int kFieldAmount = 8;
// Must equal both the count that opens the field table and the number of the last field. The loop
// goes to the confirmation after this field, so a field added behind AMOUNT has to raise it.
inline constexpr int kFieldCount = 8;

// Positions are row * 100 + column: 411 is row 4, column 11.
inline constexpr int kRecordLabelPosition = 400;
inline constexpr int kRecordPosition = 411;
inline constexpr double kRecordWidth = 7;
inline constexpr int kCurrentMonthPosition = 623;
// Shared by the account's title, the account errors and the refusals of a record number, so each
// text written here has to cover what the one before it left.
inline constexpr int kAccountTitlePosition = 448;
inline constexpr int kJournalNamePosition = 523;
inline constexpr int kMessagePosition = 1100;
// Why an automatic entry was not made: the row under the messages, which the question at 1100
// does not write over.
inline constexpr int kAutoFailurePosition = 1200;
// The question "OK? (Y/N):" takes ten columns, 1100 to 1109. The answer at 1111 leaves one blank
// between them.
inline constexpr int kAnswerPosition = 1111;
inline constexpr int kHintPosition = 2325;
inline constexpr int kNameWidth = 30;
// Blanks this wide wipe the longest text of the message row, the 43 characters of kTooOld, as well
// as the 39-character prior-year question with its answer behind it.
inline constexpr int kDateMessageWidth = 60;

inline constexpr std::string_view kRecordLabel = "RECORD #:";
inline constexpr std::string_view kCurrentMonthLabel = "CURRENT MONTH: ";
inline constexpr std::string_view kHint = "F3 - Back up, F4 - Advance          ";
inline constexpr int kHintWidth = 35;
inline constexpr std::string_view kWaiting = "WAITING...KVR FILE IS LOCKED";
inline constexpr std::string_view kCreating = "CREATING KVR JOURNAL ENTRY";
inline constexpr std::string_view kNotOnFile = "NOT ON FILE";
inline constexpr std::string_view kNotBilling = "NOT A BILLING ENTRY";
inline constexpr std::string_view kHeadingAccount = "HEADING/TOTAL/COMMENT ACCOUNT";
inline constexpr std::string_view kEnd = "END";
inline constexpr std::string_view kAutoNotMade = "AUTOMATIC ENTRY NOT MADE: ";
inline constexpr std::string_view kDebitRefused = "DEBIT ACCOUNT NOT ON FILE OR NOT POSTABLE";
inline constexpr std::string_view kCreditRefused = "CREDIT ACCOUNT NOT ON FILE OR NOT POSTABLE";
inline constexpr std::string_view kJournalRefused = "JOURNAL # NOT ON FILE";
inline constexpr std::string_view kDateRefused = "DATE NOT IN AN OPEN MONTH OF THIS FISCAL YEAR";
inline constexpr std::string_view kChartChanged = "AN ACCOUNT LEFT THE CHART, NOTHING WRITTEN";
inline constexpr std::string_view kUnbalanced = "BATCH TOTALS DO NOT BALANCE";
inline constexpr std::string_view kConfirm = "OK? (Y/N):";
inline constexpr std::string_view kTooOld = "** DATE MORE THAN TWO FISCAL YEARS PRIOR **";
// Padded to the 43 characters of kTooOld, so that it covers that text completely.
inline constexpr std::string_view kBeyond = "** DATE BEYOND THE CURRENT MONTH **        ";
inline constexpr std::string_view kPriorMonth = "** PRIOR MONTH ENTRY **";
// checkDate joins these pieces into "ADJUST PRIOR FISCAL YEAR? (Y/N):", with "SECOND " in the
// middle for a date before the start of the prior year.
inline constexpr std::string_view kAdjust = "ADJUST ";
inline constexpr std::string_view kSecond = "SECOND ";
inline constexpr std::string_view kPriorYear = "PRIOR FISCAL YEAR? (Y/N):";

// The batch panel, rows 13 to 15.
inline constexpr int kTotalDebitLabel = 1304;
inline constexpr int kTotalCreditLabel = 1319;
inline constexpr int kBalanceLabel = 1335;
inline constexpr int kCostPaymentLabel = 1356;
inline constexpr int kCostPaymentAmount = 1367;
// A row start is added to a column below: the group's credit stands at 1400 + 16 = 1416.
inline constexpr int kGroupRow = 1400;
inline constexpr int kBatchRow = 1500;
// Amounts are 11 characters wide, so the balance fills columns 31 to 41 and its DB or CR follows
// directly at 42.
inline constexpr int kDebitColumn = 1, kCreditColumn = 16, kBalanceColumn = 31;
inline constexpr int kSideColumn = 42, kPanelLabelColumn = 45;
inline constexpr std::string_view kSubtotal = "SUBTOTAL:";
inline constexpr std::string_view kBatchTotal = "BATCH TOTAL";

}  // namespace journal
