/*
 * Turns a tool's office options into hand-over values: take() collects them one argument at a
 * time, check() then settles that one source was named, and officeValues() builds the values from
 * it.
 */
#include "tools/common/office_values.h"

#include "core/console/handover_file.h"

namespace tools {

console::HandoverValues officeValues(const std::string& handoverFile, const std::string& dataDir,
                                     std::optional<int> station) {
  if (handoverFile.empty()) {
    std::string dataPath = dataDir;
    // back() needs a non-empty directory, which check() has ensured.
    if (dataPath.back() != '/') dataPath += '/';
    console::HandoverValues values = console::HandoverValues::standaloneDefaults(dataPath);
    if (station) values.setText(1, std::to_string(*station));
    return values;
  }
  const console::HandoverFile file = console::HandoverFile::load(handoverFile);
  // Item 21 gives the path the defaults are built on; the file's own values then go over them.
  const std::string dataPath = file.has(21) ? std::string(file.text(21)) : std::string();
  return file.valuesOver(console::HandoverValues::standaloneDefaults(dataPath));
}

bool OfficeOptions::take(const std::vector<std::string>& args, size_t& i) {
  const std::string& option = args[i];
  if (option != "--handover" && option != "--data" && option != "--station") return false;
  if (i + 1 >= args.size()) throw UsageError{option + " needs a value"};
  const std::string& value = args[++i];
  if (option == "--handover") {
    handoverFile = value;
  } else if (option == "--data") {
    dataDir = value;
  } else {
    // One or two digits only, so stoi cannot throw and the result is 0 to 99: "07" gives 7.
    if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != value.npos) {
      throw UsageError{"bad station number " + value};
    }
    station = std::stoi(value);
  }
  return true;
}

void OfficeOptions::check() const {
  // Equal means both empty or both filled; an option given an empty value counts as absent.
  if (handoverFile.empty() == dataDir.empty()) {
    throw UsageError{"give exactly one of --handover and --data"};
  }
}

}  // namespace tools
