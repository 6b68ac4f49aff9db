// A second station for the lock tests: takes lock 1 in network mode 1 in the given directory,
// says "held" on standard output, waits for a line on standard input, notes "released" in the
// directory's order file and releases the lock.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "core/records/lock_service.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: records_lock_helper DIR NAME\n";
    return 64;
  }
  const std::string dir = argv[1];
  const std::string name = argv[2];
  records::setLockDirectory(dir);
  records::acquireLock(records::kLockSuiteData, records::kNetworkFileLogging);
  std::ofstream(dir + "/order.txt", std::ios::app) << name << " held\n";
  std::cout << "held" << std::endl;
  std::string line;
  std::getline(std::cin, line);
  std::ofstream(dir + "/order.txt", std::ios::app) << name << " released\n";
  records::releaseLock(records::kLockSuiteData, records::kNetworkFileLogging);
  return 0;
}
