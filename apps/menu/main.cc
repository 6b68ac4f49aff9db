#include "apps/menu/menu_screen.h"
#include "core/console/program_chain.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  const menu::InstalledCheck installed = [](std::string_view program) {
    return !console::findProgram(program).empty();
  };
  return console::programMain(argc, argv, "QXSUB",
                              [&](console::Frame& frame) { menu::runMenu(frame, installed); });
}
