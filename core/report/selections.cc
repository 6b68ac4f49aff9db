/*
 * Gives the selection answers their starting values and turns the stored texts into what
 * comparisons need: date keys, numbers and a padded name. initialSelections fills the bounds and
 * ranges at the start; the member functions compute from the current fields at each call, so a
 * changed answer takes effect without a further step. Both bounds of a date range belong to it.
 */
#include "core/report/selections.h"

#include <cmath>

#include "core/console/handover_values.h"
#include "core/records/date_key.h"

namespace report {
namespace {

std::string rightJustified(int number, size_t width) {
  std::string text = std::to_string(number);
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

long keyOf(const console::DateParts& date) {
  return records::dateKey(date.mm + date.dd + date.yy);
}

}  // namespace

long DateBounds::beginKey() const {
  return keyOf(beginDate);
}

long DateBounds::endKey() const {
  return keyOf(endDate);
}

bool DateBounds::contains(std::string_view mmddyy) const {
  const long key = records::dateKey(mmddyy);
  if (useBeginDate && key < beginKey()) return false;
  return !(useEndDate && key > endKey());
}

int TimekeeperRange::first() const {
  return console::integerValue(firstTimekeeper);
}

int TimekeeperRange::last() const {
  return console::integerValue(lastTimekeeper);
}

std::string TimekeeperRange::word() const {
  if (timekeeperKind == "S") return "SECONDARY ";
  if (timekeeperKind == "O") return "ORIGINATING ";
  if (timekeeperKind == "W") return "WORKING ";
  return "PRIMARY ";
}

std::string ClientRange::paddedLastName() const {
  std::string name = lastName;
  name.resize(8, ' ');
  // Works from the end and stops at the first character that is not blank, so blanks inside the
  // name stay: SMITH becomes SMITHZZZ, and an empty name ZZZZZZZZ.
  for (size_t i = name.size(); i > 0 && name[i - 1] == ' '; --i) name[i - 1] = 'Z';
  return name;
}

bool FrequencySelection::matches(char clientLetter) const {
  // Without a letter the comparison uses a blank, so mode "1" then selects the clients that have
  // no frequency letter.
  const char letter = frequencyLetter.empty() ? ' ' : frequencyLetter[0];
  if (frequencyMode == "1") return clientLetter == letter;
  if (frequencyMode == "2") return clientLetter != letter;
  return true;
}

double largestClientNumber(const console::ClientNumberLayout& layout) {
  // Three digits before the point and two decimals give 1000 - 0.01 = 999.99.
  return std::pow(10.0, layout.digitsBeforePoint) - std::pow(10.0, -layout.decimals);
}

Selections initialSelections(const console::Frame& frame) {
  const console::HandoverValues& values = frame.handover();
  Selections s;
  s.dates.endDate = console::splitDate(values.todayDate());
  s.dates.beginDate = s.dates.endDate;
  s.dates.beginDate.dd = "01";
  s.timekeepers.firstTimekeeper = rightJustified(1, 3);
  s.timekeepers.lastTimekeeper = rightJustified(values.timekeeperCount(), 3);
  s.clients.lastClient = largestClientNumber(frame.clientNumberLayout());
  s.tcodes = {1, values.tcodeCount()};
  s.categories = {1, values.categoryCount()};
  return s;
}

}  // namespace report
