// The general-ledger sibling product's files (record files in glDataPath), written by the cost
// entry's journal and by qkseed, shown by qkdump and checked by qkcheck: the account key
// zjmstr.key and master zjmstr1.dta, the journal names zjjrmstr.dta, the journal line count
// zjtrans.key, the journal lines zjtrans.dta, the verification file zjver01.dta and the ledger
// control file zjlog.dta. Each layout lives in its own header, included here.
#pragma once

#include <string_view>

#include "core/records/gl_account_key.h"
#include "core/records/gl_account_record.h"
#include "core/records/gl_control.h"
#include "core/records/gl_journal_line.h"
#include "core/records/gl_journal_names.h"
#include "core/records/gl_verification.h"

namespace records::gl {

inline constexpr std::string_view kAccountKeyFileName = "zjmstr.key";
inline constexpr std::string_view kAccountFileName = "zjmstr1.dta";
inline constexpr std::string_view kJournalNameFileName = "zjjrmstr.dta";
inline constexpr std::string_view kJournalCountFileName = "zjtrans.key";
inline constexpr std::string_view kJournalLineFileName = "zjtrans.dta";
inline constexpr std::string_view kVerificationFileName = "zjver01.dta";
inline constexpr std::string_view kControlFileName = "zjlog.dta";

}  // namespace records::gl
