// One reorganization of the office in dir, run without a screen, as the tests that set up their
// own offices start it.
#pragma once

#include <string>

#include "apps/reorg/reorganize.h"

namespace reorgtest {

inline reorg::ReorgTotals reorganizeQuietly(const std::string& dir,
                                            const std::string& stationSuffix = "01") {
  reorg::ReorgRequest request;
  request.dataPath = dir;
  request.stationSuffix = stationSuffix;
  request.stamp = "20270104-120000";
  reorg::SilentProgress quiet;
  return reorg::reorganize(request, quiet);
}

}  // namespace reorgtest
