// The pager, which shows lines a screen at a time with More and End prompts,
// and the product's banner line.
#pragma once
#include <cstdint>

// Shows count lines. With header set, line 0 stands in the header attribute
// with a white foreground; with keywords, each line goes through the
// highlighter. With paging, a prompt follows every page and the last line:
// Esc closes the pager, Home, PgUp/Up, End and PgDn/Down move by pages.
// Without a terminal on standard output there is no paging. Answers 27 when Esc closed it, 0 without paging or lines. The two unnamed
// integers are not read.
int PageLines(const char* const* lines, int count, int header_attr, int, int, int16_t trailer,
              int16_t paging, int16_t header, const char* const* keywords, int keyword_count);

// The banner: the product's name, version and date in 79 columns in attr
// with a white foreground; then the attribute background | foreground and
// two line ends.
void PrintBanner(int attr, int background, int foreground);
