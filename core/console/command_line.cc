/*
 * Turns the argument list into a CommandLine in one pass from left to right, then falls back on
 * the environment for the hand-over file. Options that take a value consume the following element,
 * and a repeated option overwrites the earlier value. Every refusal is thrown as a
 * CommandLineError, so a caller never receives a half-filled result.
 */
#include "core/console/command_line.h"

#include <charconv>
#include <cstdlib>

namespace console {
namespace {

int numberArgument(const std::string& option, const std::string& text) {
  int value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requires the whole text to be consumed: "12x" stops at the x and is refused, as are an empty
  // text, a value too large for int and a negative one.
  if (err != std::errc() || end != text.data() + text.size() || value < 0) {
    throw CommandLineError(option + " needs a number, not \"" + text + "\"");
  }
  return value;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Steps i onto the value, so the loop's own increment then passes over it. The option
    // reference was bound earlier and still names the option in error messages.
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
  // An explicit --data keeps a QX_HANDOVER left in the environment from taking over a standalone
  // start.
  if (line.handoverFile.empty() && line.dataDir.empty() && fromEnvironment) {
    line.handoverFile = fromEnvironment;
  }
  return line;
}

std::string usageText(const std::string& programName) {
  return "usage: " + programName +
         " [--handover FILE | --data DIR [--station N] [--option N]]\n"
         "       [--keys FILE] [--headless] [--screen-dump FILE] [--no-chain]\n"
         "  --handover FILE     the hand-over values of the menu (else $QX_HANDOVER)\n"
         "  --data DIR          standalone start on the data directory DIR\n"
         "  --station N         station number (standalone start)\n"
         "  --option N          program option (standalone start)\n"
         "  --keys FILE         read the keys from a key script\n"
         "  --headless          run on the virtual console, drawing nothing\n"
         "  --screen-dump FILE  write the final screen as 25 lines of 80 characters\n"
         "  --no-chain          print the next program's name instead of starting it\n"
         "  --help, -h          show this usage\n"
         "  --version           show the version\n"
         "exit status: 0 normal end, 1 after an error, 3 key script ran out, 64 bad start\n";
}

}  // namespace console
