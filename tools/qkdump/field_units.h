// The units of the number fields that hold an amount, hours or a rate, by layout and field
// name, so that qkdump --json can say them and a script needs no layout table.
#pragma once

#include <string_view>

namespace qkdump {

// "cents", "hundredths of an hour", "cents per hour", "tenths of a cent per hour", or empty for a
// field that holds none of these. layoutName is the layout's file name ("qkfee.dta",
// "qkfscn01.dta"); a numbered field ("clientRates3", "rateValue12") takes the unit of its kind.
std::string_view fieldUnit(std::string_view layoutName, std::string_view fieldName);

}  // namespace qkdump
