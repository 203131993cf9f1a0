// Core only: the console title that names the script being worked on.
#pragma once
#include <string>

// "Oxlin [Elevated]", "Oxlin  [Administrator]" or "Oxlin USER", then " - "
// and the script path (its first 80 characters when longer than 79), or
// "<No file>" for an empty or NULL path.
void oxlinSetTitle(const char* script_path);

// The user's name as titles and prompts show it: at most 24 characters, empty
// when it cannot be had.
std::string oxlinUserName();
