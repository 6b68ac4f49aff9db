/*
 * Moves words between the lines of a block of input fields while one line is edited. The caller
 * passes that line as a separate buffer, which forwardWrap and pullBack rewrite but do not store;
 * they store and draw only the lines beneath it, pushing words down with cascade or drawing them
 * up with closeUp. The lines are a span over strings owned elsewhere, so changes land there
 * directly and the strings must outlive the block.
 */
#include "core/console/word_wrap.h"

namespace console {

namespace {

constexpr auto npos = std::string::npos;

// The length of the text without its trailing blanks.
size_t textEnd(std::string_view text) {
  size_t last = text.find_last_not_of(' ');
  return last == npos ? 0 : last + 1;
}

std::string withoutTrailingBlanks(std::string_view text) {
  return std::string(text.substr(0, textEnd(text)));
}

std::string padded(std::string_view text, size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

}  // namespace

WrapBlock::WrapBlock(std::span<std::string> lines, std::vector<int> positions, int width)
    : lines_(lines), positions_(std::move(positions)), width_(width) {}

std::string WrapBlock::line(int index) const {
  return padded(lines_[index], width_);
}

void WrapBlock::setLine(int index, std::string_view text) {
  lines_[index] = padded(text, width_);
}

void WrapBlock::drawLine(Frame& frame, int index) const {
  frame.selectHighlight();
  frame.positionCursor(positions_[index]);
  std::string text = line(index);
  // An empty line is shown as dots, while the stored line stays blank.
  frame.write(textEnd(text) == 0 ? std::string(width_, '.') : text);
}

std::vector<std::string> WrapBlock::texts() const {
  std::vector<std::string> result;
  for (int index = 0; index < lineCount(); ++index) result.push_back(line(index));
  return result;
}

// Needs one text for each line, as texts returns them; unchanged lines are not redrawn.
void WrapBlock::restore(Frame& frame, const std::vector<std::string>& texts) {
  for (int index = 0; index < lineCount(); ++index) {
    if (line(index) == texts[index]) continue;
    setLine(index, texts[index]);
    drawLine(frame, index);
  }
}

int WrapBlock::forwardWrap(Frame& frame, int index, std::string& buffer, int cursor,
                           std::optional<char> pushedOut) {
  const size_t width = width_;
  std::string moved;
  int nextStart = 0;
  if (cursor >= width_) {
    // Past the end of the line, the unfinished last word moves down whole. With width 10, "my big
    // bro" and a pushed-out w, "brow " moves and the result is 3, the offset behind "bro" in the
    // next line. A line without a blank stays as it is.
    size_t blank = buffer.find_last_of(' ');
    if (blank == npos) return 0;
    moved = buffer.substr(blank + 1);
    nextStart = static_cast<int>(moved.size());
    if (pushedOut && *pushedOut != ' ') moved += std::string(1, *pushedOut) + " ";
    buffer = padded(buffer.substr(0, blank + 1), width);
  } else {
    // Inside the line, the word at the cursor stays and the rest moves: "one two six" with cursor
    // 5 finds the blank at 7, keeps "one two" and moves "six". Without a blank ahead the line is
    // cut at the cursor.
    size_t blank = buffer.find(' ', cursor);
    size_t keep = blank == npos ? cursor : blank;
    moved = buffer.substr(blank == npos ? cursor : blank + 1);
    // The pushed-out character continues the line's last word; a pushed-out blank is the
    // separator itself.
    if (pushedOut) moved += *pushedOut == ' ' ? std::string(" ") : std::string(1, *pushedOut) + " ";
    buffer = padded(buffer.substr(0, keep), width);
  }
  if (isLast(index)) return 0;
  cascade(frame, index + 1, std::move(moved));
  return nextStart;
}

// Puts the text in front of each line in turn and carries the overflow on. With width 10, "brow "
// before "fox jumps" breaks after the blank at 8, keeps "brow fox" and carries "jumps ". A word
// wider than the line is split at the width. The index must be a valid line.
void WrapBlock::cascade(Frame& frame, int index, std::string text) {
  const size_t width = width_;
  for (int i = index;; ++i) {
    std::string below = withoutTrailingBlanks(lines_[i]);
    if (!text.empty() && text.back() != ' ' && !below.empty()) text += ' ';
    std::string combined = text + below;
    size_t keep = combined.size();
    if (textEnd(combined) > width) {
      size_t blank = combined.find_last_of(' ', width - 1);
      keep = blank == npos ? width : blank + 1;
    }
    setLine(i, combined.substr(0, keep));
    drawLine(frame, i);
    std::string rest = withoutTrailingBlanks(std::string_view(combined).substr(keep));
    if (rest.empty() || isLast(i)) return;
    text = rest + " ";
  }
}

bool WrapBlock::pullBack(Frame& frame, int index, std::string& buffer, int cursor) {
  if (isLast(index)) return false;
  std::string next = line(index + 1);
  size_t start = next.find_first_not_of(' ');
  if (start == npos) return false;
  size_t blank = next.find(' ', start);
  std::string word = blank == npos ? withoutTrailingBlanks(next.substr(start))
                                   : next.substr(start, blank - start + 1);
  size_t end = textEnd(buffer);
  // The word includes the blank that follows it, if any, and one more column is counted for the
  // joining blank. With width 10, "one" takes "two " since 3 + 4 + 1 = 8. A cursor beyond the text
  // refuses the pull.
  if (end + word.size() + 1 > static_cast<size_t>(width_) || static_cast<size_t>(cursor) > end) {
    return false;
  }
  buffer = padded(buffer.substr(0, end) + (end > 0 ? " " : "") + word, width_);
  setLine(index + 1, blank == npos ? std::string() : next.substr(blank + 1));
  drawLine(frame, index + 1);
  closeUp(frame, index + 1);
  return true;
}

void WrapBlock::closeUp(Frame& frame, int index) {
  const size_t width = width_;
  // An emptied line is closed by moving the lines below up one place, but only if one of them
  // holds text.
  if (textEnd(line(index)) == 0) {
    bool textBelow = false;
    for (int k = index + 1; k < lineCount(); ++k) textBelow = textBelow || textEnd(line(k)) > 0;
    if (!textBelow) return;
    for (int k = index; !isLast(k); ++k) {
      setLine(k, line(k + 1));
      drawLine(frame, k);
    }
    setLine(lineCount() - 1, "");
    drawLine(frame, lineCount() - 1);
    return;
  }
  // Each line takes as many whole words from the next as fit, and the first that takes none ends
  // the work. With width 10, "six" above "ten eleven" becomes "six ten" above "eleven". A line
  // emptied this way is refilled in the next round.
  for (int k = index; !isLast(k); ++k) {
    std::string upper = withoutTrailingBlanks(line(k));
    std::string lower = line(k + 1);
    size_t pos = lower.find_first_not_of(' ');
    bool moved = false;
    while (pos != npos) {
      size_t blank = lower.find(' ', pos);
      size_t length = (blank == npos ? textEnd(lower) : blank) - pos;
      size_t separator = upper.empty() ? 0 : 1;
      if (upper.size() + separator + length > width) break;
      upper += std::string(separator, ' ') + lower.substr(pos, length);
      moved = true;
      pos = blank == npos ? npos : lower.find_first_not_of(' ', blank);
    }
    if (!moved) return;
    setLine(k, upper);
    setLine(k + 1, pos == npos ? std::string() : lower.substr(pos));
    drawLine(frame, k);
    drawLine(frame, k + 1);
  }
}

WrapBlock blockOfFields(ScreenFields& screen, int first, int last) {
  std::vector<int> positions;
  for (int field = first; field <= last; ++field) {
    positions.push_back(screen.def(field).inputPosition);
  }
  // Fields count from 1, so fields 5 to 8 start at offset 4 and give 4 lines. The width of the
  // first field serves for the whole block.
  std::span<std::string> lines(screen.values().data() + (first - 1),
                               static_cast<size_t>(last - first + 1));
  return WrapBlock(lines, std::move(positions), wholeWidth(screen.def(first).width));
}

}  // namespace console
