/*
 * Passes the menu's run to the shared program start, with an installed check that holds the finder
 * by reference and takes an empty find result as not installed.
 */
#include "apps/menu/menu_screen.h"
#include "core/console/key_help.h"
#include "core/console/program_chain.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  const console::KeyHelpScope help(
      {"MENU", {"1 TO 7, ENTER: START THAT FUNCTION", "8, ENTER: LEAVE THE SUITE"}});
  console::ProgramFinder finder;
  const menu::InstalledCheck installed = [&finder](std::string_view program) {
    return !finder.find(program).empty();
  };
  return console::programMain(argc, argv, "QXSUB",
                              [&](console::Frame& frame) { menu::runMenu(frame, installed); });
}
