// The message and question lines of the suite's small programs (menu, client maintenance,
// verification list): messages on row 22 in highlight with the bell, and one-letter questions
// answered with the field editor, lower case taken as upper case.
#pragma once

#include <string_view>

#include "core/console/frame.h"

namespace console {

inline constexpr int kMessagePosition = 2200;
inline constexpr int kQuestionPosition = 2100;

// Writes text at row 22 in highlight, padded to 78 columns, and rings the bell.
void showMessage(Frame& frame, std::string_view text);
// Blanks row 22.
void clearMessage(Frame& frame);
// Blanks the 78 columns of row at position (a ScreenPos at column 0).
void clearRow(Frame& frame, int position);

// Asks prompt at position (the prompt ends in two blanks; the answer goes on the last one) until
// the answer is one of allowed (lower case raised); Enter takes defaultAnswer. With allowEscape
// the escape key ends the question and gives 0 (escapeRequested is cleared again).
char askLetter(Frame& frame, int position, std::string_view prompt, std::string_view allowed,
               char defaultAnswer, bool allowEscape);

}  // namespace console
