#include "tools/common/office_values.h"

#include "core/console/handover_file.h"

namespace tools {

console::HandoverValues officeValues(const std::string& handoverFile, const std::string& dataDir,
                                     std::optional<int> station) {
  if (handoverFile.empty()) {
    std::string dataPath = dataDir;
    if (dataPath.back() != '/') dataPath += '/';
    console::HandoverValues values = console::HandoverValues::standaloneDefaults(dataPath);
    if (station) values.setText(1, std::to_string(*station));
    return values;
  }
  const console::HandoverFile file = console::HandoverFile::load(handoverFile);
  const std::string dataPath = file.has(21) ? std::string(file.text(21)) : std::string();
  return file.valuesOver(console::HandoverValues::standaloneDefaults(dataPath));
}

}  // namespace tools
