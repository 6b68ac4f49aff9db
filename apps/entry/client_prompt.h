// Client selection of the entry screens: the prompt at 313 takes a client number or a search
// name; F4 and F3 step through the clients in number or name order, passing over deleted ones;
// a client not found offers client maintenance; the escape key followed by Enter ends the run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/console/frame.h"
#include "core/records/client_files.h"
#include "core/records/client_record.h"

namespace entry {

// Where a screen asks "ADD NEW CLIENT? (Y/N):  ", which row it clears after the answer, and
// where the refusal of client maintenance goes.
struct ClientPromptLayout {
  int questionPosition;
  int answerPosition;
  int clearedAfterAnswer;  // ScreenPos of the start of the row cleared with 78 blanks
  int refusalPosition;
};
inline constexpr ClientPromptLayout kFeeClientPrompt{2100, 2123, 2100, 2130};
inline constexpr ClientPromptLayout kCostClientPrompt{2200, 2223, 2200, 2230};

inline constexpr int kClientPromptPosition = 313;
inline constexpr int kClientPromptWidth = 12;
inline constexpr int kClientNamePosition = 327;
inline constexpr int kClientNumberPosition = 360;
inline constexpr int kClientName2Position = 427;

enum class ClientChoice { kSelected, kEndRun, kAddClient };

struct ClientSelection {
  ClientChoice choice = ClientChoice::kEndRun;
  uint64_t record = 0;      // kSelected: the client, read into the master file's buffer
  double clientNumber = 0;  // kAddClient: the number typed after "NOT ON FILE", else 0
};

class ClientPrompt {
 public:
  ClientPrompt(console::Frame& frame, records::ClientFiles& files, ClientPromptLayout layout);

  // Asks until a client is selected, client maintenance is wanted or the run is to end.
  // drawScreen draws the screen afresh; it runs first and again after erase-left at "END".
  ClientSelection choose(const std::function<void()>& drawScreen);
  // The next choose searches this number at once instead of asking (after client maintenance).
  void resumeWith(double clientNumber) { resumeNumber_ = clientNumber; }
  // The text typed last, the start of the next prompt.
  const std::string& lastText() const { return lastText_; }

 private:
  struct Candidate {
    uint64_t record = 0;
    std::string text;  // the prompt text it was found for
  };

  // The number in the width and decimals of the client number layout.
  std::string formatNumber(double number) const;
  // Nothing when the text breaks the layout (the bell has sounded).
  std::optional<double> parseNumber(const std::string& text) const;
  // Shows the client of the master buffer while searching: name and second line highlighted.
  void showCandidate(bool withNumber);
  void showSelected();
  // Steps from record in order and direction over deleted clients; 0 past the end.
  uint64_t step(uint64_t record, records::ClientOrder order, bool forward);
  // The first live client above (forward) or the last below n in number order, chains included;
  // 0 when none.
  uint64_t nearestByNumber(double n, bool forward);
  // "NOT ON FILE" or "END OF SEARCH", then the question; a selection for "Y".
  std::optional<ClientSelection> notFound(std::string_view message, double clientNumber);
  std::optional<ClientSelection> byName(const std::string& text, bool browsing, bool forward);
  std::optional<ClientSelection> byNumber(const std::string& text, bool browsing, bool forward);
  ClientSelection selected(uint64_t record);

  console::Frame& frame_;
  records::ClientFiles& files_;
  ClientPromptLayout layout_;
  std::string lastText_;
  double resumeNumber_ = 0;
  std::optional<Candidate> candidate_;
};

}  // namespace entry
