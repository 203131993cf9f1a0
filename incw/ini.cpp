// The reader of INI-style settings files: "[section]" lines, "key=value"
// lines under them, ";" starting a comment in a value.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "incw/fileopen.h"
#include "incw/files.h"
#include "incw/strings.h"

namespace {

constexpr int INI_LINE = 255;
// With a 100 ms pause between tries, a locked file is waited on for up to about 50 seconds.
constexpr int32_t INI_ATTEMPTS = 501;  // one open and up to 500 retries
constexpr uint32_t INI_PAUSE_MS = 100;

// iniget answers this shared buffer, so each call clears it and overwrites what the last one
// returned.
char g_value[INI_LINE + 1];

void rtrimchars(char* text, char c) {
    size_t len = strlen(text);
    while (len > 0 && text[len - 1] == c) text[--len] = 0;
}

// Section name of a "[name]" line when it is one, else NULL.
char* sectionname(char* line) {
    if (line[0] != '[') return nullptr;
    char* close = strchr(line, ']');
    // "[]" and a line without ']' are not section lines, since the name needs at least one
    // character.
    if (!close || close - line < 2) return nullptr;
    *close = 0;
    return trimset(line + 1, " \t");
}

}  // namespace

char* iniget(const char* path, const char* section, const char* key) {
    g_value[0] = 0;
    if (!path || !*path || !section || !*section || !key || !*key) return nullptr;
    if (!fileexists(path)) return nullptr;
    FILE* f = openretrying(path, "rb", INI_ATTEMPTS, INI_PAUSE_MS);
    if (!f) return nullptr;
    size_t keylen = strlen(key);
    bool insection = false, found = false;
    char line[INI_LINE + 1];
    while (!feof(f)) {
        // fgets reads at most 255 characters, so a longer line is read in pieces and each piece is
        // tested as a line of its own.
        if (!fgets(line, sizeof line, f)) break;
        rtrimchars(line, ' ');
        rtrimchars(line, '\n');
        rtrimchars(line, '\r');
        rtrimset(line, "\r\n");
        if (!*line) continue;
        if (!insection) {
            char* name = sectionname(line);
            // Section names match without regard to case, and only the first matching section is
            // read.
            insection = name && strcasecmp(name, section) == 0;
            continue;
        }
        // The next section line ends the search, so a key found only under a later section is not
        // seen.
        if (line[0] == '[') break;
        char* text = line;
        while (*text == ' ') text++;
        char* equals = strchr(text, '=');
        // Leading blanks are skipped, but the text before '=' must be exactly as long as the key:
        // "Name = x" never matches key "Name".
        if (!equals || (size_t)(equals - text) != keylen) continue;
        rtrimchars(text, ' ');
        if (strncasecmp(text, key, keylen) != 0) continue;
        char* value = equals + 1;
        // Only a value with a ';' is cut at it and trimmed of blanks and tabs; without one, its
        // blanks stay.
        if (char* comment = strchr(value, ';')) {
            *comment = 0;
            trimset(value, " \t");
        }
        strncpyz(g_value, value, INI_LINE);
        found = true;
        break;
    }
    fclose(f);
    return found ? g_value : nullptr;
}

int inigetbool(const char* path, const char* section, const char* key, int16_t* value) {
    if (value) *value = 0;
    if (!path || !*path) return 0;
    char* text = iniget(path, section, key);
    if (!text) return 0;
    // Trailing ';', blanks, tabs and quotes go, so "yes" followed by a quote and a semicolon still
    // reads as true.
    rtrimset(text, "; \t\"");
    if (!*text) return 0;
    if (value)
        *value = strcasecmp(text, "yes") == 0 || strcasecmp(text, "true") == 0 ||
                 strcmp(text, "1") == 0;
    return 1;
}
