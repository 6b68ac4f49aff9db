// The functions the menu offers: the program each one starts and the programOption it hands
// over (the reorganization and the budget program choose their second function by option 2).
#pragma once

#include <array>
#include <string_view>

namespace menu {

struct MenuFunction {
  char key;                  // the digit that chooses it
  std::string_view label;    // as listed
  std::string_view program;  // the program started; empty for the exit
  int option;                // programOption handed to it
};

inline constexpr std::array<MenuFunction, 8> kMenuFunctions{{
    {'1', "FEE ENTRY", "QXFEE", 1},
    {'2', "COST/PAYMENT ENTRY", "QXEXP", 1},
    {'3', "DETAIL WORK-IN-PROCESS REPORT", "QXWIPD", 1},
    {'4', "REORGANIZE DATA FILES", "QXREORG", 1},
    {'5', "CLEAR PRODUCTIVITY TOTALS", "QXREORG", 2},
    {'6', "BUDGET REPORT", "QXBUDPUR", 1},
    {'7', "PURGE ARCHIVE DATA", "QXBUDPUR", 2},
    {'8', "EXIT", "", 0},
}};

}  // namespace menu
