// Formatted output and scanning: format, printf and scan, and the specifier
// helpers of scan.
#pragma once
#include <cstddef>
#include <cstdint>

struct OxlinInterp;

// The longest text one conversion or one whole format may build; a longer one
// (a hostile width or precision) fails as a conversion exception.
constexpr size_t OXLIN_FORMAT_LIMIT = (size_t)64 << 20;

int oxlinCommandFormat(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandPrintf(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandScan(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The length of the scan specifier at field (its "%"): up to and including the
// first following character among "%bcdefgiosxnCSX", or to the end.
int32_t oxlinFormatFieldLength(const char* field);
// The width of a specifier text: 0 when it does not begin with "%"; after the
// "%" and an optional "*", -1 when the rest begins with "-" or holds a ".",
// else the leading integer of the rest.
int32_t oxlinFormatFieldWidth(const char* field);
// The characters of a text before its first blank, tab or end. (The
// tokenizer's oxlinTokenLength measures a token, not a text.)
int32_t oxlinTokenLength(const char* text);
// Removes the first "*" of a specifier text in place and answers it.
char* oxlinDropStar(char* field);
