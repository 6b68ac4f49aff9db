// A number as the reports print it: a value in its smallest unit (cents, hundredths of an hour)
// in a format W.D, shown as value / 10^D with exactly D decimals, a minus sign directly before
// the first digit and 0 for a whole part of 0. Whether it fits its field is known before a digit
// is written, so that the output can decide where the number goes and write its digits straight
// into place.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace report {

struct NumberText {
  int width = 0;     // W: the field the number is right-aligned in
  int decimals = 0;  // D
  uint64_t magnitude = 0;
  bool negative = false;
};

namespace number_detail {

// Beyond what any amount can hold (and for a value that is no number) the limit is printed.
inline constexpr double kLargestNumber = 9e18;

inline constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

inline constexpr auto kPowersOfTen = [] {
  std::array<uint64_t, 19> powers{};
  uint64_t power = 1;
  for (uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// Decimal digits of m (0 for 0); m is at most the printed limit, below 10^19.
inline int digitCount(uint64_t m) {
  const int guess = (std::bit_width(m | 1) * 1233) >> 12;  // log10 of the highest bit's value
  return guess + (m >= kPowersOfTen[static_cast<size_t>(guess)] ? 1 : 0);
}

inline void putPair(char* at, unsigned pair) {
  std::memcpy(at, &kDigitPairs[2 * pair], 2);
}

}  // namespace number_detail

// value rounded to a whole number (the whole part of value + 0.5) in format W.D.
[[gnu::always_inline]] inline NumberText numberText(double value, double format) {
  using number_detail::kLargestNumber;
  NumberText n;
  n.width = static_cast<int>(format);
  n.decimals = static_cast<int>(format * 10 + 0.5) - 10 * n.width;
  double rounded = value + 0.5;
  if (!(rounded >= -kLargestNumber && rounded <= kLargestNumber)) {
    rounded = rounded > 0 ? kLargestNumber : -kLargestNumber;
  }
  int64_t v = static_cast<int64_t>(rounded);
  if (rounded < static_cast<double>(v)) --v;  // the whole part, below 0 as well
  n.negative = v < 0;
  n.magnitude = n.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return n;
}

// The characters of n without its padding.
inline int numberLength(const NumberText& n) {
  const int decimals = n.decimals > 0 ? n.decimals : 0;
  const int digits = number_detail::digitCount(n.magnitude);
  return (digits > decimals ? digits : decimals + 1) + (decimals > 0 ? 1 : 0) +
         (n.negative ? 1 : 0);
}

// numberLength(n) < n.width, from the magnitude alone: with a sign and a point taken from the
// width, room places are left for the digits, and the number fits when its whole part and
// decimals need fewer (a format the caller names makes this two constants and one comparison).
[[gnu::always_inline]] inline bool numberFits(const NumberText& n) {
  const int decimals = n.decimals > 0 ? n.decimals : 0;
  const int room = n.width - (decimals > 0 ? 1 : 0) - (n.negative ? 1 : 0);
  if (decimals + 1 >= room) return false;
  const auto& powers = number_detail::kPowersOfTen;
  return static_cast<size_t>(room - 1) >= powers.size() ||
         n.magnitude < powers[static_cast<size_t>(room - 1)];
}

namespace number_detail {

// The digits of m / 10^decimals with exactly decimals digits after the point, written to end at
// end; the arithmetic is done in 32 bits when m fits them.
template <typename Unsigned>
[[gnu::always_inline]] inline char* putDigits(char* end, Unsigned m, int decimals) {
  char* p = end;
  int left = decimals;
  if (left == 2) {  // money and hours, nearly every number of a report
    p -= 2;
    putPair(p, m % 100);
    m /= 100;
    left = 0;
  }
  for (; left >= 2; left -= 2) {
    p -= 2;
    putPair(p, m % 100);
    m /= 100;
  }
  if (left == 1) {
    *--p = static_cast<char>('0' + m % 10);
    m /= 10;
  }
  if (decimals > 0) *--p = '.';
  while (m >= 100) {
    p -= 2;
    putPair(p, m % 100);
    m /= 100;
  }
  if (m >= 10) {
    p -= 2;
    putPair(p, m);
  } else {
    *--p = static_cast<char>('0' + m);
  }
  return p;
}

}  // namespace number_detail

// Writes the numberLength(n) characters of n to end at end.
[[gnu::always_inline]] inline void putNumber(char* end, const NumberText& n) {
  char* p = n.magnitude <= UINT32_MAX
                ? number_detail::putDigits(end, static_cast<uint32_t>(n.magnitude), n.decimals)
                : number_detail::putDigits(end, n.magnitude, n.decimals);
  if (n.negative) p[-1] = '-';
}

}  // namespace report
