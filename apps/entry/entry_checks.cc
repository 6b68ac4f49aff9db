/*
 * Checks the date, hold status and tax code for the screens built on EntryDriver. Each method
 * reads its field from screen_, updates the display and answers whether the entry may stand. In
 * the quiet modes the date and hold checks do nothing, while the tax text is still drawn or
 * blanked.
 */
#include "apps/entry/entry_driver.h"
#include "apps/entry/screen_text.h"

namespace entry {
namespace {

constexpr std::string_view kWarning = "WARNING: ";
constexpr std::string_view kNontaxable = "(nontaxable)";

}  // namespace

bool EntryDriver::checkDateYear(int field, CheckMode mode, int blankWidth) {
  if (quiet(mode) || mode_ != EntryMode::kAdd) return true;
  const std::string entered = screen_.value(field);
  const std::string today = frame_.handover().todayDate();
  // Characters 5 and 6 are compared as the year: "010199" gives "99". A date shorter than 6 draws
  // no warning, and the answer is true either way, so another year does not block the entry.
  if (entered.size() >= 6 && today.size() >= 6 && entered.substr(4, 2) != today.substr(4, 2)) {
    writeHighlight(frame_, shape_.messagePosition, kWarning);
    writeNormal(frame_, shape_.messagePosition + static_cast<int>(kWarning.size()),
                std::string("The DATE entered is not for the current year.") + console::kBell);
  } else {
    // The warning takes 9 + 45 = 54 columns, so blankWidth has to be at least that to wipe it.
    writeNormal(frame_, shape_.messagePosition, std::string(blankWidth, ' '));
  }
  return true;
}

bool EntryDriver::checkHoldStatus(int field, CheckMode mode, std::string_view choices) {
  if (quiet(mode)) return true;
  std::string entered = upperCase(screen_.value(field));
  // Stored and shown before the test, so a refused letter turns into a capital too.
  screen_.value(field) = entered;
  showValue(field);
  const char c = entered.empty() ? ' ' : entered[0];
  const bool change = mode_ != EntryMode::kAdd;
  if (c == 'H' || c == 'P' || c == 'S' || (change && c == 'D')) return true;
  message_ = std::string("** INVALID...ENTER ") + (change ? "D," : "") + std::string(choices);
  return false;
}

bool EntryDriver::checkTaxCode(int field, CheckMode mode, const TaxText& shown) {
  if (mode == CheckMode::kBlank) {
    writeNormal(frame_, shown.position, std::string(shown.width, ' '));
    return true;
  }
  const std::string& entered = screen_.value(field);
  const char c = entered.empty() ? ' ' : entered[0];
  if (c < '0' || c > '9') return false;
  // '0' has no rate to look up, while '3' takes salesTaxRates()[3]. Padding to the full width
  // below wipes a longer text shown earlier.
  const std::string text = c == '0' ? std::string(kNontaxable)
                                    : taxRateText(frame_.handover().salesTaxRates()[c - '0']) +
                                          std::string(shown.suffix);
  writeNormal(frame_, shown.position, padded(text, shown.width));
  return true;
}

}  // namespace entry
