// The fee screen: its title, its field table, the positions of the texts shown beside the
// fields, the names of the transaction types and sources, and the messages of the checks.
#pragma once

#include <string>
#include <string_view>

namespace fee {

inline constexpr std::string_view kTitle = "< ADD/CHANGE/DELETE FEE TRANSACTION >";

// feeFieldTable: 23 fields; the label of field 1 is replaced by timekeeperTerm at start.
inline constexpr std::string_view kFeeFieldTable =
    "23,"
    "600,\"EMPLOYEE\",\"Y\",613,\"A\",3,"
    "642,\"CATEGORY\",\"Y\",652,\"D\",3,"
    "700,\"DATE\",\"N\",713,\"M\",6,"
    "724,\"HOLD/PRINT\",\"N\",736,\"A\",1,"
    "742,\"SALES TAX\",\"0\",753,\"N\",1,"
    "800,\"TRANS CODE\",\"Y\",813,\"A\",3,"
    "824,\"BILL CODE\",\"N\",836,\"N\",1,"
    "842,\"RATE CODE\",\"N\",853,\"N\",1,"
    "900,\"RATE\",\"N\",913,\"AD\",7.2,"
    "924,\"HOURS\",\"N\",931,\"D\",7.2,"
    "942,\"AMOUNT\",\"N\",950,\"D\",10.2,"
    "1000,\"DESCRIPTION\",\"Y\",1013,\"SA\",50,"
    "0,\"\",\"Y\",1113,\"SA\",50,"
    "0,\"\",\"Y\",1213,\"SA\",50,"
    "0,\"\",\"Y\",1313,\"SA\",50,"
    "0,\"\",\"Y\",1413,\"SA\",50,"
    "0,\"\",\"Y\",1513,\"SA\",50,"
    "0,\"\",\"Y\",1613,\"SA\",50,"
    "0,\"\",\"Y\",1713,\"SA\",50,"
    "0,\"\",\"Y\",1813,\"SA\",50,"
    "0,\"\",\"Y\",1913,\"SA\",50,"
    "0,\"\",\"Y\",2013,\"SA\",50,"
    "0,\"\",\"Y\",2113,\"PA\",50";

// The fields by number.
inline constexpr int kFieldTimekeeper = 1;
inline constexpr int kFieldCategory = 2;
// editAt in the field loop gives this field to the date editor instead of the general one.
inline constexpr int kFieldDate = 3;
// Must stay directly before the sales tax field, as the field order steps over hold and tax one
// after the other.
inline constexpr int kFieldHold = 4;
inline constexpr int kFieldSalesTax = 5;
inline constexpr int kFieldTcode = 6;
// Must stay directly before the rate code: nextField passes both with two single steps from the
// transaction code.
inline constexpr int kFieldBillCode = 7;
inline constexpr int kFieldRateCode = 8;
// Rate, hours and amount must stay consecutive, because the field order tests them as the range 9
// to 11.
inline constexpr int kFieldRate = 9;
inline constexpr int kFieldHours = 10;
// The last field with a place in the fee record; the field loop treats higher numbers as
// description lines.
inline constexpr int kFieldAmount = 11;
// Description line n, counted from 0, is field 12 + n.
inline constexpr int kFirstDescField = 12;
// Equals the field count at the head of the table; a line added there has to move this number too.
inline constexpr int kLastDescField = 23;

// Positions of the screen's texts.
inline constexpr int kTimekeeperNumberPosition = 613;
// A text of kNameWidth here covers columns 20 to 39 and stops short of the category label at 642.
inline constexpr int kTimekeeperNamePosition = 620;
inline constexpr int kCategoryTextPosition = 658;
inline constexpr int kSalesTaxTextPosition = 758;
inline constexpr int kShortCodeTextPosition = 819;
// The same place as the input position of field 6 in the table, so the two have to move together.
inline constexpr int kTcodePosition = 813;
inline constexpr int kTypeNamePosition = 1165;
inline constexpr int kNonBillablePosition = 1265;
inline constexpr int kNonPrintablePosition = 1365;
inline constexpr int kRateSourcePosition = 1465;
// Takes the code or kind of rate that applies, while the position above names the client's level
// or the rate file.
inline constexpr int kRateSourceSecondPosition = 1565;

inline constexpr int kNameWidth = 20;
// Reaches the driver through kFeeShape; the check messages below have to fit in it.
inline constexpr int kMessageWidth = 60;
// Room for the longest side texts: "LEVEL 3: RATE" and "NON-PRINTABLE" both take exactly 13
// columns.
inline constexpr int kTextWidth = 13;

inline constexpr std::string_view kNotOnFile = "NOT ON FILE";
inline constexpr std::string_view kNonBillable = "NON-BILLABLE";
inline constexpr std::string_view kNonPrintable = "NON-PRINTABLE";

// Messages of the checks, shown at 2200.
inline constexpr std::string_view kFinanceChargeRefused =
    "** FIN. CHG. CREDIT IS NOT A VALID FEE ENTRY **";
inline constexpr std::string_view kPaymentRefused = "** PAYMENT IS NOT A VALID FEE ENTRY **";
inline constexpr std::string_view kOnlyTextOrProgress =
    "** ONLY TEXT OR PROGRESS FEES CAN BE SAVED **";
inline constexpr std::string_view kInvalidBillCode = "** INVALID BILL CODE MUST BE 0 TO 3 **";
inline constexpr std::string_view kNonBillableCredits = "** NON-BILLABLE CREDITS NOT ALLOWED **";
inline constexpr std::string_view kNonPrintableCredits = "** NON-PRINTABLE CREDITS NOT ALLOWED **";
inline constexpr std::string_view kNonPrintableCredit = "** NON-PRINTABLE CREDIT NOT ALLOWED **";
inline constexpr std::string_view kInvalidRateCode = "** INVALID RATE CODE MUST BE 0 TO 9 **";
inline constexpr std::string_view kRateForText = "** RATE EXCEEDS 0 FOR TEXT ENTRY **";
// The two hours limits, 9999.99 and -999.99, both take seven characters, the width the table gives
// the hours field.
inline constexpr std::string_view kHoursTooHigh = "** HOURS EXCEED 9999.99 HOURS **";
inline constexpr std::string_view kHoursTooLow = "** HOURS LESS THAN -999.99 NOT ALLOWED **";
inline constexpr std::string_view kHoursForText = "** HOURS EXCEED 0 FOR TEXT ENTRY **";
inline constexpr std::string_view kAmountLimit = "** AMOUNT LIMIT EXCEEDED **";
inline constexpr std::string_view kAmountForText = "** AMOUNT EXCEEDS 0 FOR TEXT ENTRY **";
inline constexpr std::string_view kChangeRateQuestion = "CHANGE RATE FIELD? (Y/N):";
inline constexpr std::string_view kRecomputeQuestion = "RECOMPUTE AMOUNT FIELD? (Y/N):";

// The name of a source letter; empty for a letter without one.
std::string_view sourceName(char letter);

}  // namespace fee
