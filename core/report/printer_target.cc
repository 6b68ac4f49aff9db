/*
 * Sorts a printer device value into a command to start or a path to open, filling one of the two
 * members.
 */
#include "core/report/printer_target.h"

#include <sstream>

#include "core/records/native_path.h"

namespace report {
namespace {

constexpr std::string_view kPrinterCommand = "lp";

bool dosPrinterName(std::string_view device) {
  std::string name(device);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  // One colon is dropped, so lpt1: matches LPT1 and a lone colon counts as empty.
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name.empty() || name == "PRN" || name == "LPT1" || name == "LPT2" || name == "LPT3";
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  // Quotes have no meaning here: "lp -o 'a b'" gives four words.
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

}  // namespace

PrinterTarget printerTarget(std::string_view device) {
  PrinterTarget target;
  if (!device.empty() && device[0] == '|') {
    target.command = words(device.substr(1));
  } else if (dosPrinterName(device)) {
    target.command = {std::string(kPrinterCommand)};
  } else {
    target.path = records::nativePath(device);
  }
  return target;
}

}  // namespace report
