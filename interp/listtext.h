// List text: splitting, joining and backslash escaping.
//
// A list is plain text: elements separated by blanks or line ends, grouped by
// braces or double quotes, an empty element written "{}". There are four
// splitters, each with its own rules, and commands rely on the differences:
//
//   oxlinSplitList        the general splitter; backslash pairs are kept, a
//                         line end inside quotes splits the element, the
//                         character after a closing brace is skipped.
//   oxlinParseList        for index access; quotes and braces may stand
//                         inside an element and are dropped, tabs are
//                         deleted, "{}" and "" give empty elements.
//   oxlinSplitListSimple  no escapes; an empty quoted element is dropped, a
//                         lone CR is content.
//   oxlinSplitLines       lines and top-level brace groups; quotes are
//                         ordinary characters.
//
// Every splitter answers the element count and, unless counting only, stores
// a string array of heap copies in *holder, which must be NULL on entry (the
// caller frees it with strarrayfree). An empty element is a NULL entry.
#pragma once
#include <cstdint>

int oxlinSplitList(const char* text, char*** holder, int16_t countonly, int spare);
// *quotereport (optional) becomes 1 when a closing double quote is directly
// followed by a CR or LF.
int oxlinParseList(const char* text, char*** holder, int* quotereport, int16_t countonly,
                   int16_t keepempty);
int oxlinSplitListSimple(const char* text, char*** holder, int16_t countonly);
int oxlinSplitLines(const char* text, char*** holder);
// The element count of oxlinParseList, empty elements kept.
int oxlinListLength(const char* text);

// Joins count words (at most cap when cap > 0) with single blanks: an empty
// word as "{}", a word holding a blank or tab in braces unless it begins with
// "{". Nothing is escaped. NULL for no words.
char* oxlinMergeList(char** words, int count, int cap);

// New heap texts with a backslash before each of { } [ ] $ and backslash.
char* EscapeListChars(const char* text);
char* EscapeString(const char* text);
// Removes backslash escapes in place (\r \n \t become CR LF tab, \x becomes x;
// a backslash at the very end stays) and answers the text.
char* UnescapeString(char* text);
