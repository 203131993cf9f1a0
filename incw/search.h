// Search, replace, split, wildcard match and sort.
#pragma once
#include <cstdint>

// 1 when the whole text matches the pattern: "*" any run, "?" any one character.
int wildcmp(const char* text, const char* pattern, int16_t nocase);
