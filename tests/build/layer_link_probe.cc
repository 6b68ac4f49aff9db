// Built only by the layer link test: a program on the record layer alone that calls the
// console. Its link must fail, since the record layer's library does not bring the console.
#include "core/console/frame.h"

int main() {
  return console::formatClientNumber(1, {}).empty() ? 1 : 0;
}
