// Core only: the check build's report of a fast road that differs from the text road.
//
// The check build (KESMOOR_CACHE_CHECK) compares every fast road with what
// the text road or a fresh lookup gives: a direct run with the handler's run
// of the same command, a variable slot, a name index or a kept integer with a
// new lookup or reading, a borrowed word with its text when it was lent, a
// form's remembered epoch with its command words, an all-direct script with
// its commands. Where the two differ, the check calls oxlinCacheMismatch,
// which writes to standard error which road it was, the command it met the
// difference in and what each side gave, then aborts, so the test that met
// it fails. Other builds have none of this.
#pragma once
#ifdef KESMOOR_CACHE_CHECK
#include <string>

#include "interp/checkstop.h"
#include "interp/interp.h"

struct OxlinScript;
struct OxlinCode;

// The command whose first code is first in script, as the script's text
// spells it, from its command word to its last word (cut after 200 bytes).
std::string oxlinCommandText(const OxlinScript* script, const OxlinCode* first);

// The words of a command, one blank between two (each cut after 60 bytes).
std::string oxlinWordsText(int argc, char* const* argv);

// A text for the report: between double quotes, cut after 60 bytes, with
// control characters written as \xHH.
std::string oxlinQuotedText(const char* text);

// A variable record for the report: its address, name and value, or "no
// record".
std::string oxlinRecordText(const OxlinVar* var);

// Writes the report and aborts. road names the fast road ("the direct run of
// +", "a variable slot"); command is the command (or, for a lookup, the
// reference) it was met in, or empty when none is known; the rest, as for
// printf, says what the fast road and the text road gave. The report also
// names the procedure running, if any.
[[noreturn]] void oxlinCacheMismatch(const OxlinInterp* interp, const char* road, const std::string& command,
                                     const char* format, ...) __attribute__((format(printf, 4, 5)));
#endif
