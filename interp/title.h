// The console title that names the script being worked on.
#pragma once

// "Oxlin [Elevated]", "Oxlin  [Administrator]" or "Oxlin USER", then " - "
// and the script path (its first 80 characters when longer than 79), or
// "<No file>" for an empty or NULL path.
void oxlinSetTitle(const char* script_path);
