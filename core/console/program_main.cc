#include "core/console/program_main.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/console/cli_convention.h"
#include "core/console/code_page.h"
#include "core/console/failure_line.h"
#include "core/console/handover_check.h"
#include "core/console/handover_location.h"
#include "core/console/key_script.h"
#include "core/console/program_chain.h"
#include "core/console/station_lock.h"
#include "core/console/station_work_files.h"
#include "core/console/terminal_console.h"
#include "core/console/termination.h"
#include "core/console/virtual_console.h"
#include "core/records/lock_service.h"

namespace console {
namespace {

constexpr int kDataPathEntry = 21;
constexpr int kNetworkTypeEntry = 3;
constexpr std::string_view kChainHandoverPrefix = "qxhandover-";

// A directory as a prefix of file names: with its trailing separator.
std::string directoryPrefix(std::string dir) {
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\' && dir.back() != ':') dir += '/';
  return dir;
}

std::string stationText(int station) {
  return std::to_string(station);
}

// Writes the values for the next program: the hand-over file rewritten when the run changed a
// value, or a new file when the run started without one. Returns its name.
std::string handOverFile(const StartValues& start, const HandoverValues& now) {
  if (start.file) {
    if (!(now == start.read)) {
      writeHandoverFile(start.path, start.file->rewritten(start.read, now));
    }
    return start.path;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/" +
                     std::string(kChainHandoverPrefix) + stationSuffixFor(now.stationNumber()) +
                     "-XXXXXX";
  int fd = ::mkstemp(name.data());
  if (fd < 0) throw std::runtime_error("cannot make a hand-over file in " + name);
  ::close(fd);
  writeHandoverFile(name, handoverFileText(now));
  return name;
}

// The command line of the next program of a chain.
std::vector<std::string> chainArguments(std::string_view next, const std::string& handover,
                                        const CommandLine& line, Console& console) {
  std::vector<std::string> args = {std::string(next), "--handover", handover};
  if (line.headless) args.push_back("--headless");
  if (!line.keysFile.empty()) {
    args.push_back("--keys");
    args.push_back(handOnText(restOfKeys(console), "qxkeys-rest"));
  }
  if (!line.screenDump.empty()) {
    args.push_back("--screen-dump");
    args.push_back(line.screenDump);
  }
  return args;
}

void writeScreenDump(const std::string& path, Console& console) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << screenDump(console);
  if (!out) std::cerr << "cannot write the screen dump " << path << "\n";
}

// A hand-over file made for a chain begun without one; removed when the chain ends.
bool isChainHandover(const std::string& path) {
  return std::filesystem::path(path).filename().string().starts_with(kChainHandoverPrefix);
}

// Ends a run that starts no other program: the chain's own hand-over file goes with it.
int endChain(const StartValues& start, int status) {
  if (start.file && isChainHandover(start.path)) ::unlink(start.path.c_str());
  return status;
}

// Starts the next program in place of this one; returns only when that fails.
// farewell: what to say on standard error once the terminal is given back ("" for nothing).
int startNext(const std::string& name, const std::string& next, const CommandLine& line,
              const StartValues& start, const HandoverValues& now,
              std::unique_ptr<Console>& console, const std::string& farewell) {
  std::string handover;
  try {
    std::string path = findProgram(next);
    if (path.empty()) throw std::runtime_error("not found next to " + name + " or on PATH");
    handover = handOverFile(start, now);
    std::vector<std::string> args = chainArguments(next, handover, line, *console);
    console.reset();
    std::cerr << farewell;
    throw std::runtime_error(execProgram(path, args));
  } catch (const std::exception& error) {
    const bool said = !console;
    console.reset();
    if (!said) std::cerr << farewell;
    std::cerr << name << ": cannot start " << next << ": " << error.what() << "\n";
    if (!start.file && !handover.empty()) ::unlink(handover.c_str());
    return endChain(start, kExitNotStarted);
  }
}

bool sameProgram(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Refuses values the run cannot start with, naming the entry, its line and its value.
void checkStartValues(const StartValues& start) {
  const std::optional<BadHandoverValue> bad = findBadHandoverValue(start.values);
  if (!bad) return;
  const std::string what = std::string(handoverNames()[bad->entry - 1]) + " = \"" +
                           start.values.text(bad->entry) + "\": not " + bad->why;
  const size_t lineNumber = start.file ? start.file->lineOf(bad->entry) : 0;
  if (lineNumber == 0) throw CommandLineError(what);
  throw HandoverFileError(static_cast<int>(lineNumber),
                          "line " + std::to_string(lineNumber) + ": " + what);
}

// A screen dump that could not be written would be missed only at the end of the run.
void checkScreenDump(const std::string& path) {
  if (path.empty()) return;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!parent.empty() && !std::filesystem::is_directory(parent, error)) {
    throw CommandLineError("--screen-dump " + path + ": no directory " + parent.string());
  }
  if (std::filesystem::is_directory(path, error)) {
    throw CommandLineError("--screen-dump " + path + ": is a directory");
  }
}

// Holds the station of the run. A standalone start without --station takes the lowest station
// no running program holds; a station named by --station must be free. A start from the menu's
// hand-over values keeps the menu's station and holds it when it is free. Throws
// CommandLineError when the station asked for is held.
std::optional<StationLock> holdStation(const CommandLine& line, StartValues& start) {
  std::optional<StationLock> lock;
  const std::string dir = start.values.dataPath();
  if (!start.file && !line.station) {
    int station = StationLock::holdLowestFree(dir, lock);
    if (station == 0) {
      throw CommandLineError("every station 1 to " + std::to_string(kHighestStation) +
                             " is in use on " + dir);
    }
    if (station > 0) start.values.setText(1, stationText(station));
    return lock;
  }
  StationLock::Answer answer = StationLock::tryHold(dir, start.values.stationNumber(), lock);
  if (answer == StationLock::Answer::kBusy && line.station) {
    throw CommandLineError("station " + std::to_string(*line.station) +
                           " is in use by another program of the suite on " + dir);
  }
  return lock;
}

// A station that appends without network locking while another runs on the directory would take
// the same records as the other. A standalone start that finds other stations running locks as
// they do, or is refused when one of them runs without locking; a start whose hand-over values
// say network type 0 is refused while another station runs. The mark is set before the look, so
// that of two starting together at least one sees the other. Throws CommandLineError.
void settleNetworkMode(StartValues& start, std::optional<StationLock>& station) {
  if (!station || integerValue(start.values.networkType()) != 0) return;
  station->markUnlocked(true);
  const std::string dir = start.values.dataPath();
  const std::vector<RunningStation> others =
      otherRunningStations(dir, start.values.stationNumber());
  if (others.empty()) return;
  const auto unlocked = std::find_if(others.begin(), others.end(),
                                     [](const RunningStation& s) { return s.unlocked; });
  const std::string other =
      stationSuffixFor(unlocked != others.end() ? unlocked->station : others.front().station);
  if (start.file) {
    throw CommandLineError("the hand-over values say networkType 0 (no locking), but station " +
                           other + " is running on " + dir + ": give every station networkType 1");
  }
  if (unlocked != others.end()) {
    throw CommandLineError("station " + other + " is running on " + dir +
                           " without locking: start the stations with networkType 1");
  }
  station->markUnlocked(false);
  start.values.setText(kNetworkTypeEntry, "1");
}

// The line of standard error that tells how a run ended: the failure behind an "ERROR #"
// screen, or what ended it from outside; "" after a normal end.
std::string farewellOf(const std::string& name, const RunOutcome& outcome) {
  if (!outcome.terminated.empty()) return name + ": " + outcome.terminated + "\n";
  if (outcome.end.errorNumber == 0) return "";
  std::string line = failureLine(name, outcome.end.errorNumber, outcome.failure);
  if (!outcome.saved.empty()) line += "; " + outcome.saved;
  return line + "\n";
}

}  // namespace

StartValues startValues(const CommandLine& line) {
  StartValues start;
  checkScreenDump(line.screenDump);
  if (!line.handoverFile.empty() && !line.dataDir.empty()) {
    throw CommandLineError("--handover and --data exclude each other");
  }
  if (!line.handoverFile.empty()) {
    start.path = line.handoverFile;
    start.file = HandoverFile::load(line.handoverFile);
    std::string dataPath = start.file->has(kDataPathEntry)
                               ? std::string(start.file->text(kDataPathEntry))
                               : std::string();
    start.values = start.file->valuesOver(HandoverValues::standaloneDefaults(dataPath));
  } else if (!line.dataDir.empty()) {
    start.values = HandoverValues::standaloneDefaults(directoryPrefix(line.dataDir));
  } else {
    throw CommandLineError(
        "no hand-over values: give --handover FILE (or set QX_HANDOVER) or --data DIR");
  }
  start.read = start.values;
  if (line.station) start.values.setText(1, stationText(*line.station));
  if (line.option) start.values.setProgramOption(*line.option);
  checkStartValues(start);
  return start;
}

std::unique_ptr<Console> openConsole(const CommandLine& line, const HandoverValues& values,
                                     std::string& why) {
  std::string script;
  if (!line.keysFile.empty()) {
    try {
      script = readKeyScriptFile(line.keysFile);
      closeHandedOnText(line.keysFile);
      parseKeyScript(script, values.keyEraseLeft());
    } catch (const std::exception& error) {
      why = error.what();
      return nullptr;
    }
  }
  if (line.headless) {
    auto screen = std::make_unique<VirtualConsole>();
    screen->setUnattended(true);
    screen->feedKeys(script, values.keyEraseLeft());
    return screen;
  }
  std::unique_ptr<TerminalConsole> terminal = TerminalConsole::open(why);
  if (!terminal) return nullptr;
  terminal->setHighlightColour(values.highlightColour());
  terminal->setEscapeCode(values.keyEscape());
  if (!line.keysFile.empty()) terminal->feedKeys(script, values.keyEraseLeft());
  return terminal;
}

std::string restOfKeys(Console& console) {
  if (auto* screen = dynamic_cast<VirtualConsole*>(&console)) return screen->restOfKeys();
  if (auto* terminal = dynamic_cast<TerminalConsole*>(&console)) return terminal->restOfKeys();
  return "";
}

std::string screenDump(Console& console) {
  if (auto* terminal = dynamic_cast<TerminalConsole*>(&console)) return terminal->dump();
  std::string text;
  if (auto* screen = dynamic_cast<VirtualConsole*>(&console)) {
    for (int row = 1; row <= kRows; ++row) text += utf8Of(screen->rowText(row)) + "\n";
  }
  return text;
}

int programMain(int argc, char** argv, std::string_view programName, const ProgramBody& body) {
  std::string name(programName);
  CommandLine line;
  StartValues start;
  std::optional<StationLock> station;
  installTerminationHandlers();
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (answerHelpOrVersion(args, name, usageText(name), std::cout)) return kExitNormal;
    line = parseCommandLine(args);
    start = startValues(line);
  } catch (const HandoverFileError& error) {
    std::cerr << name << ": hand-over file " << line.handoverFile << ", " << error.what() << "\n";
    return kExitUsage;
  } catch (const CommandLineError& error) {
    return refuseCommandLine(name, error.what(), std::cerr);
  }
  if (!line.handoverFile.empty()) {
    const std::string elsewhere = handoverElsewhereWarning(line.handoverFile, start.values);
    if (!elsewhere.empty()) std::cerr << name << ": warning: " << elsewhere << "\n";
  }
  std::string why;
  std::unique_ptr<Console> console = openConsole(line, start.values, why);
  if (!console) {
    std::cerr << name << ": " << why << "\n";
    return kExitUsage;
  }
  try {
    station = holdStation(line, start);
    settleNetworkMode(start, station);
  } catch (const CommandLineError& error) {
    console.reset();
    return refuseCommandLine(name, error.what(), std::cerr);
  }
  records::setLockDirectory(start.values.dataPath());
  Frame frame(*console, start.values);
  RunOutcome outcome = runProgramBody(frame, body, DirectoryCheck::kAtStart);
  if (!line.screenDump.empty()) writeScreenDump(line.screenDump, *console);
  const std::string farewell = farewellOf(name, outcome);
  if (!outcome.terminated.empty()) {
    removeStationWorkFiles(frame);
    console.reset();
    std::cerr << farewell;
    return endChain(start, kExitError);
  }
  if (outcome.keysRanOut) {
    console.reset();
    std::cerr << name << ": the key script ran out before the end of the run\n";
    return endChain(start, kExitKeysRanOut);
  }
  // The menu's own error ends it: starting it again would meet the same error without end.
  if (outcome.end.kind == ProgramEnd::Kind::kExit ||
      (outcome.end.errorNumber != 0 && sameProgram(outcome.end.program, name))) {
    console.reset();
    std::cerr << farewell;
    return endChain(start, outcome.end.exitStatus);
  }
  if (line.noChain) {
    console.reset();
    std::cerr << farewell;
    std::cout << outcome.end.program << "\n";
    return outcome.end.exitStatus;
  }
  return startNext(name, outcome.end.program, line, start, frame.handover(), console, farewell);
}

}  // namespace console
