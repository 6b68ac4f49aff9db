// The receivable panel of the journal screen: a payment's client position before the payment,
// aged by period, on rows 17 to 22, and its last statement date on row 16.
#include "apps/entry/screen_text.h"
#include "apps/journal/journal_entry.h"
#include "core/console/dates.h"

namespace journal {
namespace {

// Screen positions are row times 100 plus column, so 1700 is the start of row 17 and 1812 is row
// 18, column 12.
constexpr int kHeadingRow = 1700;
constexpr int kColumnHeads = 1812;
constexpr int kFirstAmountRow = 1900;
constexpr int kAmountColumn = 12;
constexpr int kColumnWidth = 11;
// Row 16, above the panel: at 2238 it would write over the finance charges of three periods.
constexpr int kStatementDatePosition = 1600;
constexpr int kHalfRule = 15;
constexpr std::array<std::string_view, 4> kCategories{
    "FEES:", "EXPENSES:", "ADVANCES:", "FIN. CHRG:"};

// Text longer than width comes back uncut, since the padding stops at zero.
std::string rightIn(const std::string& text, int width) {
  return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') +
         text;
}

}  // namespace

void JournalEntry::paintReceivablePanel() {
  if (!tx_.receivable) return;
  const ReceivablePosition& r = *tx_.receivable;
  const std::string term = frame_.handover().clientTerm();
  // The rules shrink by the term's length so that the heading keeps its width: a term of 7 letters
  // leaves 12 dashes before it and 11 after it, 30 characters in all with the term. Beyond 30
  // letters the heading grows.
  const int half = static_cast<int>(term.size()) / 2;
  const int odd = static_cast<int>(term.size()) % 2;
  entry::writeNormal(
      frame_, kHeadingRow,
      std::string(static_cast<size_t>(std::max(0, kHalfRule - half)), '-') + " " + term +
          " ACCOUNTS RECEIVABLE EXCLUDING CURRENT PAYMENT " +
          std::string(static_cast<size_t>(std::max(0, kHalfRule - half - odd)), '-'));
  const std::array<int, 6> limits = frame_.handover().agingLimits();
  int lastUsed = 0;
  for (int k = 1; k <= 5; ++k) {
    if (limits[static_cast<size_t>(k)] > 0) lastUsed = k;
  }
  // One column more than the last limit in use is painted, and it is open-ended: limits 30, 60 and
  // 90 give the heads 30, 60, 90 and 91+, while no limits at all give 0+ alone.
  for (int k = 1; k <= lastUsed + 1; ++k) {
    const int limit = k <= lastUsed ? limits[static_cast<size_t>(k)] : 0;
    std::string head;
    if (k > lastUsed) {
      head = rightIn(
          std::to_string(lastUsed > 0 ? limits[static_cast<size_t>(lastUsed)] + 1 : 0) + "+",
          kColumnWidth);
    } else {
      // A zero limit below the last one in use is a gap: its column gets a blank head, and blanks
      // instead of amounts.
      head =
          limit > 0 ? rightIn(std::to_string(limit), kColumnWidth) : std::string(kColumnWidth, ' ');
    }
    entry::writeNormal(frame_, kColumnHeads + kColumnWidth * (k - 1), head);
    for (int c = 1; c <= 4; ++c) {
      // The second category of the third period stands at 1900 + 100 + 12 + 22 = 2034, which is
      // row 20, column 34.
      const int at = kFirstAmountRow + 100 * (c - 1) + kAmountColumn + kColumnWidth * (k - 1);
      entry::writeNormal(
          frame_, at,
          k <= lastUsed && limit == 0 ? std::string(12, ' ') : amountText(r.aging.at(k, c)));
    }
  }
  for (int c = 1; c <= 4; ++c) {
    entry::writeNormal(frame_, kFirstAmountRow + 100 * (c - 1),
                       kCategories[static_cast<size_t>(c - 1)]);
  }
  entry::writeNormal(frame_, kStatementDatePosition,
                     "LAST STATEMENT DATE: " + (r.lastStatementDate.empty()
                                                    ? std::string(8, ' ')
                                                    : console::displayDate(r.lastStatementDate)));
}

}  // namespace journal
