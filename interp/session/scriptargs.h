// Core only: the argv and argc a script sees: saving them, and giving them new words.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct OxlinInterp;

// argc and the argv elements it counts, as they were.
struct OxlinScriptArgs {
    int32_t count = -1;              // the saved argc; -1 when there was none (or it was negative)
    std::vector<std::string> items;  // argv(0) .. argv(count - 1), as stored
};

OxlinScriptArgs oxlinSaveScriptArgs(OxlinInterp* interp);

// Empties argv (the variable stays) and gives it the items (stored as they
// are), and argc their number. Both keep the constant and static marks they
// had.
void oxlinSetScriptArgs(OxlinInterp* interp, const std::vector<std::string>& items);
