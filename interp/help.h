// The help system: the topics of the help file, shown with colours and
// paging, and the search for the topics that hold a keyword.
#pragma once

struct OxlinInterp;

// The help file, read from the current directory.
extern const char k_help_file[];  // "oxlin.man"

// Topic mode (search 0): shows the topic named topic; 1 when it was shown,
// 0 when the file has no such topic. Search mode: lists each topic with a
// line holding the keyword (lines with "see also" left out when
// skip_see_also is set) and answers how many. -1 when the file cannot be
// opened. Code blocks stand in code_colour.
int oxlinHelp(OxlinInterp* interp, const char* file, const char* topic, int search, int skip_see_also,
              int code_colour);

int oxlinCommandHelp(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFind(OxlinInterp* interp, int argc, char** argv, void* privdata);
