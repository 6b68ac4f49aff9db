// The title box of the entry screens: a 78-column double-line frame with the title centred in
// its top line, drawn with the code page 437 box characters.
#pragma once

#include <string_view>

#include "core/console/frame.h"

namespace console {

// Code page 437 double-line box characters.
inline constexpr char kBoxTopLeft = static_cast<char>(201);
inline constexpr char kBoxHorizontal = static_cast<char>(205);
inline constexpr char kBoxTopRight = static_cast<char>(187);
inline constexpr char kBoxVertical = static_cast<char>(186);
inline constexpr char kBoxBottomLeft = static_cast<char>(200);
inline constexpr char kBoxBottomRight = static_cast<char>(188);
inline constexpr int kTitleBoxWidth = 78;

// Draws the box with its top-left corner at topLeft (0 = 100) over height rows (at least 2): the
// frame in the normal colour, the title between two blanks in highlight. Rows below row 25 are
// left out.
void drawTitleBox(Frame& frame, int topLeft, int height, std::string_view title);

}  // namespace console
