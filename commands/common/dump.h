// dump, which struct dump runs as well: a variable's record and bytes, or
// the held program in the pager.
#pragma once
#include <cstdint>

struct OxlinInterp;

int oxlinCommandDump(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Shows script lines in the pager (incw/pager.h) with the command words in
// the keyword colour and the names the lines give after "proc" or "sub" in
// colour 13; trailer ends each line with the return symbol. Answers the
// pager's answer.
int oxlinDumpView(OxlinInterp* interp, const char* const* lines, int count, int16_t trailer, int16_t paging);
