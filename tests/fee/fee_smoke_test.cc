/*
 * Replays one fee entry from its first key, one step longer each time, and prints all 25 screen
 * rows after each run; it makes no assertions, so the printout is its result.
 */
#include "fee_office.h"
#include "office_bytes.h"

namespace feetest {
namespace {

class Smoke : public FeeOffice {};

TEST_F(Smoke, Screen) {
  std::vector<std::string> keys = {"1001{ENTER}", "{ENTER}", "{ENTER}", "{ENTER}", "{ENTER}", "{ENTER}", "{ENTER}", "{ENTER}", "1.5{ENTER}", "{ENTER}", "SMITH{ENTER}", "{ENTER}", "Y", "{ESC}", "{ENTER}"};
  std::string so_far;
  for (auto& k : keys) {
    so_far += k;
    console::HarnessResult r = run(so_far);
    std::printf("==== %s\n", so_far.c_str());
    for (int i = 1; i <= 25; ++i) std::printf("%s|\n", r.row(i).c_str());
  }
}

}  // namespace
}  // namespace feetest
