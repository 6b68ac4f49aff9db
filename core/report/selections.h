// The answers of the selection screens of the reports and the purge, with their values at
// program start: date bounds, timekeeper kind and range, client order with name and number
// ranges, code ranges and the billing-frequency selection. A program keeps one of each for the
// whole run, so that every answer is the default of the next report.
#pragma once

#include <string>

#include "core/console/dates.h"
#include "core/console/frame.h"

namespace report {

// Two optional date bounds; each bound keeps its date key for comparisons.
struct DateBounds {
  bool useBeginDate = false;
  bool useEndDate = false;
  console::DateParts beginDate;  // at start: day 01 of the month of todayDate
  console::DateParts endDate;    // at start: todayDate
  long beginKey() const;
  long endKey() const;
  // True when an MMDDYY date lies inside the bounds in use.
  bool contains(std::string_view mmddyy) const;
};

// The timekeeper kind ("P", "S", "O", "W"), the number range as three-character texts
// right-justified with blanks, and the grouping answer.
struct TimekeeperRange {
  std::string timekeeperKind = "P";
  std::string firstTimekeeper;  // at start "  1"
  std::string lastTimekeeper;   // at start timekeeperCount
  bool groupByTimekeeper = true;
  int first() const;
  int last() const;
  // "PRIMARY ", "SECONDARY ", "ORIGINATING " or "WORKING " for the kind.
  std::string word() const;
};

// The client order ("N" or "A"), the name range (eight characters) and the client number range
// (client numbers as the client record holds them, decimals included).
struct ClientRange {
  std::string clientOrder = "N";
  std::string firstName = std::string(8, ' ');
  std::string lastName = "Z";
  double firstClient = 0;
  double lastClient = 0;  // at start the largest number of the layout (all nines)
  std::string acceptedFirstName = std::string(8, ' ');  // the first name accepted last time
  double acceptedFirstClient = 0;                       // the first client accepted last time
  // lastName with its trailing blanks (of the eight characters) replaced by "Z", so that every
  // name beginning with the typed letters lies inside the range.
  std::string paddedLastName() const;
};

// A range of three-digit numbers from 1 to a highest value (the purge's codes).
struct NumberRange {
  int first = 1;
  int last = 1;
};

// The billing-frequency selection: "1" one letter, "2" all but one letter, "3" all.
struct FrequencySelection {
  std::string frequencyMode = "3";
  std::string frequencyLetter;
  // The frequency test of a client by its billing frequency letter (blank when it has none).
  bool matches(char clientLetter) const;
};

struct Selections {
  DateBounds dates;
  TimekeeperRange timekeepers;
  ClientRange clients;
  FrequencySelection frequency;
  NumberRange tcodes;
  NumberRange categories;
};

// The values at program start, from todayDate, the code-table counts and the client layout.
Selections initialSelections(const console::Frame& frame);

// The largest client number of a layout: every digit 9 (999.99 for 6.2).
double largestClientNumber(const console::ClientNumberLayout& layout);

}  // namespace report
