/*
 * Turns the arguments of a program into a CommandLine and builds its usage text from a table of
 * the programs. Parsing goes once from left to right, an option with a value consuming the
 * argument after it, and the environment is consulted only after the loop, when the whole line is
 * known. The first bad argument ends the parse with an exception, so a half-filled CommandLine is
 * never returned. Parser and usage text share no list of options: a new option has to be added to
 * both.
 */
#include "core/console/command_line.h"

#include <string_view>

#include <charconv>
#include <cstdlib>

namespace console {
namespace {

// Takes text only when all of it is a number from 0 up to the largest int. "12" gives 12; "12a"
// stops before its end, "" and "+5" do not parse, "99999999999" overflows and "-1" is negative, so
// each of these throws.
int numberArgument(const std::string& option, const std::string& text) {
  int value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc() || end != text.data() + text.size() || value < 0) {
    throw CommandLineError(option + " needs a number, not \"" + text + "\"");
  }
  return value;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    // Bound to the element, not to i, so messages still name the option after argument() has moved
    // i on.
    const std::string& option = args[i];
    // Steps i onto the value, so that the loop's own ++i passes it: in "--station 3 --headless", i
    // goes from 0 to 1 here and the loop continues at 2. An option given twice keeps its last
    // value.
    auto argument = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw CommandLineError(option + " needs an argument");
      return args[++i];
    };
    if (option == "--handover") {
      line.handoverFile = argument();
    } else if (option == "--data") {
      line.dataDir = argument();
    } else if (option == "--station") {
      line.station = numberArgument(option, argument());
    } else if (option == "--option") {
      line.option = numberArgument(option, argument());
    } else if (option == "--keys") {
      line.keysFile = argument();
    } else if (option == "--screen-dump") {
      line.screenDump = argument();
    } else if (option == "--headless") {
      line.headless = true;
    } else if (option == "--no-chain") {
      line.noChain = true;
    } else {
      throw CommandLineError("unknown option \"" + option + "\"");
    }
  }
  const char* fromEnvironment = std::getenv("QX_HANDOVER");
  // An empty --handover or --data value counts as not given. The pointer is null when the variable
  // is unset, and a string must not be assigned from null.
  if (line.handoverFile.empty() && line.dataDir.empty() && fromEnvironment) {
    line.handoverFile = fromEnvironment;
  }
  return line;
}

namespace {

// What each program of the suite does, and what --option means to it.
struct ProgramHelp {
  std::string_view name;
  std::string_view purpose;
  std::string_view option;
};

// Continuation lines in a purpose carry their own two-space indent, because usageText indents only
// the first.
constexpr ProgramHelp kProgramHelp[] = {
    {"QXSUB", "the menu of the suite: starts each program with the hand-over values", "not used"},
    {"QXFEE", "fee entry: adds, changes and deletes the fee (time) transactions of clients",
     "100 and up: back from client maintenance (set by the menu)"},
    {"QXEXP",
     "cost and payment entry: adds, changes and deletes costs, advances and\n"
     "  payments, and books them in the general ledger when its interface is on",
     "100 and up: back from client maintenance (set by the menu)"},
    {"QXWIPD",
     "the detail work-in-process report of the selected clients, to the screen, the\n"
     "  printer or a file",
     "not used"},
    {"QXREORG",
     "reorganizes the data files (drops deleted records, purges billed ones,\n"
     "  relinks, rebuilds the keys), or clears the productivity totals",
     "1 reorganize the data files, 2 clear the totals"},
    {"QXBUDPUR", "the budget report, or the purge of records from the fee or cost archive",
     "1 the budget report, 2 the archive purge"},
    {"qxedclnt", "client maintenance: adds and changes the clients of the office",
     "100 and up: started from an entry program"},
    {"qxkeys",
     "shows the PC key codes the terminal delivers, to check a terminal's setup, and\n"
     "  tries the field editor",
     "not used"},
    {"qxverwrt",
     "prints the station's verification list of the fees and costs entered, then\n"
     "  deletes or keeps it",
     "not used"},
};

// Matches the name exactly, case included; the result points into the constant table, or is null
// for a program not listed.
const ProgramHelp* helpOf(const std::string& programName) {
  for (const ProgramHelp& help : kProgramHelp) {
    if (help.name == programName) return &help;
  }
  return nullptr;
}

}  // namespace

std::string usageText(const std::string& programName) {
  const ProgramHelp* help = helpOf(programName);
  const std::string purpose = help ? "  " + std::string(help->purpose) + "\n" : "";
  // A program without an entry still gets a full usage text, with no purpose line and this general
  // wording.
  const std::string option = help ? std::string(help->option) : "program option";
  return "usage: " + programName +
         " [--handover FILE | --data DIR [--station N] [--option N]]\n"
         "       [--keys FILE] [--headless] [--screen-dump FILE] [--no-chain]\n" +
         purpose +
         "  --handover FILE     the hand-over values of the menu (else $QX_HANDOVER)\n"
         "  --data DIR          standalone start on the data directory DIR\n"
         "  --station N         station number (standalone start)\n"
         "  --option N          program option (standalone start):\n"
         "                      " +
         option +
         "\n"
         "  --keys FILE         read the keys from a key script\n"
         "  --headless          run on the virtual console, drawing nothing\n"
         "  --screen-dump FILE  write the final screen as 25 lines of 80 characters\n"
         "  --no-chain          print the next program's name instead of starting it\n"
         "  --help, -h          show this usage\n"
         "  --version           show the version\n"
         "exit status: 0 normal end, 1 after an error, 3 key script ran out, 64 bad start\n";
}

}  // namespace console
