/*
 * Converts comma-separated text into the program's list text. splitcsv yields the fields and
 * add_field appends each one. The finished text is appended to *out only when it holds something.
 */
#include "commands/system/csvlist.h"

#include <cstring>
#include <string>

#include "incw/search.h"
#include "incw/strings.h"

namespace {

// Appends one field to the list text.
void add_field(std::string& list, const char* field) {
    size_t len = strlen(field);
    // The blank test also sees the trailing blanks, so "a " still gets braces and becomes "{a}".
    bool blank = memchr(field, ' ', len) != nullptr;
    while (len > 0 && field[len - 1] == ' ') len--;
    if (!list.empty()) list += ' ';
    if (blank) list += '{';
    list.append(field, len);
    if (blank) list += '}';
}

}  // namespace

int32_t CsvToList(const char* text, char** out, int32_t maximum, int crlf) {
    if (!out || *out) return 0;
    char** fields = nullptr;
    int32_t count = splitcsv(text, &fields, 0, maximum);
    std::string list;
    // An empty field adds only its separating blank; any such blanks left at the end are dropped
    // after the loop.
    for (int32_t i = 0; i < count; i++) add_field(list, fields[i] ? fields[i] : "");
    strarrayfree(&fields, count);
    while (!list.empty() && list.back() == ' ') list.pop_back();
    if (crlf && count > 0) list += "\r\n";
    if (!list.empty()) strappend(out, list.c_str(), 0);
    return count;
}
