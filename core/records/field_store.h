// Typed access to one field of a record buffer, given by offset and width.
// Text fields are stored left (value then blanks) or right (blanks then value); a longer value is
// cut at the right either way. Number text is the suite's decimal form (see number_text.h).
// Record links are MbfDouble record numbers (0 = none), short links MbfSingle.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace records {

// The field's bytes as they are, trailing blanks kept.
std::string getText(std::span<const uint8_t> rec, size_t offset, size_t width);
void leftStore(std::span<uint8_t> rec, size_t offset, size_t width, std::string_view value);
void rightStore(std::span<uint8_t> rec, size_t offset, size_t width, std::string_view value);

// Value of the number text in the field (0 for blanks or text that is no number).
double getNumber(std::span<const uint8_t> rec, size_t offset, size_t width);
// Right store of numberText(value).
void storeNumber(std::span<uint8_t> rec, size_t offset, size_t width, double value);

double getMbfDouble(std::span<const uint8_t> rec, size_t offset);
void setMbfDouble(std::span<uint8_t> rec, size_t offset, double value);
double getMbfSingle(std::span<const uint8_t> rec, size_t offset);
void setMbfSingle(std::span<uint8_t> rec, size_t offset, double value);

// A record link: the record number in an MbfDouble; 0 = none. A value that names no record
// (negative, fractional, or beyond any file) reads as kDamagedLink, which every bounded walk and
// every link check reports as a damaged file.
inline constexpr uint64_t kDamagedLink = UINT64_MAX;
uint64_t getLink(std::span<const uint8_t> rec, size_t offset);
void setLink(std::span<uint8_t> rec, size_t offset, uint64_t recordNumber);
uint64_t getShortLink(std::span<const uint8_t> rec, size_t offset);
void setShortLink(std::span<uint8_t> rec, size_t offset, uint64_t recordNumber);

// Fills a whole buffer with blanks (how every new record of the suite starts).
void blankFill(std::span<uint8_t> rec);

}  // namespace records
