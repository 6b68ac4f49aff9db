/*
 * Drives a real terminal through wide-character curses. Text goes into grid_, and flush compares
 * that with drawn_, the grid as last painted, to redraw the cells that differ. Keys travel the
 * other way: nextTerminalKey reads curses codes and keyOf turns them into PC codes, while
 * waitForKey flushes first and then waits in short steps so that signals and hang-ups are noticed.
 * A resize, a too-small terminal or a new highlight colour sets redrawAll_, which makes the next
 * full flush paint every cell.
 */
#include "core/console/terminal_console.h"

#define NCURSES_NOMACROS
// Both macros must be set before curses.h is included: this one brings in the wide-character
// calls, the other keeps curses from defining function-like macros, such as clear(), that clash
// with method names.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/console/code_page.h"
#include "core/console/termination.h"

namespace console {
namespace {

// Curses colour of each of the PC's eight base colours (black, blue, green, cyan, red, magenta,
// brown, grey).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Codes given to Ctrl+Left and Ctrl+Right when the terminal description has no key for them.
constexpr int kOwnCtrlLeft = KEY_MAX + 1;
constexpr int kOwnCtrlRight = KEY_MAX + 2;

constexpr int kScanHome = 71;
constexpr int kScanPageUp = 73;
constexpr int kScanPageDown = 81;
constexpr int kScanShiftTab = 15;

// tigetstr answers null for a capability the terminal lacks and -1 for a name that is no string
// capability; neither may be used as a string.
bool usable(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

// The curses code of a key named by a terminal capability (kLFT5, kRIT5); a code of our own,
// bound to the capability's sequence and to fallback, when curses does not know it.
int keyFor(const char* capability, const char* fallback, int ownCode) {
  const char* sequence = tigetstr(capability);
  if (usable(sequence)) {
    // A positive answer is the code curses already gives for the sequence, and it wins. Zero means
    // unbound. A negative one means that the sequence conflicts with longer bound ones, so it is
    // left alone and the fallback is tried.
    int code = key_defined(sequence);
    if (code > 0) return code;
    if (code == 0) define_key(sequence, ownCode);
  }
  if (key_defined(fallback) == 0) define_key(fallback, ownCode);
  return ownCode;
}

// One of the box characters, which curses draws as lines even without a UTF-8 locale.
const cchar_t* boxCharacter(uint8_t code) {
  switch (code) {
    case 201:
      return WACS_D_ULCORNER;
    case 187:
      return WACS_D_URCORNER;
    case 200:
      return WACS_D_LLCORNER;
    case 188:
      return WACS_D_LRCORNER;
    case 205:
      return WACS_D_HLINE;
    case 186:
      return WACS_D_VLINE;
    case 218:
      return WACS_ULCORNER;
    case 191:
      return WACS_URCORNER;
    case 192:
      return WACS_LLCORNER;
    case 217:
      return WACS_LRCORNER;
    case 196:
      return WACS_HLINE;
    case 179:
      return WACS_VLINE;
    default:
      return nullptr;
  }
}

}  // namespace

struct TerminalConsole::Terminal {
  FILE* in = nullptr;
  FILE* out = nullptr;
  SCREEN* screen = nullptr;
  bool colour = false;
  bool sixteenColours = false;
  bool utf8 = false;
  int ctrlLeft = kOwnCtrlLeft;
  int ctrlRight = kOwnCtrlRight;
  int highlight = -1;                // the colour shown bold without colours; -1: 8 to 15
  const char* shapeSet = nullptr;    // Ss: DECSCUSR-style cursor shape
  const char* shapeReset = nullptr;  // Se: the terminal's own cursor again
  bool shapeChanged = false;

  // Also runs for a half-opened terminal, hence the tests. The cursor reset and endwin still write
  // to out, so the streams are closed last.
  ~Terminal() {
    if (screen) {
      if (shapeChanged && shapeReset) {
        std::fputs(shapeReset, out);
        std::fflush(out);
      }
      endwin();
      delscreen(screen);
    }
    if (in) std::fclose(in);
    if (out) std::fclose(out);
  }

  void setUpColours() {
    const char* noColour = std::getenv("NO_COLOR");
    if ((noColour && *noColour) || !has_colors()) return;
    start_color();
    colour = true;
    // Pair 0 is reserved by curses, so the 16 colours take pairs 1 to 16 and need more than 16
    // pairs in all.
    sixteenColours = COLORS >= 16 && COLOR_PAIRS > 16;
    for (int pc = 0; pc < (sixteenColours ? 16 : 8); ++pc) {
      // PC and curses number the colours differently: PC 12 has low bits 4, which is COLOR_RED
      // (1), and its bright bit adds 8, giving curses colour 9 in pair 13.
      short fore = static_cast<short>(kCursesColour[pc & 7] + (pc & 8));
      init_pair(static_cast<short>(pc + 1), fore, COLOR_BLACK);
    }
  }

  void setUpKeys() {
    ctrlLeft = keyFor("kLFT5", "\033[1;5D", kOwnCtrlLeft);
    ctrlRight = keyFor("kRIT5", "\033[1;5C", kOwnCtrlRight);
    // Common sequences for Home, End and the Ctrl arrows that the terminal description may lack.
    // The table uses ctrlLeft and ctrlRight, so these must be settled first; a sequence already
    // bound keeps its meaning.
    struct Alternative {
      const char* sequence;
      int code;
    } alternatives[] = {{"\033[1~", KEY_HOME},    {"\033[4~", KEY_END},   {"\033[H", KEY_HOME},
                        {"\033[F", KEY_END},      {"\033OH", KEY_HOME},   {"\033OF", KEY_END},
                        {"\033[1;5C", ctrlRight}, {"\033[1;5D", ctrlLeft}};
    for (const Alternative& alternative : alternatives) {
      if (key_defined(alternative.sequence) == 0)
        define_key(alternative.sequence, alternative.code);
    }
  }

  // The attributes and pair that show a PC colour (+16 blinks).
  void attributesOf(int pcColour, attr_t& attributes, short& pair) const {
    attributes = (pcColour & 16) ? A_BLINK : A_NORMAL;
    pair = 0;
    int base = pcColour & 15;
    if (!colour) {
      if (highlight >= 0 ? base == highlight : base >= 8) attributes |= A_BOLD;
    } else if (sixteenColours) {
      pair = static_cast<short>(base + 1);
    } else {
      // With eight colours brightness becomes bold: colour 30 is blink (16) plus base 14, shown as
      // pair 7 in bold. With sixteen it would be pair 15 without bold.
      pair = static_cast<short>((base & 7) + 1);
      if (base >= 8) attributes |= A_BOLD;
    }
  }
};

std::unique_ptr<TerminalConsole> TerminalConsole::open(std::string& why) {
  const char* term = std::getenv("TERM");
  if (!term || !*term || std::strcmp(term, "dumb") == 0) {
    why = "no terminal: TERM is unset or dumb (use --headless)";
    return nullptr;
  }
  // From here on, each early return lets the destructor close what has been opened so far.
  auto terminal = std::make_unique<Terminal>();
  terminal->out = std::fopen("/dev/tty", "w");
  terminal->in = std::fopen("/dev/tty", "r");
  if (!terminal->out || !terminal->in) {
    why = "no terminal: /dev/tty cannot be opened (use --headless)";
    return nullptr;
  }
  // Must come before nl_langinfo and newterm, which both go by the locale in force.
  std::setlocale(LC_ALL, "");
  terminal->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  terminal->screen = newterm(nullptr, terminal->out, terminal->in);
  if (!terminal->screen) {
    why = std::string("no terminal: cannot drive TERM=") + term;
    return nullptr;
  }
  set_term(terminal->screen);
  // Ctrl+C and its like now arrive as ordinary key codes instead of raising signals.
  raw();
  noecho();
  // Keeps Enter as code 13; otherwise the carriage return would be read as a line feed, 10.
  nonl();
  keypad(stdscr, TRUE);
  // A read with no key waiting returns ERR at once. pollKey and the timed wait in waitForKey
  // depend on it.
  nodelay(stdscr, TRUE);
  // The milliseconds curses waits after an escape to tell the key alone from the start of a
  // sequence; a value in the environment takes precedence.
  if (!std::getenv("ESCDELAY")) set_escdelay(25);
  terminal->setUpColours();
  terminal->setUpKeys();
  const char* shapeSet = tigetstr("Ss");
  const char* shapeReset = tigetstr("Se");
  if (usable(shapeSet)) terminal->shapeSet = shapeSet;
  if (usable(shapeReset)) terminal->shapeReset = shapeReset;
  return std::unique_ptr<TerminalConsole>(new TerminalConsole(std::move(terminal)));
}

TerminalConsole::TerminalConsole(std::unique_ptr<Terminal> terminal)
    : terminal_(std::move(terminal)) {}

TerminalConsole::~TerminalConsole() = default;

void TerminalConsole::write(std::string_view text) {
  // The bells sound now, though the text shows at the next flush.
  for (int bells = grid_.write(text); bells > 0; --bells) beep();
}

void TerminalConsole::setCursorShape(CursorShape shape) {
  if (!terminal_->shapeSet) return;
  // DECSCUSR 2: steady block, 4: steady underline.
  const char* sequence = tiparm(terminal_->shapeSet, shape == CursorShape::kBlock ? 2 : 4);
  if (!sequence) return;
  std::fputs(sequence, terminal_->out);
  std::fflush(terminal_->out);
  // Tells the destructor to give the terminal its own cursor back.
  terminal_->shapeChanged = true;
}

void TerminalConsole::setHighlightColour(int colour) {
  terminal_->highlight = colour & 15;
  // Cells store the PC colour, not its bold attribute, so comparing the grids would not reveal
  // this change.
  redrawAll_ = true;
}

void TerminalConsole::beep() {
  ::beep();
}

void TerminalConsole::draw(int row, int column) {
  const Cell& cell = grid_.cell(row, column);
  attr_t attributes = A_NORMAL;
  short pair = 0;
  terminal_->attributesOf(cell.colour, attributes, pair);
  if (const cchar_t* box = boxCharacter(cell.code)) {
    wattr_set(stdscr, attributes, pair, nullptr);
    mvwadd_wch(stdscr, row - 1, column - 1, box);
    // Window attributes merge into characters added later, so they are put back to plain.
    wattr_set(stdscr, A_NORMAL, 0, nullptr);
    return;
  }
  char32_t shown = unicodeOf(cell.code);
  // Without UTF-8 a character beyond ASCII is shown as a question mark; the box characters were
  // handled above.
  if (shown >= 0x80 && !terminal_->utf8) shown = U'?';
  wchar_t text[2] = {static_cast<wchar_t>(shown), L'\0'};
  cchar_t character;
  setcchar(&character, text, attributes, pair, nullptr);
  mvwadd_wch(stdscr, row - 1, column - 1, &character);
}

bool TerminalConsole::tooSmall() const {
  return getmaxy(stdscr) < kRows || getmaxx(stdscr) < kColumns;
}

void TerminalConsole::showTooSmall() {
  std::string line = "this screen needs " + std::to_string(kColumns) + " x " +
                     std::to_string(kRows) + "; it is " + std::to_string(getmaxx(stdscr)) + " x " +
                     std::to_string(getmaxy(stdscr));
  werase(stdscr);
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  mvwaddnstr(stdscr, 0, 0, line.c_str(), getmaxx(stdscr));
  curs_set(0);
  wrefresh(stdscr);
  // The terminal now shows the message and no longer matches drawn_, so the next full flush must
  // repaint it all.
  redrawAll_ = true;
}

void TerminalConsole::checkTerminal(short events) {
  // Tested before the events, so a run that has received a signal reports that signal rather than
  // a closed terminal.
  throwIfTerminated();
  if (events & (POLLHUP | POLLERR | POLLNVAL)) throw Terminated("ended: the terminal was closed");
}

void TerminalConsole::flush() {
  if (tooSmall()) {
    showTooSmall();
    return;
  }
  // Makes the refresh below clear the terminal and send everything, instead of trusting what
  // curses believes is there.
  if (redrawAll_) clearok(stdscr, TRUE);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& now = grid_.cell(row, column);
      const Cell& before = drawn_.cell(row, column);
      if (redrawAll_ || now.code != before.code || now.colour != before.colour) draw(row, column);
    }
  }
  redrawAll_ = false;
  drawn_ = grid_;
  // Drawing cells moves the curses cursor, so it is placed after the loop.
  wmove(stdscr, grid_.row() - 1, grid_.column() - 1);
  curs_set(cursorVisible_ ? 1 : 0);
  wrefresh(stdscr);
}

std::optional<Key> TerminalConsole::keyOf(int result, unsigned code) const {
  // OK marks a character and any other result a function key code; the two number ranges overlap,
  // so the result must be tested first.
  if (result == OK) {
    if (code == 127) return Key{kKeyBackspace, 0};
    if (code < 128) return Key{static_cast<int>(code), 0};
    if (std::optional<uint8_t> pc = codeOf(static_cast<char32_t>(code))) return Key{*pc, 0};
    return std::nullopt;
  }
  int key = static_cast<int>(code);
  if (key == terminal_->ctrlLeft) return Key{0, kScanCtrlLeft};
  if (key == terminal_->ctrlRight) return Key{0, kScanCtrlRight};
  // F3 gives kScanF1 + 2; keys past F10 fall through to the default and are dropped.
  if (key >= KEY_F(1) && key <= KEY_F(10)) return Key{0, kScanF1 + key - KEY_F(1)};
  switch (key) {
    case KEY_UP:
      return Key{0, kScanUp};
    case KEY_DOWN:
      return Key{0, kScanDown};
    case KEY_LEFT:
      return Key{0, kScanLeft};
    case KEY_RIGHT:
      return Key{0, kScanRight};
    case KEY_IC:
      return Key{0, kScanIns};
    case KEY_DC:
      return Key{0, kScanDel};
    case KEY_END:
      return Key{0, kScanEnd};
    case KEY_HOME:
      return Key{0, kScanHome};
    case KEY_PPAGE:
      return Key{0, kScanPageUp};
    case KEY_NPAGE:
      return Key{0, kScanPageDown};
    case KEY_BTAB:
      return Key{0, kScanShiftTab};
    case KEY_BACKSPACE:
      return Key{kKeyBackspace, 0};
    case KEY_ENTER:
      return Key{kKeyEnter, 0};
    default:
      return std::nullopt;
  }
}

std::optional<Key> TerminalConsole::nextTerminalKey() {
  for (;;) {
    wint_t code = 0;
    int result = wget_wch(stdscr, &code);
    if (result == ERR) return std::nullopt;
    if (result == KEY_CODE_YES && code == KEY_RESIZE) {
      redrawAll_ = true;
      // Repaints for the new size, or shows the too-small message, without returning to the
      // caller.
      flush();
      continue;
    }
    std::optional<Key> key = keyOf(result, code);
    // Too small a terminal shows no screen to answer: every key but escape is dropped.
    if (key && tooSmall() && key->code != escapeCode_) continue;
    // A key without a PC code goes round again, so nullopt from here means that no input is
    // waiting, not that a key was unknown.
    if (key) return key;
  }
}

Key TerminalConsole::waitForKey() {
  flush();
  if (script_) {
    // Once a script was fed, the keyboard is not read, even after the script runs out.
    if (std::optional<Key> key = script_->next()) return *key;
    throw KeysExhausted();
  }
  for (;;) {
    throwIfTerminated();
    // Asked before poll, since curses may already hold input that poll cannot see on the
    // descriptor.
    if (std::optional<Key> key = nextTerminalKey()) return *key;
    // The wait lasts at most 100 ms, which bounds how long a signal arriving just before it goes
    // unnoticed. The events start at 0, so a timeout passes checkTerminal quietly.
    pollfd waiting{fileno(terminal_->in), POLLIN, 0};
    ::poll(&waiting, 1, 100);
    checkTerminal(waiting.revents);
  }
}

std::optional<Key> TerminalConsole::pollKey() {
  // Script keys are handed out by waitForKey alone, so a caller that discards pending keys does
  // not use up the script.
  if (script_) return std::nullopt;
  return nextTerminalKey();
}

void TerminalConsole::feedKeys(std::string_view script, int eraseLeftCode) {
  if (!script_) script_.emplace();
  std::vector<Key> keys = parseKeyScript(script, eraseLeftCode);
  script_->append(keys);
}

// Reads back the curses screen rather than grid_, so question marks put in for characters and the
// too-small message appear as shown.
std::string TerminalConsole::dump() {
  flush();
  std::string text;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      cchar_t character;
      wchar_t shown[CCHARW_MAX + 1] = {L' '};
      attr_t attributes = 0;
      short pair = 0;
      // Positions outside a smaller terminal fail here and become blanks, which keeps the result
      // at 25 lines of 80.
      if (mvwin_wch(stdscr, row, column, &character) == ERR ||
          getcchar(&character, shown, &attributes, &pair, nullptr) == ERR || shown[0] == L'\0') {
        shown[0] = L' ';
      }
      appendUtf8(text, static_cast<char32_t>(shown[0]));
    }
    text += '\n';
  }
  return text;
}

}  // namespace console
