/*
 * Lets the user pick a client by typing a number or the start of a name, and returns the client, a
 * wish to add one, or an empty selection for the end. choose repeats the prompt until byNumber or
 * byName gives a selection; an empty optional from them means ask again. lastText_ is the text
 * offered next time and candidate_ the client found by name but not yet confirmed. The display
 * methods draw from the master buffer, so they must follow the read of the record they show.
 */
#include "apps/entry/client_prompt.h"

#include <cmath>
#include <cstdio>

#include "apps/entry/maintenance_visit.h"
#include "apps/entry/screen_text.h"
#include "apps/entry/yes_no_question.h"
#include "core/console/field_editor.h"
#include "core/records/client_lookup.h"
#include "core/records/number_text.h"

namespace entry {
namespace {

using console::EditEnding;

constexpr std::string_view kNotOnFile = "NOT ON FILE";
constexpr std::string_view kEndOfSearch = "END OF SEARCH";
constexpr std::string_view kAddClientQuestion = "ADD NEW CLIENT? (Y/N):  ";
constexpr std::string_view kEndText = "END";
constexpr int kSearchNameWidth = 33;
constexpr int kNameWidth = 50;
constexpr int kRowBlanks = 78;
constexpr int kRow4 = 400;
constexpr size_t kSearchKeyLength = 8;

}  // namespace

ClientPrompt::ClientPrompt(console::Frame& frame, records::ClientFiles& files,
                           ClientPromptLayout layout)
    : frame_(frame),
      files_(files),
      layout_(layout),
      lastText_(frame.clientNumberLayout().width, ' ') {}

ClientSelection ClientPrompt::choose(const std::function<void()>& drawScreen) {
  drawScreen();
  candidate_.reset();
  for (;;) {
    std::string text;
    EditEnding ending = EditEnding::EndEnter;
    // A number left in resumeNumber_ is handled once, as if typed and ended with Enter, without
    // opening the editor.
    if (resumeNumber_ >= 1) {
      text = formatNumber(resumeNumber_);
      resumeNumber_ = 0;
    } else {
      console::EditRequest request;
      request.position = kClientPromptPosition;
      request.type = "A";
      request.width = kClientPromptWidth;
      request.value = lastText_;
      request.allowNavigation = true;
      request.allowEscape = true;
      console::EditResult result = console::editField(frame_, request);
      text = result.text;
      ending = result.ending;
    }
    if (ending == EditEnding::EndEscape) {
      // Escape does not end the prompt at once: Enter confirms the END shown, the erase-left key
      // goes back to the prompt, and other keys are ignored.
      frame_.escapeRequested = 0;
      writeNormal(frame_, kClientPromptPosition, std::string(kClientPromptWidth, ' '));
      writeHighlight(frame_, kClientPromptPosition, kEndText);
      for (;;) {
        console::Key key = frame_.console().readKey();
        if (key.code == console::kKeyEnter) return {};
        if (key.code == frame_.handover().keyEraseLeft()) break;
      }
      drawScreen();
      candidate_.reset();
      continue;
    }
    if (ending == EditEnding::EndLeftPastStart) {
      writeNormal(frame_, kClientPromptPosition, std::string(kClientPromptWidth, ' '));
      continue;
    }
    bool browsing = ending == EditEnding::EndAdvance || ending == EditEnding::EndBackUp;
    bool forward = ending == EditEnding::EndAdvance;
    // Blank text is passed over, unless a browsing key ended it.
    if (!browsing && isBlank(text)) continue;
    std::optional<ClientSelection> choice =
        isNumberEntry(text) ? byNumber(text, browsing, forward) : byName(text, browsing, forward);
    if (choice) return *choice;
  }
}

std::string ClientPrompt::formatNumber(double number) const {
  return console::formatClientNumber(number, frame_.clientNumberLayout());
}

std::optional<double> ClientPrompt::parseNumber(const std::string& text) const {
  std::string digits = trimmedRight(text);
  digits.erase(0, digits.find_first_not_of(' '));
  size_t point = digits.find('.');
  size_t before = point == digits.npos ? digits.size() : point;
  size_t after = point == digits.npos ? 0 : digits.size() - point - 1;
  const console::ClientNumberLayout& layout = frame_.clientNumberLayout();
  bool onePoint = point == digits.npos || digits.find('.', point + 1) == digits.npos;
  bool spaced = digits.find(' ') != digits.npos;
  // Counts the characters on both sides of the point: with 5 before it and 2 decimals, "123.45"
  // passes, while "1.234", "1 2" and "1.2.3" ring the bell and give no number.
  if (!onePoint || spaced || static_cast<int>(after) > layout.decimals ||
      static_cast<int>(before) > layout.digitsBeforePoint) {
    frame_.write(std::string(1, console::kBell));
    return std::nullopt;
  }
  return records::parseNumberText(digits);
}

void ClientPrompt::showCandidate(bool withNumber) {
  records::ClientRecordView client(files_.master.buffer());
  if (withNumber) writeNormal(frame_, kClientNumberPosition, formatNumber(client.clientNumber()));
  writeHighlight(frame_, kClientNamePosition, client.clientName().substr(0, kSearchNameWidth),
                 TextSource::kDataFile);
  writeHighlight(frame_, kClientName2Position, client.clientName2(), TextSource::kDataFile);
}

void ClientPrompt::showSelected() {
  records::ClientRecordView client(files_.master.buffer());
  // Padded so that a shorter name overwrites the rest of a longer text shown before.
  writeNormal(frame_, kClientNamePosition, padded(client.clientName(), kNameWidth),
              TextSource::kDataFile);
  writeNormal(frame_, kClientName2Position, padded(client.clientName2(), kNameWidth),
              TextSource::kDataFile);
}

uint64_t ClientPrompt::step(uint64_t record, records::ClientOrder order, bool forward) {
  // The record count limits the walk, so links that run in a circle past deleted clients end with
  // 0 rather than a hang.
  uint64_t limit = files_.master.physicalCount();
  for (uint64_t steps = 0; steps <= limit; ++steps) {
    uint64_t next = forward ? records::nextClient(files_, record, order)
                            : records::previousClient(files_, record, order);
    if (next == 0) return 0;
    // Looks at the record nextClient or previousClient has just left in the buffer; a deleted one
    // is passed and the walk goes on from it.
    if (!records::ClientRecordView(files_.master.buffer()).isDeleted()) return next;
    record = next;
  }
  return 0;
}

uint64_t ClientPrompt::nearestByNumber(double n, bool forward) {
  // With clients 10 and 20 on file and n at 15, forward takes 20 and backward 10.
  const records::ClientsAround around = records::clientsAroundNumber(files_, n);
  const uint64_t nearest = forward ? around.above : around.below;
  if (nearest == 0) return 0;
  records::readClient(files_, nearest);
  if (!records::ClientRecordView(files_.master.buffer()).isDeleted()) return nearest;
  return step(nearest, records::ClientOrder::kByNumber, forward);
}

std::optional<ClientSelection> ClientPrompt::byName(const std::string& text, bool browsing,
                                                    bool forward) {
  lastText_ = text;
  // The same text again refers to the client already shown: Enter selects it, a browsing key moves
  // to its neighbour. New text merely shows a candidate, whichever key ended it.
  if (candidate_ && candidate_->text == text) {
    if (!browsing) return selected(candidate_->record);
    uint64_t next = step(candidate_->record, records::ClientOrder::kByName, forward);
    if (next == 0) return notFound(kEndOfSearch, 0);
    candidate_->record = next;
    showCandidate(true);
    return std::nullopt;
  }
  std::string key = upperCase(trimmedRight(text)).substr(0, kSearchKeyLength);
  std::optional<uint64_t> found = records::findClientByName(files_, key);
  if (found && records::ClientRecordView(files_.master.buffer()).isDeleted()) {
    // Searches on past the deleted client and accepts the next live one if its search name still
    // begins with the key: for "SMI", SMITH is taken and SNOW is not.
    uint64_t next = step(*found, records::ClientOrder::kByName, true);
    bool matches = next != 0 && records::ClientRecordView(files_.master.buffer())
                                        .searchName()
                                        .compare(0, key.size(), key) == 0;
    found = matches ? std::optional<uint64_t>(next) : std::nullopt;
  }
  if (!found) return notFound(kEndOfSearch, 0);
  candidate_ = Candidate{*found, text};
  showCandidate(true);
  return std::nullopt;
}

std::optional<ClientSelection> ClientPrompt::byNumber(const std::string& text, bool browsing,
                                                      bool forward) {
  std::optional<double> number = parseNumber(text);
  if (!number) {
    lastText_ = text;
    return std::nullopt;
  }
  lastText_ = padded(formatNumber(*number), kClientPromptWidth);
  writeHighlight(frame_, kClientPromptPosition, lastText_);
  candidate_.reset();
  // Zero with Enter asks again, while a browsing key may start from 0.
  if (*number == 0 && !browsing) return std::nullopt;
  std::optional<uint64_t> found = records::findClientByNumber(files_, *number);
  bool live = found && !records::ClientRecordView(files_.master.buffer()).isDeleted();
  // Enter needs a live client with exactly this number. A deleted one is treated as not on file,
  // and the number goes along for a possible new client.
  if (!browsing) return live ? selected(*found) : notFound(kNotOnFile, *number);
  // A deleted client still has its place in the number order, so the step can start from it.
  uint64_t next = found ? step(*found, records::ClientOrder::kByNumber, forward)
                        : nearestByNumber(*number, forward);
  if (next == 0) return notFound(kEndOfSearch, 0);
  records::ClientRecordView client(files_.master.buffer());
  // The number found becomes the offered text, so Enter selects it next and another browsing key
  // goes on from there.
  lastText_ = padded(formatNumber(client.clientNumber()), kClientPromptWidth);
  writeHighlight(frame_, kClientPromptPosition, lastText_);
  showCandidate(false);
  return std::nullopt;
}

std::optional<ClientSelection> ClientPrompt::notFound(std::string_view message,
                                                      double clientNumber) {
  candidate_.reset();
  std::string shown(message);
  shown += console::kBell;
  // Fills up to 50 columns behind the bell; a message longer than kNameWidth would make the
  // unsigned difference wrap.
  shown += std::string(kNameWidth - message.size(), ' ');
  writeHighlight(frame_, kClientNamePosition, shown);
  writeNormal(frame_, kRow4, std::string(kRowBlanks, ' '));
  for (;;) {
    writeNormal(frame_, layout_.questionPosition, kAddClientQuestion);
    LetterAnswer answer = readLetter(frame_, layout_.answerPosition, 'N');
    if (answer.backedUp || (answer.letter != 'Y' && answer.letter != 'N')) continue;
    writeNormal(frame_, layout_.clearedAfterAnswer, std::string(kRowBlanks, ' '));
    if (answer.letter == 'N') return std::nullopt;
    if (clientMaintenanceAllowed(frame_)) {
      return ClientSelection{ClientChoice::kAddClient, 0, clientNumber};
    }
    std::string refusal(kRefusalText);
    refusal += console::kBell;
    // After the refusal the question comes again, and N is the way out.
    writeHighlight(frame_, layout_.refusalPosition, refusal);
  }
}

ClientSelection ClientPrompt::selected(uint64_t record) {
  candidate_.reset();
  // Reads the client again so that showSelected finds this record in the buffer, whatever was read
  // before.
  records::readClient(files_, record);
  showSelected();
  return ClientSelection{ClientChoice::kSelected, record, 0};
}

}  // namespace entry
