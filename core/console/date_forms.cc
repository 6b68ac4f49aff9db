/*
 * Cuts an entry-form date into its three parts, which the display and sorting forms then join in
 * their own order; nothing here checks that the date exists.
 */
#include "core/console/date_forms.h"

#include <string>

namespace console {

DateParts splitDate(std::string_view mmddyy) {
  // Cuts or pads to six characters so the three substr calls stay in range: "123" gives "12", "3 "
  // and two blanks.
  std::string text(mmddyy.substr(0, 6));
  text.resize(6, ' ');
  return {text.substr(0, 2), text.substr(2, 2), text.substr(4, 2)};
}

std::string displayDate(std::string_view mmddyy) {
  DateParts date = splitDate(mmddyy);
  return date.mm + "/" + date.dd + "/" + date.yy;
}

std::string sortingDate(std::string_view mmddyy) {
  DateParts date = splitDate(mmddyy);
  return date.yy + date.mm + date.dd;
}

int fullYear(int twoDigitYear) {
  // The window turns at 70: 69 gives 2069, 70 gives 1970.
  return twoDigitYear < 70 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

int largestDay(int month) {
  if (month == 2) return 29;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

void showDate(Frame& frame, int position, const DateParts& date) {
  frame.positionCursor(position);
  frame.selectHighlight();
  frame.write(date.mm);
  frame.selectNormal();
  frame.write("/");
  frame.selectHighlight();
  frame.write(date.dd);
  frame.selectNormal();
  frame.write("/");
  frame.selectHighlight();
  frame.write(date.yy);
  frame.selectNormal();
}

}  // namespace console
