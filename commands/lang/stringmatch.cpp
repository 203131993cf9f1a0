// Matching texts: the commands match (a wildcard pattern) and filter (the
// characters of a set).
#include <cstdlib>

#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "incw/search.h"
#include "interp/interp.h"

int oxlinCommandMatch(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* pattern = nullptr;
    const char* text = nullptr;
    bool nocase = false;
    // Words before the pattern that begin with "-" are options, so a pattern
    // cannot begin with "-"; every word after the pattern may be -nocase too.
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        bool option = text_eqi(w, "-nocase");
        if (!pattern) {
            if (w[0] == '-') {
                if (option) nocase = true;
                continue;
            }
            pattern = w;
            continue;
        }
        if (option) nocase = true;
        if (!text) text = w;
    }
    if (!text) return oxlinWrongArgs(interp, argc, argv);
    text_result(interp, wildcmp(text, pattern, nocase ? 1 : 0) ? "1" : "0");
    return 0;
}

int oxlinCommandFilter(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51074);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool exclude = false, byvar = false, nocase = false;
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-exclude") == 0) exclude = true;
        else if (strcmp(argv[i], "-var") == 0) byvar = true;
        else if (strcmp(argv[i], "-nocase") == 0) nocase = true;
    }
    const char* text = argv[1];
    if (byvar) {
        OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
        if (!v) {
            oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], argv[1]);
            return 1;
        }
        text = v->val ? v->val : "";
    }
    const char* set = argv[2];
    // A table of the set's bytes, folded when case does not count.
    bool inset[256] = {};
    for (const char* s = set; *s; s++) {
        char c = *s;
        inset[(unsigned char)c] = true;
        if (nocase) {
            inset[(unsigned char)text_lower(c)] = true;
            inset[(unsigned char)text_upper(c)] = true;
        }
    }
    size_t len = strlen(text);
    char* kept = (char*)malloc(len + 1);
    if (!kept) {
        text_result(interp, "");
        return 1;
    }
    size_t n = 0;
    for (const char* p = text; *p; p++)
        if (inset[(unsigned char)*p] != exclude) kept[n++] = *p;
    kept[n] = 0;
    text_result(interp, kept, n);
    free(kept);
    return 0;
}
