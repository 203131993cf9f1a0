// Character and key mappings: the commands map and replacechar.
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "incw/hashtable.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/varaccess.h"

namespace {

// The key/value words of a mapping; frees them on every way out.
struct Mapping {
    char** words = nullptr;
    int count = 0;
    ~Mapping() { strarrayfree(&words, count); }
};

bool key_at(const char* p, const char* key, size_t n, bool nocase) {
    if (!nocase) return strncmp(p, key, n) == 0;
    for (size_t i = 0; i < n; i++)
        if (!p[i] || text_lower(p[i]) != text_lower(key[i])) return false;
    return true;
}

int map_text(OxlinInterp* interp, int argc, char** argv) {
    bool nocase = text_eqi(argv[1], "-nocase");
    const char* mapping = nocase ? argv[2] : argv[1];
    const char* last = argv[argc - 1];
    OxlinVar* var = text_plainvar(interp, last);
    const char* text = var ? (var->val ? var->val : "") : last;

    Mapping m;
    m.count = oxlinParseList(mapping, &m.words, nullptr, 0, 1);
    if (m.count < 0) m.count = 0;
    if (m.count == 0 || m.count % 2) {
        oxlinReportError(interp, "%s: %s unpaired arglist: '%-0.25s...' argcount: %i\r\n", argv[0],
                         "Error", mapping, m.count);
        return 1;
    }
    std::vector<size_t> keylen((size_t)m.count / 2);
    for (int k = 0; k < m.count; k += 2) {
        if (!m.words[k] || !*m.words[k]) {
            oxlinReportError(interp, "%s: %s list lvalue %i is empty: {}\r\n", argv[0], "Error", k);
            return 1;
        }
        keylen[(size_t)k / 2] = strlen(m.words[k]);
    }

    std::string out;
    for (const char* p = text; *p;) {
        int k = 0;
        for (; k < m.count; k += 2)
            if (key_at(p, m.words[k], keylen[(size_t)k / 2], nocase)) break;
        if (k < m.count) {
            if (m.words[k + 1]) out += m.words[k + 1];
            p += keylen[(size_t)k / 2];
        } else {
            out += *p++;
        }
    }
    if (var) {
        oxlinSetValue(var, out.c_str());
        text_changed(var, 1);
    }
    text_result(interp, out.data(), out.size());
    return 0;
}

// Replaces (or, for replacement 0, deletes) every character of value that
// the table marks; answers how many.
int32_t replace_chars(char* value, const bool* marked, char replacement) {
    if (!value) return 0;
    int32_t count = 0;
    char* w = value;
    for (char* r = value; *r; r++) {
        if (!marked[(unsigned char)*r]) {
            *w++ = *r;
            continue;
        }
        count++;
        if (replacement) *w++ = replacement;
    }
    *w = 0;
    return count;
}

}  // namespace

int oxlinCommandMap(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51075);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(oxlinGuardNote(argv[0], "Unhandled exception"), [&] { return map_text(interp, argc, argv); });
}

int oxlinCommandReplacechar(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51076);
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    const char* paren = strchr(name, '(');
    OxlinVar* v = (paren && paren > name) ? oxlinGetArrayVarText(interp, name)
                                          : oxlinGetVar(interp, name, -1);
    if (!v) {
        oxlinReportError(interp, "%s: '%s' not found\r\n", argv[0], name);
        return 1;
    }
    bool marked[256] = {};
    bool mask = argc >= 5 && strcmp(argv[4], "-mask") == 0;
    if (mask) {
        for (const char* s = argv[2]; *s; s++) marked[(unsigned char)*s] = true;
    } else if (argv[2][0]) {
        marked[(unsigned char)argv[2][0]] = true;
    }
    char replacement = argv[3][0];

    if (v->type == OXLIN_VAR_ARRAY) {
        char* value = nullptr;
        bool found = false;
        if (paren && v->table) {
            int32_t close = matchbracket(paren, '(', ')');
            if (close >= 2 && paren[close - 1] == ')') {
                // The key is read where it lies, its ")" cut off for the lookup.
                char* end = argv[1] + (paren - name) + close - 1;
                *end = 0;
                found = v->table->findlinear(paren + 1, &value, 0) != 0;
                *end = ')';
            }
        }
        if (!found) {
            text_result(interp, "0");
            oxlinReportError(interp, "%s: Error processing array element '%s'\r\n", argv[0], name);
            return 1;
        }
        oxlinSetIntResult(interp, replace_chars(value, marked, replacement));
        return 0;
    }
    if (v->type != OXLIN_VAR_AUTO) {
        oxlinReportError(interp, "%s: Variable '%s' is not a string\r\n", argv[0], name);
        return 1;
    }
    int32_t count = replace_chars(v->val, marked, replacement);
    text_changed(v, 1);
    oxlinSetIntResult(interp, count);
    return 0;
}
