// QXREORG: the reorganization of the data files and the clearing of productivity totals.
#include "apps/reorg/reorg_program.h"
#include "core/console/key_help.h"
#include "core/console/program_main.h"

int main(int argc, char** argv) {
  const console::KeyHelpScope help(
      {"REORGANIZATION",
       {"EACH QUESTION: THE ANSWER, ENTER; Y OR N WHERE ASKED",
        "\"OK\" AND ENTER STARTS THE REORGANIZATION OR THE CLEARING",
        "ESC AT A QUESTION THAT OFFERS IT: BACK TO THE MENU, NOTHING CHANGED"}});
  return console::programMain(argc, argv, "QXREORG", reorg::runReorgProgram);
}
