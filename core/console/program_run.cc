/*
 * Runs a program body and turns the exceptions that end it into a RunOutcome. ProgramEnd,
 * exhausted keys and termination are recorded directly; other standard exceptions go through
 * endThroughTrap, which shows them and records how that screen ended. Files are closed and locks
 * released after the trap's scope has ended.
 */
#include "core/console/program_run.h"

#include <new>

#include "core/console/data_directory_check.h"
#include "core/console/error_trap.h"
#include "core/console/stopped_reorganization.h"
#include "core/console/termination.h"
#include "core/records/error_sink.h"
#include "core/records/lock_service.h"
#include "core/records/record_file.h"

namespace console {
namespace {

// Shows an escaped failure through the trap; the trap ends the run with ProgramEnd.
void endThroughTrap(ErrorTrap& trap, RunOutcome& outcome, int errorNumber, int location,
                    const std::string& failure) {
  outcome.failure = failure;
  trap.noteFailure(failure);
  // An exception thrown inside a catch handler is not seen by its sibling handlers, so the ends
  // the trap can raise are caught here.
  try {
    trap.generalError(errorNumber, location);
  } catch (const ProgramEnd& end) {
    outcome.end = end;
    outcome.ended = true;
  } catch (const KeysExhausted&) {
    outcome.keysRanOut = true;
  } catch (const Terminated& why) {
    outcome.terminated = why.what();
  } catch (...) {
    // The screen itself failed: the run still ends toward the menu with the error.
    outcome.end.exitStatus = 1;
    // farewellOf gives a failure line only for a nonzero number, so the original one is kept.
    outcome.end.errorNumber = errorNumber;
    outcome.ended = true;
  }
}

}  // namespace

RunOutcome runProgramBody(Frame& frame, const ProgramBody& body, DirectoryCheck check) {
  RunOutcome outcome;
  {
    InstalledErrorTrap installed(frame);
    try {
      if (check == DirectoryCheck::kAtStart) checkDataDirectory(frame);
      completeStoppedReorganization(frame);
      body(frame);
    } catch (const ProgramEnd& end) {
      outcome.end = end;
      outcome.ended = true;
      if (end.errorNumber != 0) {
        // Copied here because installed leaves scope at the end of this block.
        outcome.failure = installed.trap().lastFailure();
        outcome.saved = installed.trap().savedAtFailure();
      }
    } catch (const KeysExhausted&) {
      outcome.keysRanOut = true;
    } catch (const Terminated& why) {
      outcome.terminated = why.what();
    } catch (const records::IoError& error) {
      endThroughTrap(installed.trap(), outcome, error.errorNumber(), error.location(),
                     error.what());
    } catch (const std::bad_alloc&) {
      // bad_alloc derives from std::exception, so it must be caught first to keep its own number,
      // 7.
      endThroughTrap(installed.trap(), outcome, kErrOutOfMemory, 0, "");
    } catch (const std::exception& error) {
      endThroughTrap(installed.trap(), outcome, kErrInternal, 0, error.what());
    }
  }
  records::RecordFile::closeAll();
  records::releaseAllLocks();
  return outcome;
}

}  // namespace console
