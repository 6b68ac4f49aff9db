// The text of a station's verification list: one line per entry with its action, the
// transaction's reference, client number and name, date, timekeeper, code, hours and amount,
// read from the transaction the entry names; a heading above each list.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/frame.h"
#include "core/records/client_files.h"
#include "core/records/record_file.h"
#include "core/records/transaction_files.h"

namespace verify {

inline constexpr std::string_view kColumnHeading =
    "ACT  REF         CLIENT NAME             DATE     TK  CODE    HOURS       AMOUNT";
// The cost list's: a cost has no timekeeper and no hours.
inline constexpr std::string_view kCostColumnHeading =
    "ACT  REF         CLIENT NAME             DATE         CODE                AMOUNT";

// The word of an entry's action: "ADD", "CHG", "DEL" (the letter itself for any other).
std::string actionWord(char action);

// The line of one transaction (fee or cost bytes as stored) for an entry.
std::string entryLine(char action, double sequence, records::TransactionKind kind,
                      std::span<const uint8_t> transaction, const std::string& clientName,
                      const console::ClientNumberLayout& layout);

// The lines of a whole list: title, heading, one line per entry. An entry that names a record
// outside the transaction file says so on its line.
std::vector<std::string> listLines(const console::Frame& frame, records::TransactionKind kind,
                                   records::RecordFile& list, records::TransactionFiles& files,
                                   records::ClientFiles& clients);

}  // namespace verify
