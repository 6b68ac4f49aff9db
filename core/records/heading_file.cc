/*
 * Keeps a heading's text and its used length in step.
 */
#include "core/records/heading_file.h"

#include <algorithm>

namespace records {

std::string HeadingRecord::label() const {
  // A stored 75 is held to 60 and a negative length to 0.
  const int used = std::clamp(headingUsed(), 0, static_cast<int>(kHeadingTextWidth));
  return headingText().substr(0, static_cast<size_t>(used));
}

void HeadingRecord::setLabel(std::string_view label) {
  const std::string_view cut = label.substr(0, std::min(label.size(), kHeadingTextWidth));
  setText(kHeadingTextOffset, kHeadingTextWidth, cut);
  // The length is taken after the cut, so a 70-character label stores 60.
  setNumber(kHeadingUsedOffset, kHeadingUsedWidth, static_cast<double>(cut.size()));
}

}  // namespace records
