// The program's CSV list text: the fields of comma-separated values (split
// by splitcsv, which keeps only fields that hold something) joined by single
// blanks, each without its trailing blanks and wrapped in braces when it held
// a blank anywhere before they were cut, the whole without trailing blanks.
#pragma once
#include <cstdint>

// Builds the list text of the text's fields (at most maximum, 0 for all) in
// the heap string *out, which must be empty (NULL) on entry; with crlf the
// list ends in a CR LF. Answers the number of fields, 0 when *out held
// something (it is then left alone).
int32_t CsvToList(const char* text, char** out, int32_t maximum, int crlf);
