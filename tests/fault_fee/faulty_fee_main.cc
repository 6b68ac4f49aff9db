// qxfee_faults: the fee entry program built for the tests with the fault-injecting file interface
// chosen at start. QX_FAIL="KIND:N:ERRNO" makes the Nth call of that kind of the run fail once
// with ERRNO: KIND is "write" (pwrite, rename, remove), "sync" (fsync of a file or a directory)
// or "call" (any call but close). Without QX_FAIL it runs as QXFEE does.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/fee/fee_entry.h"
#include "core/console/program_main.h"
#include "tests/support/faulty_file_io.h"

namespace {

// Plans the fault QX_FAIL names; false when it names none that can be planned.
bool planFault(const char* plan, records::FaultyFileIo& io) {
  char kind[16] = {};
  unsigned long long n = 0;
  int err = 0;
  if (std::sscanf(plan, "%15[a-z]:%llu:%d", kind, &n, &err) != 3 || n == 0 || err <= 0) {
    return false;
  }
  const std::string k = kind;
  if (k == "write") {
    io.failWrite(n, err);
  } else if (k == "sync") {
    io.failSync(n, err);
  } else if (k == "call") {
    io.failCall(n, err);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  static records::FaultyFileIo io;
  if (const char* plan = std::getenv("QX_FAIL")) {
    if (!planFault(plan, io)) {
      std::fprintf(stderr, "qxfee_faults: QX_FAIL=\"%s\" is not KIND:N:ERRNO\n", plan);
      return 64;
    }
  }
  records::setFileIo(&io);
  return console::programMain(argc, argv, "QXFEE", fee::runFeeEntry);
}
