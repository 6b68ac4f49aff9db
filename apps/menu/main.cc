#include "apps/menu/menu_screen.h"
#include "core/console/program_chain.h"
#include "core/console/program_main.h"
#include "core/records/lock_service.h"
#include "core/records/record_file.h"

int main(int argc, char** argv) {
  const menu::InstalledCheck installed = [](std::string_view program) {
    return !console::findProgram(program).empty();
  };
  try {
    return console::programMain(argc, argv, "QXSUB",
                                [&](console::Frame& frame) { menu::runMenu(frame, installed); });
  } catch (const menu::LeaveToShell&) {
    records::RecordFile::closeAll();
    records::releaseAllLocks();
    return console::kExitNormal;
  }
}
