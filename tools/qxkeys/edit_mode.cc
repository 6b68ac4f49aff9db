/*
 * Checks the type, width and optional starting value of a field, runs the matching editor at one
 * fixed position and prints what it returns. Arguments are checked before the frame is touched, so
 * a bad one yields only a message on std::cerr and status 64. RD goes to the report date editor;
 * the other types share one EditRequest.
 */
#include "tools/qxkeys/edit_mode.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "core/console/dates.h"
#include "core/console/field_def.h"
#include "core/console/field_editor.h"

namespace qxkeys {

namespace {

// Row times 100 plus column: row 10, column 10, which widthArgument gets back with % 100.
constexpr int kEditPosition = 1010;
constexpr int kBadArguments = 64;

bool knownType(const std::string& type) {
  for (std::string_view known : {"A", "N", "D", "AD", "SA", "SN", "PA", "PN", "M", "RD"}) {
    if (type == known) return true;
  }
  return false;
}

// The width W or W.D of the command line; nothing when it is not one.
std::optional<double> widthArgument(const std::string& text) {
  size_t used = 0;
  double width = 0;
  try {
    width = std::stod(text, &used);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Trailing text fails the first test: for 12x, used is 2 of 3. The range is negated as a whole
  // so that NaN, which std::stod accepts, is refused too.
  if (used != text.size() || !(width >= 1 && width < console::kColumns - kEditPosition % 100 + 1)) {
    return std::nullopt;
  }
  return width;
}

int usage(const std::string& why) {
  std::cerr << "qxkeys --edit: " << why << "\nusage: qxkeys --edit TYPE WIDTH [VALUE]\n"
            << "  TYPE A N D AD SA SN PA PN M RD; WIDTH W or W.D; VALUE the starting value\n";
  return kBadArguments;
}

}  // namespace

int runEditMode(console::Frame& frame, const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() < 2 || args.size() > 3) return usage("TYPE and WIDTH expected");
  const std::string& type = args[0];
  if (!knownType(type)) return usage("unknown type " + type);
  std::optional<double> width = widthArgument(args[1]);
  if (!width) return usage("bad width " + args[1]);
  std::string value = args.size() == 3 ? args[2] : std::string();
  if (type == "RD") {
    // An empty VALUE counts as none given and starts from the handover's today date; the width,
    // though checked, has no effect here.
    console::DateParts date =
        console::splitDate(value.empty() ? frame.handover().todayDate() : value);
    console::ReportDateResult result =
        console::editReportDate(frame, kEditPosition, date, /*allowEscape=*/true);
    out << result.display << ' ' << console::endingName(result.ending) << '\n';
    return 0;
  }
  console::EditRequest request;
  request.position = kEditPosition;
  request.type = type;
  request.width = *width;
  request.value = value;
  request.allowEscape = true;
  request.allowNavigation = true;
  request.allowEmbed = true;
  request.allowF5 = true;
  console::EditResult result = console::editField(frame, request);
  out << result.text << ' ' << console::endingName(result.ending) << '\n';
  return 0;
}

}  // namespace qxkeys
