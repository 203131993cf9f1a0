// dict subcommands that read a dictionary text: get (and filter), item,
// keys (and values). Keys are matched on the split elements in list order,
// the first match winning; an empty key never matches. get with one key of
// a dictionary variable's word reads the table instead where it answers the
// same (interp/dicttext.h).
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/data/dictcmd.h"
#include "incw/search.h"
#include "interp/dicttext.h"
#include "interp/interp.h"
#include "interp/wordloan.h"

// The index of the first key equal to word (byte for byte), or the count.
static size_t find_key(const std::vector<std::string>& elems, const char* word) {
    for (size_t i = 0; i + 1 < elems.size(); i += 2)
        if (!elems[i].empty() && elems[i] == word) return i;
    return elems.size();
}

int dict_get(OxlinInterp* interp, int argc, char** argv) {
    // One key of a dictionary variable's word: its table answers when it can.
    const char* found = nullptr;
    if (argc == 4 && oxlinDictWordGet(interp, argc, argv, 2, argv[3], &found)) {
        oxlinSetResult(interp, found, 0);
        return OXLIN_OK;
    }
    oxlinMakeWords(interp);
    const char* text = argv[2];
    if (argc == 3) return dict_result(interp, text, 0);
    std::vector<std::string> level = dict_elements(text);
    int k = 3;  // the key sought
    for (;;) {
        if (level.size() == 1) break;
        if (level.size() % 2 != 0) {
            oxlinReportError(interp, "%s %s: Missing value to go with key\r\n", argv[0], argv[1]);
            oxlinSetResult(interp, "", 0);
            return OXLIN_ERROR;
        }
        size_t at = find_key(level, argv[k]);
        if (at == level.size()) break;
        if (k == argc - 1) return dict_result(interp, level[at + 1], 0);
        k++;
        if (level[at + 1].empty()) break;
        std::vector<std::string> inner = dict_elements(level[at + 1].c_str());
        level.swap(inner);
    }
    if (oxlinGetVar(interp, text, -1))
        oxlinReportError(interp, "%s %s: Received varname '%s', expected dict list rvalue\r\n", argv[0], argv[1],
                         text);
    else
        oxlinReportError(interp, "%s %s: Key '%s' not known in dictionary\r\n", argv[0], argv[1],
                         argv[k]);
    oxlinSetResult(interp, "", 0);
    return OXLIN_ERROR;
}

int dict_item(OxlinInterp* interp, int argc, char** argv) {
    const char* key = argv[3];
    bool nocase = false, glob = false;
    const char* fallback = "";
    for (int i = 4; i < argc; i++) {
        if (strcmp(argv[i], "-nocase") == 0) nocase = true;
        else if (strcmp(argv[i], "-glob") == 0) glob = true;
        else fallback = argv[i];
    }
    std::vector<std::string> elems = dict_elements(argv[2]);
    for (size_t i = 0; i < elems.size(); i += 2) {
        const char* k = elems[i].c_str();
        if (!*k) continue;
        bool match = glob ? wildcmp(k, key, nocase ? 1 : 0) != 0
                          : (nocase ? strcasecmp(k, key) : strcmp(k, key)) == 0;
        if (match) return dict_result(interp, i + 1 < elems.size() ? elems[i + 1] : "", 0);
    }
    return dict_result(interp, fallback, 0);
}

// keys and values: the keys or the values of the pairs whose key matches the
// pattern (all without one).
static int keys_or_values(OxlinInterp* interp, int argc, char** argv, bool values) {
    std::vector<std::string> elems = dict_elements(argv[2]);
    if (elems.size() % 2 != 0) {
        oxlinReportError(interp, "%s %s: Mismatched key/value pairs (%li)\r\n", argv[0], argv[1],
                         (int32_t)elems.size());
        return OXLIN_ERROR;
    }
    const char* pattern = argc > 3 ? argv[3] : nullptr;
    std::string out;
    for (size_t i = 0; i < elems.size(); i += 2) {
        if (pattern && !wildcmp(elems[i].c_str(), pattern, 1)) continue;
        if (!out.empty()) out += ' ';
        oxlinAppendDictItem(out, elems[values ? i + 1 : i].c_str());
    }
    return dict_result(interp, out, 0);
}

int dict_keys(OxlinInterp* interp, int argc, char** argv) { return keys_or_values(interp, argc, argv, false); }

int dict_values(OxlinInterp* interp, int argc, char** argv) { return keys_or_values(interp, argc, argv, true); }
