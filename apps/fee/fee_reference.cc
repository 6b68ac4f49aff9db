/*
 * Runs the reference number prompt and loads the fee it names, as a new entry or as a stored one
 * to change. referencePrompt loops until a load succeeds or the operator steps back; load goes to
 * loadNew for 0 and otherwise looks the record up and calls loadStored. Both loaders reset the
 * state shared with the field loop: the mode, the cursor hint, the first-pass flags and the values
 * that later changes are compared with. repaint and showBlank bring the screen in line with the
 * record.
 */
#include <cstdio>

#include "apps/entry/screen_text.h"
#include "apps/fee/fee_entry.h"
#include "apps/fee/fee_layout.h"
#include "core/records/code_tables.h"
#include "core/records/file_catalogue.h"
#include "core/records/number_text.h"

namespace fee {
namespace {

constexpr int kReferenceWidth = 5;

std::string fiveDigits(uint64_t n) {
  char text[32];
  // Keeps the number to five digits: 7 becomes 00007 and 123456 becomes 23456.
  std::snprintf(text, sizeof text, "%05llu", static_cast<unsigned long long>(n % 100000));
  return text;
}

}  // namespace

// True once a fee is ready for the field loop, false when the operator leaves the prompt to the
// left.
bool FeeEntry::referencePrompt() {
  for (;;) {
    entry::writeNormal(frame_, entry::kKeyHintPosition, entry::kHintBrowse);
    console::EditRequest request;
    request.position = kReferencePosition;
    request.type = "N";
    request.width = kReferenceWidth;
    request.value = fiveDigits(reference_);
    request.allowNavigation = true;
    request.allowEscape = true;
    console::EditResult result = console::editField(frame_, request);
    entry::LoadStatus status;
    switch (result.ending) {
      case console::EditEnding::EndLeftPastStart:
        return false;
      case console::EditEnding::EndEscape:
        frame_.escapeRequested = 0;
        // Escape takes the fee last saved; when that sequence is 0, load starts a new fee instead.
        status = load(static_cast<uint64_t>(lastSavedSequence_));
        break;
      case console::EditEnding::EndAdvance:
      case console::EditEnding::EndBackUp: {
        // Browsing starts from the reference shown, or from the last saved one when that is 0.
        uint64_t from = reference_ == 0 ? static_cast<uint64_t>(lastSavedSequence_) : reference_;
        entry::FoundTransaction found = entry::browseTransaction(
            files_.transactions, client(), from, result.ending == console::EditEnding::EndAdvance);
        showLoadMessage(found.status);
        if (found.status != entry::LoadStatus::kLoaded) {
          reference_ = found.sequence;
          frame_.write(std::string(1, console::kBell));
          continue;
        }
        // A browsed fee is loaded and painted, but the prompt stays open so that browsing can go
        // on; entering the number shown then takes it.
        loadStored(found.record, found.sequence);
        repaint();
        warnFileSpace();
        continue;
      }
      default: {
        uint64_t n = static_cast<uint64_t>(result.number);
        // One past the client's fee count means a new fee: with a count of 12, an entered 13 is
        // turned into 0, which load takes as new.
        if (static_cast<double>(n) == client().feeCount() + 1) n = 0;
        status = load(n);
        break;
      }
    }
    showLoadMessage(status);
    if (status != entry::LoadStatus::kLoaded) {
      frame_.write(std::string(1, console::kBell));
      continue;
    }
    // loadNew has already drawn its blank screen, so only a stored fee is painted here.
    if (mode_ == entry::EntryMode::kChange) repaint();
    warnFileSpace();
    return true;
  }
}

entry::LoadStatus FeeEntry::load(uint64_t reference) {
  if (reference == 0) {
    loadNew();
    return entry::LoadStatus::kLoaded;
  }
  entry::FoundTransaction found = entry::findTransaction(files_.transactions, client(), reference);
  if (found.status == entry::LoadStatus::kLoaded) {
    loadStored(found.record, reference);
  } else {
    // Keeps the refused number so that the prompt offers it again. For a deleted fee the record is
    // reset too, so that nothing of the fee loaded before stays in it.
    reference_ = reference;
    if (found.status == entry::LoadStatus::kDeleted) resetToTemplate();
  }
  return found.status;
}

void FeeEntry::resetToTemplate() {
  trans_ = template_;
  trans().setHours(0);
  trans().setAmount(0);
  std::span<std::string> lines = descriptionLines();
  std::fill(lines.begin(), lines.end(), std::string(entry::kDescriptionWidth, ' '));
}

void FeeEntry::loadNew() {
  mode_ = entry::EntryMode::kAdd;
  reference_ = static_cast<uint64_t>(client().feeCount()) + 1;
  entry::writeHighlight(frame_, kReferencePosition, fiveDigits(reference_));
  // Has to come before the client's category and timekeeper are set, as copying the template would
  // overwrite them.
  resetToTemplate();
  trans().setCategory(client().clientCategoryText());
  if (useClientTimekeeper_) trans().setTimekeeper(client().primaryTimekeeperText());
  transRecord_ = 0;
  lineRecords_.clear();
  standardText_ = entry::blankLines();
  loadedAmount_ = 0;
  loadedBillCode_ = ' ';
  loadedHold_ = ' ';
  // No rate code digit equals -1, so the rate counts as not yet determined.
  rateCodeOfRate_ = -1;
  codeBefore_ = 0;
  amountHours_ = 0;
  amountRate_ = 0;
  effectiveCode_ = trans().rateCode() - '0';
  hint_ = entry::CursorHint{};
  hintedField_ = 0;
  firstPass_ = true;
  embedUsed_ = false;
  for (int f = 1; f <= screen_.count(); ++f) screen_.value(f) = valueFromRecord(f);
  showBlank();
}

void FeeEntry::loadStored(uint64_t record, uint64_t reference) {
  mode_ = entry::EntryMode::kChange;
  reference_ = reference;
  transRecord_ = record;
  // Copies the record out of the file's buffer, which must still hold the fee just found, so no
  // other transaction may be read in between.
  auto stored = files_.transactions.transactions.buffer();
  std::copy_n(stored.begin(), trans_.size(), trans_.begin());
  lineRecords_.clear();
  std::span<std::string> lines = descriptionLines();
  std::fill(lines.begin(), lines.end(), std::string(entry::kDescriptionWidth, ' '));
  std::vector<records::StoredLine> stored_lines =
      records::readLines(files_.transactions, trans().firstDesc());
  for (size_t i = 0; i < stored_lines.size(); ++i) {
    lines[i] = stored_lines[i].text;
    lineRecords_.push_back(stored_lines[i].record);
  }
  hint_ = entry::CursorHint{};
  int code = static_cast<int>(records::parseNumberText(trans().tcode()));
  // Only a fee without stored lines gets the standard text, and the range test keeps readTcode to
  // numbers within the code count.
  if (trans().firstDesc() == 0 && code >= 1 && code <= frame_.handover().tcodeCount()) {
    // The code's standard text, placed as the code field places it, with its cursor hint.
    records::TcodeRecord standard = records::readTcode(tcodes_.codes, code);
    entry::StandardDescription placed = entry::standardDescription(tcodes_, standard);
    std::copy(placed.lines.begin(), placed.lines.end(), lines.begin());
    hint_ = placed.hint;
  }
  loadedAmount_ = trans().amount();
  loadedBillCode_ = trans().billCode();
  loadedHold_ = trans().holdStatus();
  rateCodeOfRate_ = trans().rateCode() - '0';
  codeBefore_ = code;
  amountHours_ = trans().hours();
  amountRate_ = trans().rate();
  effectiveCode_ = rateCodeOfRate_;
  hintedField_ = 0;
  // Keeps fieldLoop from marking a hinted line, so the shortcut that repeats the previous
  // description stays off for stored fees.
  firstPass_ = false;
  embedUsed_ = false;
  // Stops at the amount because the description lines were filled above.
  for (int f = 1; f <= kFieldAmount; ++f) screen_.value(f) = valueFromRecord(f);
}

void FeeEntry::showLoadMessage(entry::LoadStatus status) {
  std::string_view message = status == entry::LoadStatus::kNotOnFile ? kNotOnFile
                             : status == entry::LoadStatus::kDeleted ? kDeleted
                                                                     : std::string_view();
  // Padding to the full width wipes an earlier message, and a successful load writes blanks only.
  entry::writeHighlight(frame_, kLoadMessagePosition, entry::padded(message, kLoadMessageWidth));
}

void FeeEntry::warnFileSpace() {
  const uint64_t limit = records::kMaxTransactionRecords;
  if (files_.transactionRecords < limit - records::kRecordsLeftWarning) return;
  frame_.positionCursor(entry::kMessageLine);
  frame_.selectNormalBlink();
  frame_.write("WARNING");
  frame_.selectNormal();
  // The counts are unsigned: without min, a file above the limit would give a huge number instead
  // of 0.
  double left = static_cast<double>(limit - std::min(limit, files_.transactionRecords));
  frame_.write(" - FILE SPACE FOR ONLY" + entry::blankedNumber(left) +
               " MORE RECORD(S) REMAINING.");
}

void FeeEntry::repaint() {
  entry::writeHighlight(frame_, kReferencePosition, fiveDigits(reference_));
  // Replaces screen values that were never stored with those of the record before anything is
  // drawn.
  for (int f = 1; f <= kFieldAmount; ++f) screen_.value(f) = valueFromRecord(f);
  for (int f = 1; f <= screen_.count(); ++f) showValue(f);
  std::string_view name = sourceName(trans().source());
  // A letter without a name leaves the earlier name in sourceName_, which is then shown again.
  if (!name.empty()) sourceName_ = std::string(name);
  entry::writeNormal(frame_, kLoadMessagePosition,
                     std::string(kSourceLabel) + entry::padded(sourceName_, kTextWidth));
  checkTimekeeper(CheckMode::kRepaint);
  checkCategory(CheckMode::kRepaint);
  checkTcode(CheckMode::kRepaint);
  entry::writeNormal(frame_, kTypeNamePosition, transTypeName(trans().transType()));
  showBillCodeTexts(CheckMode::kRepaint);
  // The source of the rate as it stands (the rate code as loaded, or as last determined), not
  // worked out again from today's files.
  showRateSource(CheckMode::kRepaint);
  checkSalesTax(CheckMode::kRepaint);
}

void FeeEntry::showBlank() {
  for (int f = 1; f <= kFieldAmount; ++f) {
    const console::FieldDef& def = screen_.def(f);
    // The table gives the date a width of 6, but it takes 8 columns on screen, so its blanks are
    // counted here.
    int width = def.type == "M" ? 8 : console::wholeWidth(def.width);
    entry::writeNormal(frame_, def.inputPosition, std::string(width, ' '));
  }
  // The blanks were written past showValue, so what is remembered as shown for these fields no
  // longer matches the screen and is dropped.
  forgetShown(1, kFieldAmount);
  for (int f = kFirstDescField; f <= kLastDescField; ++f) showValue(f);
  checkTimekeeper(CheckMode::kBlank);
  checkCategory(CheckMode::kBlank);
  checkSalesTax(CheckMode::kBlank);
  checkTcode(CheckMode::kBlank);
  entry::writeNormal(frame_, kTypeNamePosition, std::string(kTextWidth, ' '));
  showBillCodeTexts(CheckMode::kBlank);
  showRateSource(CheckMode::kBlank);
}

}  // namespace fee
