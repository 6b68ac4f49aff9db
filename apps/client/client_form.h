// The client maintenance screen: its field table (the client number, names, contact, the three
// timekeepers, category, billing frequency, the billable and tax codes, rate and budgets), the
// values as the field editor takes them, their checks, and their way into a client record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/console/field_def.h"
#include "core/console/frame.h"
#include "core/records/client_record.h"

namespace client {

// The fields of the screen, numbered as in the field table; the cursor walks them in order.
enum FormField {
  kFieldNumber = 1,
  kFieldName,
  kFieldName2,
  kFieldSearchName,
  kFieldContact,
  kFieldPhone,
  kFieldPrimary,
  kFieldSecondary,
  kFieldOriginating,
  kFieldCategory,
  kFieldFrequency,
  kFieldBillable,
  kFieldTaxFT,
  kFieldTaxET,
  kFieldTaxAT,
  kFieldRateCode,
  kFieldRate,
  kFieldBudgetHours,
  kFieldBudgetAmount,
  kFieldLast = kFieldBudgetAmount,
};

// The field table text: the number label carries clientTerm, the timekeeper labels
// timekeeperTerm, and the client number field is as wide as the client number layout.
std::string clientFieldTable(std::string_view clientTerm, std::string_view timekeeperTerm,
                             const console::ClientNumberLayout& layout);

// The screen's fields read from the table, every value empty.
console::ScreenFields clientScreen(const console::Frame& frame);

// The values of a new client: tax and rate codes "0", billable "Y", the rest empty.
void newClientValues(console::ScreenFields& screen);
// The values of a client on file, read from its record (the client number field excepted).
void loadClientValues(console::ScreenFields& screen, const records::ClientRecordView& client);
// Stores the values into the client's record; every byte without a field stays as it was.
// With loaded (the values as loadClientValues gave them) only the fields whose value differs
// are stored, so a client written by another program keeps the bytes no one changed.
void storeClientValues(const console::ScreenFields& screen, records::ClientRecordView& client,
                       const std::vector<std::string>* loaded = nullptr);

// The message for a value the field cannot take; empty when it is accepted. The value is
// raised to upper case first (text fields).
std::string checkField(console::ScreenFields& screen, int field,
                       const console::HandoverValues& values);

// The client number typed in the layout; 0 when the text is no client number (not digits
// with at most one point, more digits than the layout holds, below 1 or above
// 999 999 999 999).
double parseClientNumber(std::string_view text, const console::ClientNumberLayout& layout);

}  // namespace client
