// Heap strings, string arrays and the small routines on NUL-terminated texts.
//
// A heap string is a char* owned by its holder; NULL means empty. Routines that
// may allocate, grow or free one take the holder's address and store the new
// pointer there. A string array is a char** of heap strings (or NULL elements)
// whose count the owner keeps. Search routines answer 1-based positions, 0 for
// "not found".
#pragma once
#include <cstddef>
#include <cstdint>

// Allocation and ownership
[[noreturn]] void errexit(const char* msg, int code);
char* makestr(char** holder, uint32_t length, char fill);
char* strncpyz(char* dst, const char* src, size_t n);
char* strncatz(char* dst, const char* src, size_t n);
char* strappend(char** holder, const char* text, int n);
char* strappendchar(char** holder, char c);
char* strfree(char** holder);
char* widetoansi(const uint16_t* wide, int cap);

// String arrays
char** strarrayalloc(char*** holder, int32_t count, int32_t length);
int strarrayappend(char*** holder, int count, char** strings, int n, int cap);
int strarrayremove(char*** holder, int* count, const char* value, int16_t ignorecase);
int strarrayfree(char*** holder, int count);

// Case folding (ASCII only)
char upperchar(char c);
char upperchar2(char c);
char lowerchar(char c);

// Searching
int32_t findchr(const char* text, char c);
int32_t findchri(const char* text, char c);
int32_t findchrrev(const char* text, char c);
int32_t findset(const char* text, const char* set);
int32_t findset2(const char* text, const char* set);
int32_t findseti(const char* text, const char* set);
int32_t findsetrev(const char* text, const char* set);
int32_t findsetrevi(const char* text, const char* set);
int32_t findstr(const char* text, const char* sub);
int32_t findstri(const char* text, const char* sub);
int32_t findstrrev(const char* text, const char* sub);
int32_t findstrrevi(const char* text, const char* sub);

// Counting and tests
int32_t countchar(const char* text, char c);
int32_t countset(const char* text, const char* set);
int32_t countseti(const char* text, const char* set);
int32_t bracketbalance(const char* text, const char* open, const char* close);
int32_t boundedlen(const char* text, int32_t n);
int32_t boundedlen2(const char* text, int32_t n);
int isspacechar(char c);
int isallalnum(const char* text);
int isallalpha(const char* text);
int isoperatorchar(const char* text);
int32_t matchbracket(const char* text, char open, char close);
int32_t matchbalance(const char* text, char open, char close);

// In-place edits; each returns its text argument
char* strshiftleft(char* text, int32_t n, char pad);
char* collapsedoubles(char* text, char c);
char* trimset(char* text, const char* set);
char* ltrimset(char* text, const char* set);
char* rtrimset(char* text, const char* set);
char* ltrimchar(char* text, char c);
char* rtrimchar(char* text, char c);
char* dropfirstinset(char* text, const char* set);
char* droplastinset(char* text, const char* set);
char* replchr(char* text, char from, char to);
char* replset(char* text, const char* set, char c);

// Other
void printrepeat(char c, int32_t n, int newline);
char* itoabase(int value, char* dst, int size, int base);
void swapint(int* a, int* b);
