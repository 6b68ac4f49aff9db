#include "fee_office.h"

namespace feetest {
namespace {

class Smoke : public FeeOffice {};

TEST_F(Smoke, Screen) {
  for (std::string keys : {"1001{ENTER}", "1001{ENTER}{ENTER}"}) {
    console::HarnessResult r = run(keys);
    for (int i = 18; i <= 25; ++i) std::printf("%s|\n", r.row(i).c_str());
  }
}

}  // namespace
}  // namespace feetest
