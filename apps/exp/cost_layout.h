// The cost/payment screen: its title, its field table, the positions of the texts shown beside
// the fields and on the balance row, the names of the kinds and sources, and the messages of the
// checks.
#pragma once

#include <string_view>

namespace cost {

inline constexpr std::string_view kTitle = "< ADD/CHANGE/DELETE COST/PAYMENT TRANSACTION >";

// costFieldTable: 20 fields.
inline constexpr std::string_view kCostFieldTable =
    "20,"
    "600,\"DATE\",\"N\",613,\"M\",6,"
    "624,\"HOLD/PRINT\",\"N\",636,\"A\",1,"
    "643,\"SALES TAX\",\"N\",654,\"N\",1,"
    "700,\"TRANS CODE\",\"Y\",713,\"A\",3,"
    "724,\"BILL CODE\",\"N\",735,\"N\",1,"
    "743,\"RATE CODE\",\"N\",754,\"N\",1,"
    "800,\"STATEMENT #\",\"N\",813,\"N\",4,"
    "843,\"AMOUNT\",\"N\",851,\"D\",10.2,"
    "900,\"DESCRIPTION\",\"Y\",913,\"SA\",50,"
    "0,\"\",\"Y\",1013,\"SA\",50,"
    "0,\"\",\"Y\",1113,\"SA\",50,"
    "0,\"\",\"Y\",1213,\"SA\",50,"
    "0,\"\",\"Y\",1313,\"SA\",50,"
    "0,\"\",\"Y\",1413,\"SA\",50,"
    "0,\"\",\"Y\",1513,\"SA\",50,"
    "0,\"\",\"Y\",1613,\"SA\",50,"
    "0,\"\",\"Y\",1713,\"SA\",50,"
    "0,\"\",\"Y\",1813,\"SA\",50,"
    "0,\"\",\"Y\",1913,\"SA\",50,"
    "0,\"\",\"Y\",2013,\"PA\",50";

// The fields by number.
inline constexpr int kFieldDate = 1;
inline constexpr int kFieldHold = 2;
inline constexpr int kFieldSalesTax = 3;
inline constexpr int kFieldTcode = 4;
inline constexpr int kFieldBillCode = 5;
inline constexpr int kFieldRateCode = 6;
inline constexpr int kFieldStatement = 7;
inline constexpr int kFieldAmount = 8;
inline constexpr int kFirstDescField = 9;
inline constexpr int kLastDescField = 20;

// Positions of the screen's texts.
inline constexpr int kSalesTaxTextPosition = 659;
inline constexpr int kTcodePosition = 713;
inline constexpr int kShortCodeTextPosition = 719;
inline constexpr int kUnitsLabelPosition = 824;
inline constexpr int kUnitsPosition = 831;
inline constexpr int kTypeNamePosition = 965;
inline constexpr int kCostKindPosition = 1065;
inline constexpr int kNonBillablePosition = 1165;
inline constexpr int kNonPrintablePosition = 1265;
inline constexpr int kRateTextPosition = 1365;
inline constexpr int kMessagePosition = 2213;
// After a booked cost is changed or deleted: the journal keeps what the add booked.
inline constexpr int kLedgerNotePosition = 2200;
inline constexpr std::string_view kLedgerNote =
    "G/L NOT CHANGED: CORRECT THE JOURNAL BY HAND...DEPRESS ANY KEY";
inline constexpr int kMessageWidth = 65;
inline constexpr int kDateWarningWidth = 60;
inline constexpr int kTextWidth = 13;
inline constexpr int kTaxTextWidth = 12;

// The balance row.
inline constexpr int kBalanceRow = 2100;
inline constexpr int kBalanceRowWidth = 78;
inline constexpr int kCostsLabelPosition = 2118;
inline constexpr int kFinChgLabelPosition = 2138;
inline constexpr int kBalDueLabelPosition = 2159;
inline constexpr int kFeesPosition = 2105;
inline constexpr int kCostsPosition = 2124;
inline constexpr int kFinChgPosition = 2146;
inline constexpr int kBalDuePosition = 2167;

inline constexpr std::string_view kUnitsLabel = "UNITS:";
inline constexpr std::string_view kExpense = "EXPENSE";
inline constexpr std::string_view kAdvance = "ADVANCE";
inline constexpr std::string_view kNonBillable = "NON-BILLABLE";
inline constexpr std::string_view kNonPrintable = "NON-PRINTABLE";
inline constexpr std::string_view kTcodeRate = "TCODE RATE";
inline constexpr std::string_view kTcodeAmount = "TCODE AMOUNT";
inline constexpr std::string_view kCalculating = "CALCULATING ACCOUNTS RECEIVABLE BALANCE";

// Messages of the checks.
inline constexpr std::string_view kProgressFeeRefused =
    "** PROGRESS FEE IS NOT A VALID COST ENTRY **";
inline constexpr std::string_view kFeeCodeRefused = "** FEE TCODE NOT ALLOWED ON A COST ENTRY **";
inline constexpr std::string_view kOnlyTextSaved =
    "** ONLY TEXT COSTS TRANSACTIONS CAN BE SAVED **";
inline constexpr std::string_view kInvalidBillCode = "** INVALID BILL CODE ** ";
inline constexpr std::string_view kNonBillablePayment = "** NON-BILLABLE PAYMENT NOT ALLOWED ** ";
inline constexpr std::string_view kNonBillableFinChg = "NON-BILLABLE FIN CHG CREDIT NOT ALLOWED";
inline constexpr std::string_view kNonBillableCredits = "** NON-BILLABLE CREDITS NOT ALLOWED **";
inline constexpr std::string_view kNonPrintablePayment = "** NON-PRINTABLE PAYMENT NOT ALLOWED *";
inline constexpr std::string_view kNonPrintableCredit = "** NON-PRINTABLE CREDIT NOT ALLOWED **";
inline constexpr std::string_view kInvalidRateCode = "** INVALID RATE CODE **";
inline constexpr std::string_view kRateCodesForPayments =
    "** RATE CODES 7 AND 8 NOT ALLOWED FOR PAYMENTS **";
inline constexpr std::string_view kAmountForText = "** AMOUNT EXCEEDS 0 FOR TEXT ENTRY **";
inline constexpr std::string_view kFinChgPositive = "** FINANCE CHARGE CREDITS MUST BE NEGATIVE **";
inline constexpr std::string_view kFinChgExceeds =
    "** FINANCE CHARGE CREDITS CANNOT EXCEED BALANCE DUE **";
inline constexpr std::string_view kNegativePayment = "** NEGATIVE PAYMENTS NOT ALLOWED **";

// The 13-character name of a cost transaction type: types 7 to 9 take the name two places
// lower in the list of type names, so that type 9 is "FINCHG CREDIT".
std::string_view costTypeName(char digit);
// The name of a source letter; empty for a letter without one.
std::string_view sourceName(char letter);

}  // namespace cost
