/*
 * Runs a program body in the calling process and gathers what it left behind into one result. The
 * key-script overload only loads a console and hands it to the other, which does the run.
 */
#include "core/console/program_harness.h"

#include "core/records/lock_service.h"

namespace console {

HarnessResult runInHarness(const ProgramBody& body, HandoverValues values,
                           const std::string& keyScript) {
  VirtualConsole console;
  // The erase key is read here, before the next line moves values away.
  console.feedKeys(keyScript, values.keyEraseLeft());
  return runInHarness(body, std::move(values), std::move(console));
}

HarnessResult runInHarness(const ProgramBody& body, HandoverValues values, VirtualConsole console) {
  records::setLockDirectory(values.dataPath());
  Frame frame(console, std::move(values));
  RunOutcome outcome = runProgramBody(frame, body);
  HarnessResult result;
  for (int row = 1; row <= kRows; ++row) result.rows.push_back(console.rowText(row));
  result.end = outcome.end;
  result.ended = outcome.ended;
  result.keysRanOut = outcome.keysRanOut;
  result.beeps = console.beeps();
  result.handover = frame.handover();
  result.keysLeft = console.restOfKeys();
  // Moved last, since the rows, bells and unread keys are read from console above.
  result.screen = std::move(console);
  result.screen.setKeyWaitObserver(nullptr);
  return result;
}

}  // namespace console
