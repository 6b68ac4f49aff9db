// The journal names of the general-ledger product (zjjrmstr.dta, 30-byte records): record n is
// journal n, 1 to 30, its 30-character name; a name beginning with "*" marks a journal not in use.
#pragma once

#include <array>
#include <cstddef>

#include "core/records/layout_field.h"

namespace records::gl {

inline constexpr size_t kJournalNameRecordLength = 30;
inline constexpr size_t kJournalNameOffset = 0, kJournalNameWidth = 30;
inline constexpr size_t kJournalCount = 30;
inline constexpr char kJournalNotInUse = '*';
inline constexpr std::array<LayoutField, 1> kJournalNameFields{{
    {"journalName", kJournalNameOffset, kJournalNameWidth, FieldEncoding::kText},
}};
static_assert(records::layoutWidth(kJournalNameFields) == kJournalNameRecordLength);

}  // namespace records::gl
