// Path words of the file and directory commands, and their yes-or-no results.
#pragma once
#include <cstring>
#include <string>

#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"

// Removes the word's backslash escapes in place while the escape switch is on.
inline void oxlinUnescapePath(char* word) {
    if (_opt_escape && word) UnescapeString(word);
}
inline void oxlinUnescapePath(std::string& word) {
    if (!_opt_escape) return;
    UnescapeString(word.data());
    word.resize(strlen(word.c_str()));
}

// The path without its trailing "/" and "\" characters; a path made only of
// separators that begins with "/" is the root and keeps it.
inline std::string oxlinTrimSeparators(const char* path) {
    if (!path) return std::string();
    size_t len = strlen(path);
    while (len > 0 && (path[len - 1] == '/' || path[len - 1] == '\\')) len--;
    if (len == 0 && path[0] == '/') len = 1;
    return std::string(path, len);
}

// "1" or "0" becomes the result; answers OXLIN_OK.
inline int oxlinSetFlagResult(OxlinInterp* interp, bool on) {
    oxlinSetResult(interp, on ? "1" : "0", 0);
    return OXLIN_OK;
}

// The text becomes the result; answers OXLIN_OK.
inline int oxlinSetTextResult(OxlinInterp* interp, const char* text) {
    oxlinSetResult(interp, text, 0);
    return OXLIN_OK;
}

// The folder text with "/" appended unless it already ends in one.
inline std::string oxlinWithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}
