// The usage screen that "/?" shows.
#pragma once
#include <cstdint>

// The 67 lines of the screen: the header, the text, the closing notes.
extern const char* const usage_lines[];
extern const int usage_line_count;

// Shows count lines of the table in the pager, the first as a header in the
// header colour, then gives the window its plain title back and ends the
// process with exit code 0.
[[noreturn]] void oxlinUsage(const char* const* lines, int count, int header_colour, int16_t paging);
