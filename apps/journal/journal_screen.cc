// The "< G/L JOURNAL ENTRY >" screen of the journal entry: painting, the field loop with its
// checks, the record number and the confirmation.
#include <cmath>
#include <cstdio>

#include "apps/entry/screen_text.h"
#include "apps/entry/yes_no_question.h"
#include "apps/journal/journal_entry.h"
#include "apps/journal/journal_layout.h"
#include "core/console/dates.h"
#include "core/console/title_box.h"
#include "core/records/number_text.h"

namespace journal {

using records::gl::checkPostingDate;
using records::gl::monthKey;
using records::gl::MonthOfDate;
using records::gl::monthOfDate;
using records::gl::PostingDate;

namespace {

using console::EditEnding;
using records::gl::AccountStatus;
using records::gl::JournalLine;

// The hint is erased with kHintWidth blanks, one fewer than its length. That is enough only
// because its last character is itself a blank; keep this in mind when changing the text.
static_assert(kHint.size() == kHintWidth + 1);

// Takes debit minus credit in cents: 10000 against 7500 gives 2500 and "DB", the reverse gives
// "CR". Sums within the tolerance count as balanced and give two blanks, which also wipe a side
// shown earlier.
std::string sideOf(double difference) {
  if (difference < -kCentsTolerance) return "CR";
  if (difference > kCentsTolerance) return "DB";
  return "  ";
}

}  // namespace

// Writes only the characters of the text. Callers pad it, or blank the row first, where a longer
// text may still be standing.
void JournalEntry::message(int position, std::string_view text, bool bell) {
  if (bell) frame_.console().beep();
  entry::writeHighlight(frame_, position, text);
}

// The line is shown last because showLine also writes the account title and the journal name,
// which have to land on the cleared screen.
void JournalEntry::paint() {
  frame_.clearScreen();
  console::drawTitleBox(frame_, 100, 2, kTitle);
  entry::writeNormal(frame_, kRecordLabelPosition, kRecordLabel);
  char month[16];
  std::snprintf(month, sizeof month, "%02d/%02d", periods_.currentMonth, periods_.currentYear);
  entry::writeNormal(frame_, kCurrentMonthPosition, std::string(kCurrentMonthLabel) + month);
  console::drawLabels(frame_, screen_);
  paintBatchPanel();
  paintReceivablePanel();
  showLine();
}

// Repaints both total rows from group_ and batch_. The balance is printed without a sign, and the
// side beside it tells which total is larger.
void JournalEntry::paintBatchPanel() {
  entry::writeNormal(frame_, kTotalDebitLabel, "TOTAL DB");
  entry::writeNormal(frame_, kTotalCreditLabel, "TOTAL CR");
  entry::writeNormal(frame_, kBalanceLabel, "BALANCE");
  entry::writeNormal(frame_, kCostPaymentLabel, "COST/PYMT:");
  entry::writeNormal(frame_, kCostPaymentAmount, amountText(tx_.amount));
  auto row = [&](int at, const Totals& t, const std::string& label) {
    const double difference = t.debit - t.credit;
    entry::writeNormal(frame_, at + kDebitColumn, amountText(t.debit));
    entry::writeNormal(frame_, at + kCreditColumn, amountText(t.credit));
    entry::writeNormal(frame_, at + kBalanceColumn, amountText(std::fabs(difference)));
    entry::writeNormal(frame_, at + kSideColumn, sideOf(difference));
    entry::writeNormal(frame_, at + kPanelLabelColumn, label);
  };
  // A group check number above zero takes the place of the group reference. The twelve blanks
  // behind it wipe the tail of a longer label painted before.
  const std::string subtotal =
      groupCheck_ > 0
          ? std::string(kSubtotal) + records::numberText(groupCheck_) + std::string(12, ' ')
          : std::string(kSubtotal) + " " + groupReference_;
  row(kGroupRow, group_, subtotal);
  row(kBatchRow, batch_, std::string(kBatchTotal));
}

// Copies one field of line_ into screen_ before drawing it. edit() starts from the value in
// screen_, so a change to line_ has to pass through here or the user edits the old text.
void JournalEntry::showValue(int field) {
  std::string& value = screen_.value(field);
  const JournalLine& l = line_;
  switch (field) {
    case kFieldAccount:
      value = entry::unitsText(l.account());
      break;
    case kFieldJournal:
      value = l.journalText();
      break;
    case kFieldDate:
      value = l.date();
      break;
    case kFieldReference:
      value = l.reference();
      break;
    case kFieldCheck:
      value = entry::unitsText(l.checkNumber());
      break;
    case kFieldDescription:
      value = l.description();
      break;
    case kFieldSide:
      value = std::string(1, l.side());
      break;
    case kFieldAmount:
      value = entry::unitsText(l.amount());
      break;
  }
  console::showField(frame_, console::requestForField(screen_, field));
}

// The checks run here for what they write, and their results are ignored. checkAccount also moves
// accountIndex_ to an account that is on file, so browsing starts from the line shown. The date
// has no name to display and is left out.
void JournalEntry::showLine() {
  for (int f = 1; f <= kFieldCount; ++f) showValue(f);
  checkAccount(CheckStyle::kShown);
  checkJournal(CheckStyle::kShown);
}

// Returns nothing when the user confirms END, 0 when the number is left at zero, and otherwise the
// number of an existing billing line. The number is kept between turns of the loop, so a refused
// entry is offered again for correction.
std::optional<uint64_t> JournalEntry::askRecordNumber() {
  double number = 0;
  for (;;) {
    console::EditRequest request;
    request.position = kRecordPosition;
    request.type = console::kTypeUnsignedDecimal;
    request.width = kRecordWidth;
    request.value = number == 0 ? "" : entry::unitsText(number);
    request.allowEscape = true;
    request.allowNavigation = true;
    const console::EditResult result = console::editField(frame_, request);
    const uint64_t count = desk_.files().lineCount();
    switch (result.ending) {
      case EditEnding::EndEscape:
        // The escape is dealt with here, so the request is cleared before further keys are read.
        frame_.escapeRequested = 0;
        entry::writeHighlight(frame_, kRecordPosition, std::string(kEnd) + "    ");
        // After END only two keys count: Enter confirms it, and the erase key returns to the
        // record number. Other keys are ignored.
        for (;;) {
          const console::Key key = frame_.console().readKey();
          if (key.code == console::kKeyEnter) return std::nullopt;
          if (key.code == frame_.handover().keyEraseLeft()) break;
        }
        continue;
      // F3 and F4 step from the last number accepted from the field, not from digits just typed.
      // With 250 lines on file, advancing stops at 250 and backing up stops at 0, which is shown
      // as an empty field.
      case EditEnding::EndAdvance:
        if (number < static_cast<double>(count)) ++number;
        continue;
      case EditEnding::EndBackUp:
        if (number > 0) --number;
        continue;
      default:
        break;
    }
    number = result.number;
    if (number == 0) return 0;
    // The range is tested on the double, before the conversion to a record number and before the
    // read, so no record outside the file is requested.
    if (number < 1 || number > static_cast<double>(count)) {
      // Padded to 20 characters, which covers the 19 of kNotBilling from an earlier try.
      message(kAccountTitlePosition, std::string(kNotOnFile) + std::string(9, ' '));
      continue;
    }
    const uint64_t record = static_cast<uint64_t>(number);
    // Lines from another source are refused here, which keeps this screen from changing entries
    // that billing did not make.
    if (desk_.files().readLine(record).source() != records::gl::kBillingSource) {
      message(kAccountTitlePosition, kNotBilling);
      continue;
    }
    return record;
  }
}

// The hint appears only on fields that the table marks as navigable and is blanked on the others.
// The result is not yet in line_; storeField puts it there once the ending shows that a value was
// entered.
console::EditResult JournalEntry::edit(int field) {
  const bool navigable = screen_.def(field).navigable();
  entry::writeNormal(frame_, kHintPosition,
                     navigable ? std::string(kHint) : std::string(kHintWidth, ' '));
  console::EditRequest request = console::requestForField(screen_, field);
  request.allowEscape = true;
  return console::editField(frame_, request);
}

void JournalEntry::storeField(int field, const console::EditResult& result) {
  JournalLine& l = line_;
  switch (field) {
    case kFieldAccount:
      l.setAccount(result.units);
      break;
    case kFieldJournal: {
      // Journal numbers are kept as two digits with a leading zero: 7 becomes "07". The remainder
      // keeps the text within the field's width.
      char digits[8];
      std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(result.number) % 100);
      l.setJournalText(digits);
      break;
    }
    case kFieldDate:
      l.setDate(result.text);
      break;
    case kFieldReference:
      l.setReference(result.text);
      break;
    case kFieldCheck:
      l.setCheckNumber(result.number);
      break;
    case kFieldDescription:
      l.setDescription(result.text);
      break;
    case kFieldSide:
      l.setSide(entry::upperCase(result.text)[0]);
      break;
    case kFieldAmount:
      l.setAmount(result.units);
      break;
  }
}

// Steps the field's value in line_ by one, then shows and checks it without the bell. At a limit
// the value stays as it is.
void JournalEntry::browse(int field, bool forward) {
  switch (field) {
    case kFieldAccount: {
      const uint64_t count = desk_.files().accountCount();
      if (forward && accountIndex_ < count) ++accountIndex_;
      if (!forward && accountIndex_ > 1) --accountIndex_;
      // An index of 0 means that no account has been located yet, so the account on the line is
      // left alone. Index 1 is the first key entry.
      if (accountIndex_ >= 1 && accountIndex_ <= count) {
        line_.setAccount(desk_.files().accountAt(accountIndex_).account.accountNumber());
      }
      break;
    }
    case kFieldJournal: {
      const int n = console::integerValue(line_.journalText()) + (forward ? 1 : -1);
      if (n >= 1 && n <= static_cast<int>(records::gl::kJournalCount)) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d", n);
        line_.setJournalText(digits);
      }
      break;
    }
    case kFieldReference: {
      // The reference is stepped as a number and written back right-justified in 12, the layout a
      // prepared line uses for the client number: 4711 becomes 4712 behind eight blanks.
      const double n = records::parseNumberText(line_.reference()) + (forward ? 1 : -1);
      char text[64];
      std::snprintf(text, sizeof text, "%12.0f", n);
      line_.setReference(text);
      break;
    }
    case kFieldCheck: {
      const double n = line_.checkNumber() + (forward ? 1 : -1);
      if (n >= 0) line_.setCheckNumber(n);
      break;
    }
  }
  showValue(field);
  // Refreshes the name beside the field. The result is ignored because browsing stays in the
  // field; the strict check comes when the value is entered.
  checkField(field, CheckStyle::kShown);
}

// Runs one line from the given field until it is written or the user backs out. The value edited
// is stored first and checked afterwards, so line_ can hold a refused value while the loop stays
// on that field.
JournalEntry::Outcome JournalEntry::editFields(int field) {
  for (;;) {
    if (field == kConfirmStep) {
      field = confirm();
      if (field == kConfirmStep) return Outcome::kWritten;
      continue;
    }
    const console::EditResult result = edit(field);
    const bool navigable = screen_.def(field).navigable();
    switch (result.ending) {
      case EditEnding::EndEscape: {
        frame_.escapeRequested = 0;
        // Escape skips the remaining fields. With no failure the result is 0, the same value as
        // kConfirmStep, so the loop goes straight to the confirmation; these two zeros must stay
        // equal. Text typed in the field before the escape is not stored.
        field = firstFailingField(CheckStyle::kEntry);
        continue;
      }
      case EditEnding::EndBackUp:
        // Tested before browsing: on the account, backing up leaves the line unwritten, although
        // the field is navigable.
        if (field == kFieldAccount) return Outcome::kNothingWritten;
        if (navigable) browse(field, false);
        continue;
      case EditEnding::EndAdvance:
        if (navigable) browse(field, true);
        continue;
      case EditEnding::EndLeftPastStart:
        // Stops at the account, because one step lower would be the confirmation.
        if (field > kFieldAccount) --field;
        continue;
      default:
        break;
    }
    storeField(field, result);
    showValue(field);
    if (!checkField(field, CheckStyle::kEntry)) continue;
    // Only entering the account of a line added by hand gives it the account's normal side.
    if (field == kFieldAccount && mode_ == LineMode::kAdd && !preparedLine_) {
      // accountSide_ was set by the account check just passed. The user can still change the side
      // when the loop reaches DB/CR.
      line_.setSide(accountSide_);
      showValue(kFieldSide);
    }
    field = field == kFieldCount ? kConfirmStep : field + 1;
  }
}

// Y writes the line, N returns to the account, and backing up returns to the amount. With another
// answer the question is asked again.
int JournalEntry::confirm() {
  for (;;) {
    entry::writeNormal(frame_, kMessagePosition, std::string(kDateMessageWidth, ' '));
    entry::writeNormal(frame_, kMessagePosition, kConfirm);
    console::EditRequest request;
    request.position = kAnswerPosition;
    request.type = console::kTypeAlpha;
    request.width = 1;
    request.value = " ";
    request.allowNavigation = true;
    const console::EditResult result = console::editField(frame_, request);
    entry::writeNormal(frame_, kMessagePosition, std::string(kDateMessageWidth, ' '));
    if (result.ending == EditEnding::EndBackUp || result.ending == EditEnding::EndLeftPastStart) {
      return kFieldAmount;
    }
    const char answer = entry::upperCase(result.text)[0];
    if (answer == 'N') return kFieldAccount;
    if (answer != 'Y') continue;
    if (!writeLine()) {
      message(kAccountTitlePosition, std::string(kNotOnFile) + std::string(20, ' '));
      return kFieldAccount;
    }
    // Comes after the write has succeeded, so a line refused for its account does not enter the
    // totals.
    addToTotals();
    return kConfirmStep;
  }
}

// Stops at the first failure, so the user gets one message and is placed on the field it belongs
// to.
int JournalEntry::firstFailingField(CheckStyle style) {
  if (!checkAccount(style)) return kFieldAccount;
  if (!checkJournal(style)) return kFieldJournal;
  if (!checkDate(style)) return kFieldDate;
  return 0;
}

// Reference, check number, description and amount have no check of their own and pass.
bool JournalEntry::checkField(int field, CheckStyle style) {
  switch (field) {
    case kFieldAccount:
      return checkAccount(style);
    case kFieldJournal:
      return checkJournal(style);
    case kFieldDate:
      return checkDate(style);
    case kFieldSide:
      return checkSide();
    default:
      return true;
  }
}

bool JournalEntry::checkAccount(CheckStyle style) {
  const records::gl::AccountLookup found = desk_.files().findAccount(line_.account());
  // Heading accounts move the index too, although they cannot be posted to. Without that, F4 would
  // stop at a heading instead of walking past it.
  if (found.status != AccountStatus::kNotOnFile) accountIndex_ = found.index;
  if (found.status == AccountStatus::kFound) {
    // Returns before the title is written and before accountSide_ is set, so checking a prepared
    // line changes neither.
    if (style == CheckStyle::kPrepared) return true;
    entry::writeNormal(frame_, kAccountTitlePosition,
                       entry::padded(found.account.accountTitle(), kNameWidth),
                       entry::TextSource::kDataFile);
    accountSide_ = found.account.normalSide();
    return true;
  }
  // Either text is brought to kNameWidth before it is written, so it covers the title of the
  // account shown before.
  const std::string text = found.status == AccountStatus::kHeading
                               ? std::string(kHeadingAccount)
                               : std::string(kNotOnFile) + std::string(20, ' ');
  switch (style) {
    case CheckStyle::kPrepared:
      frame_.console().beep();
      break;
    case CheckStyle::kShown:
      entry::writeNormal(frame_, kAccountTitlePosition, entry::padded(text, kNameWidth));
      break;
    case CheckStyle::kEntry:
      message(kAccountTitlePosition, entry::padded(text, kNameWidth));
      break;
  }
  return false;
}

// A number without a journal shows NOT ON FILE in place of the name. Entered and prepared lines
// also sound the bell; a line merely shown stays silent.
bool JournalEntry::checkJournal(CheckStyle style) {
  const std::optional<std::string> name =
      desk_.files().journalName(console::integerValue(line_.journalText()));
  if (style != CheckStyle::kPrepared) {
    entry::writeNormal(frame_, kJournalNamePosition,
                       entry::padded(name ? *name : std::string(kNotOnFile), kNameWidth),
                       entry::TextSource::kDataFile);
  }
  if (!name && style != CheckStyle::kShown) frame_.console().beep();
  return name.has_value();
}

// Accepts a date by the fiscal periods. Only an entered date can lead to a question, so a
// prior-year date passes there with Y but fails for a prepared line, where nobody is asked.
bool JournalEntry::checkDate(CheckStyle style) {
  const MonthOfDate date = monthOfDate(line_.date());
  const PostingDate result = checkPostingDate(periods_, date.mm, date.yy);
  if (style != CheckStyle::kEntry) {
    if (result != PostingDate::kAccepted && style == CheckStyle::kPrepared) {
      frame_.console().beep();
    }
    return result == PostingDate::kAccepted;
  }
  entry::writeNormal(frame_, kMessagePosition, std::string(kDateMessageWidth, ' '));
  switch (result) {
    case PostingDate::kTooOld:
      message(kMessagePosition, kTooOld);
      return false;
    case PostingDate::kBeyond:
      message(kMessagePosition, kBeyond);
      return false;
    case PostingDate::kPriorYear: {
      frame_.console().beep();
      // A month before the start of the prior fiscal year belongs to the year before that, and the
      // question then says SECOND.
      const bool second = monthKey(date.mm, date.yy) < periods_.priorYearStartKey;
      const std::string question =
          std::string(kAdjust) + (second ? std::string(kSecond) : "") + std::string(kPriorYear);
      // The answer goes directly behind the question: with SECOND it is 39 characters long, so the
      // answer stands at 1139.
      const char answer =
          entry::askYesNo(frame_, kMessagePosition, question,
                          kMessagePosition + static_cast<int>(question.size()), ' ');
      entry::writeNormal(frame_, kMessagePosition, std::string(kDateMessageWidth, ' '));
      return answer == 'Y';
    }
    case PostingDate::kAccepted:
      // Only a warning: the date is accepted, and the text stays until the message row is next
      // blanked, at the latest by the confirmation.
      if (monthKey(date.mm, date.yy) < periods_.currentMonthKey) {
        message(kMessagePosition, kPriorMonth);
      }
      return true;
  }
  return true;
}

// Expects a capital letter; storeField has already raised a typed "d" to "D".
bool JournalEntry::checkSide() {
  const char side = line_.side();
  if (side == 'D' || side == 'C') return true;
  frame_.console().beep();
  return false;
}

}  // namespace journal
