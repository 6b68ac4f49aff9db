#include "core/console/dates.h"

#include "core/records/day_number.h"
#include "core/records/number_text.h"

namespace console {

namespace {

constexpr int kDayOffset = 3;
constexpr int kYearOffset = 6;

int partValue(const std::string& part) {
  return static_cast<int>(records::parseNumberText(part));
}

// Two digits: a part still holding its placeholder letter ("1D", "YY") is no date.
bool twoDigits(const std::string& part) {
  return part.size() == 2 && part[0] >= '0' && part[0] <= '9' && part[1] >= '0' && part[1] <= '9';
}

bool validMonth(const std::string& mm) {
  int month = partValue(mm);
  return twoDigits(mm) && month >= 1 && month <= 12;
}

// 29 February of a year that is no leap year.
bool notInFebruary(const DateParts& date) {
  return partValue(date.mm) == 2 && !records::isLeapYear(partValue(date.yy)) &&
         partValue(date.dd) > 28;
}

void ringBell(Frame& frame) {
  frame.write(std::string(1, kBell));
}

// Writes text at a position and puts the cursor back where it was.
void writeKeepingCursor(Frame& frame, int position, std::string_view text) {
  Console& console = frame.console();
  int row = console.cursorRow();
  int column = console.cursorColumn();
  frame.positionCursor(position);
  frame.write(text);
  console.moveTo(row, column);
}

void showInvalidDate(Frame& frame) {
  frame.selectHighlight();
  writeKeepingCursor(frame, kInvalidDatePosition, kInvalidDateText);
  frame.selectNormal();
}

void clearInvalidDate(Frame& frame) {
  frame.selectNormal();
  writeKeepingCursor(frame, kInvalidDatePosition, std::string(kInvalidDateClearWidth, ' '));
}

// One two-digit part of a date: type "SN" (month, day) or "N" (year).
EditResult editPart(Frame& frame, int position, std::string_view type, const std::string& value,
                    double lowest = 0, double highest = 0) {
  EditRequest part;
  part.position = position;
  part.type = std::string(type);
  part.width = 2;
  part.value = value;
  part.lowest = lowest;
  part.highest = highest;
  return editField(frame, part);
}

// Where the date editors stand.
enum class DateStep { kMonth, kDay, kYear, kCheck };

bool accepted(EditEnding ending) {
  return ending == EditEnding::EndEnter || ending == EditEnding::EndEmbed;
}

// A day from 1 to the largest day of the date's month (29 for February).
bool validDay(const DateParts& date) {
  int day = partValue(date.dd);
  return twoDigits(date.dd) && day >= 1 && day <= largestDay(partValue(date.mm));
}

// The first part of a whole date that makes it impossible (Check when there is none): a month
// outside 1 to 12, a day outside the month's days (28 in February of a year that is no leap
// year), or a part that is not two digits.
DateStep firstBadPart(const DateParts& date) {
  if (!validMonth(date.mm)) return DateStep::kMonth;
  if (!validDay(date) || notInFebruary(date)) return DateStep::kDay;
  if (!twoDigits(date.yy)) return DateStep::kYear;
  return DateStep::kCheck;
}

// The bell, and on an entry screen the message.
void refuse(Frame& frame, bool withMessage) {
  ringBell(frame);
  if (withMessage) showInvalidDate(frame);
}

// How a date editor takes its day: the day field's range (highest 0 = none) and whether a
// refusal shows the message.
struct DayRule {
  double lowest;
  double highest;
  bool withMessage;
};
constexpr DayRule kEntryDay{0, 0, true};
constexpr DayRule kReportDay{1, 31, false};

// The day of a date editor: back to the month after EndLeftPastStart, on to the year with a
// possible day, else refused and edited again.
DateStep editDay(Frame& frame, int position, DateParts& date, const DayRule& rule) {
  EditResult edited = editPart(frame, position + kDayOffset, kTypeSelfEndDigits, date.dd,
                               rule.lowest, rule.highest);
  if (edited.ending == EditEnding::EndLeftPastStart) return DateStep::kMonth;
  date.dd = edited.text;
  if (validDay(date)) return DateStep::kYear;
  refuse(frame, rule.withMessage);
  return DateStep::kDay;
}

// The year of a date editor: back to the day after EndLeftPastStart, else on to the check with
// the year's ending in ending.
DateStep editYear(Frame& frame, int position, DateParts& date, EditEnding& ending) {
  EditResult edited = editPart(frame, position + kYearOffset, kTypeDigits, date.yy, 0, 99);
  if (edited.ending == EditEnding::EndLeftPastStart) return DateStep::kDay;
  date.yy = edited.text;
  ending = edited.ending;
  return DateStep::kCheck;
}

}  // namespace

EditResult editDateField(Frame& frame, EditRequest& request, bool displayOnly) {
  EditResult result;
  result.text = request.value;
  DateParts date = splitDate(request.value.empty() ? kDatePlaceholder : request.value);
  showDate(frame, request.position, date);
  const int position = request.position;
  const bool allowEscape = request.allowEscape;
  const bool allowNavigation = request.allowNavigation;
  resetOptions(request);
  if (displayOnly) return result;
  DateStep step = DateStep::kMonth;
  for (;;) {
    switch (step) {
      case DateStep::kMonth: {
        EditRequest month{.position = position,
                          .type = std::string(kTypeSelfEndDigits),
                          .width = 2,
                          .value = date.mm,
                          .allowEscape = allowEscape,
                          .allowNavigation = allowNavigation};
        EditResult edited = editField(frame, month);
        result.ending = edited.ending;
        if (!accepted(edited.ending)) return result;
        date.mm = edited.text;
        if (edited.offset == 0) {
          step = DateStep::kCheck;
        } else if (validMonth(date.mm)) {
          step = DateStep::kDay;
        } else {
          refuse(frame, true);
        }
        break;
      }
      case DateStep::kDay:
        step = editDay(frame, position, date, kEntryDay);
        break;
      case DateStep::kYear:
        step = editYear(frame, position, date, result.ending);
        break;
      case DateStep::kCheck:
        // The whole date is tested: going back from a refused day to the month and pressing
        // Enter there comes here with that day.
        step = firstBadPart(date);
        if (step != DateStep::kCheck) {
          refuse(frame, true);
          break;
        }
        clearInvalidDate(frame);
        result.text = date.mm + date.dd + date.yy;
        return result;
    }
  }
}

ReportDateResult editReportDate(Frame& frame, int position, DateParts& date, bool allowEscape) {
  ReportDateResult result{.display = "", .ending = EditEnding::EndEnter};
  DateStep step = DateStep::kMonth;
  showDate(frame, position, date);
  for (;;) {
    switch (step) {
      case DateStep::kMonth: {
        EditRequest month{.position = position,
                          .type = std::string(kTypeSelfEndDigits),
                          .width = 2,
                          .value = date.mm,
                          .lowest = 1,
                          .highest = 12,
                          .allowEscape = allowEscape};
        EditResult edited = editField(frame, month);
        result.ending = edited.ending;
        if (accepted(edited.ending)) date.mm = edited.text;
        bool leaves = edited.ending != EditEnding::EndEnter || edited.offset == 0;
        step = leaves ? DateStep::kCheck : DateStep::kDay;
        break;
      }
      case DateStep::kDay:
        step = editDay(frame, position, date, kReportDay);
        break;
      case DateStep::kYear:
        step = editYear(frame, position, date, result.ending);
        break;
      case DateStep::kCheck:
        if (notInFebruary(date)) {
          date.dd = "28";
          ringBell(frame);
          showDate(frame, position, date);
          step = DateStep::kMonth;
          break;
        }
        // Enter on the month without typing skips the tests of the day and year: a date taken
        // that way is tested whole, and an impossible part is refused with the bell.
        if (result.ending == EditEnding::EndEnter && firstBadPart(date) != DateStep::kCheck) {
          ringBell(frame);
          step = firstBadPart(date);
          break;
        }
        showDate(frame, position, date);
        result.display = date.mm + "/" + date.dd + "/" + date.yy;
        return result;
    }
  }
}

}  // namespace console
