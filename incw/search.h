// Search, replace, split, wildcard match and sort on whole texts.
//
// Positions are 1-based, 0 is "not found". The splitters store a new string
// array in a holder that must be empty on entry (a full holder is refused
// with 0) and answer the number of elements; a NULL or empty text gives 0 and
// no array, except in `splitbychars`. Heap strings and arrays are freed with
// strfree and strarrayfree (incw/strings.h).
#pragma once
#include <cstdint>

// Replacing
// First case-insensitive occurrence inside a fixed buffer of `size` bytes;
// NULL when an argument is NULL, the text does not fit or the result would not.
char* replaceinbuf(char* buffer, int32_t size, const char* find, const char* replacement);
// The same without the fit pre-check: the buffer unchanged for an empty find
// or replacement; NULL when find does not occur or the result would not fit.
char* replaceinbufraw(char* buffer, int32_t size, const char* find, const char* replacement);
// First case-insensitive occurrence in a heap string; answers the new length
// (the old one when the replacement is not longer), 0 for NULL or empty
// arguments and for a longer replacement that finds no occurrence.
int32_t replaceinstr(char** holder, const char* find, const char* replacement);
// Every case-insensitive occurrence, searching again from the start after
// each; NULL when the replacement itself holds find.
char* replaceallinstr(char** holder, const char* find, const char* replacement);
// Every case-sensitive occurrence, by building a new heap string; an empty
// replacement deletes. Answers the holder's text.
char* replaces_all_dynamic(char** holder, const char* find, const char* replacement);
// Every occurrence in place, when the replacement is not longer than find.
char* replaces_all(char* text, const char* find, const char* replacement, int ignorecase);
// Copies the source up to its first character of the set, at most `maximum`
// characters when maximum > 0, and terminates.
char* copyuntilset(char* dst, const char* src, const char* set, int32_t maximum);

// Splitting
int32_t findset3(const char* text, const char* set);  // 0 when no character belongs
// Runs of set characters separate; a leading run gives one NULL element.
int32_t splitbyset(const char* text, char*** holder, const char* set);
// Every set character separates: n separators give n + 1 elements, empty
// ones NULL; the empty text gives one NULL element.
int32_t splitbychars(const char* text, char*** holder, const char* set);
// Every occurrence of the separator text; with keepempty an empty field
// before a separator is an empty heap text, else dropped. A trailing
// separator gives no element.
int32_t splitbystr(const char* text, char*** holder, const char* separator, int keepempty);
int32_t splitbystri(const char* text, char*** holder, const char* separator);
// Runs of delimiters separate; leading and trailing ones are ignored.
int32_t tokenize(const char* text, char*** holder, const char* delimiters);
// Comma-separated fields (commas, CR and LF outside double quotes end a
// field; empty fields are dropped); stops at `maximum` fields when > 0.
int32_t splitcsv(const char* text, char*** holder, int ignored, int32_t maximum);

// Matching
// 1 when the whole text matches the pattern: "*" any run, "?" any one character.
int wildcmp(const char* text, const char* pattern, int16_t nocase);

// Sorting. The comparators take pointers to array elements, as qsort passes
// them; a NULL element compares as the empty text.
void sortstrings(char** array, int32_t count, int order, int16_t ignorecase);  // order 1 ascending
int cmpstrasc(const void* a, const void* b);
int cmpstrdesc(const void* a, const void* b);
int cmpstriasc(const void* a, const void* b);
int cmpstridesc(const void* a, const void* b);
int cmpdouble(const void* a, const void* b);  // pointers to doubles
