// The switch command and the splitter of its body into pattern and body words.
#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/lang/flow.h"
#include "incw/numbers.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/interp.h"
#include "interp/numread.h"

namespace {

inline bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Words of the body form, freed with the command.
struct OwnedWords {
    char** words = nullptr;
    int count = 0;
    ~OwnedWords() { strarrayfree(&words, count); }
};

// Numbers compare as numbers in every mode; other texts as the flags say.
bool texts_match(const char* pattern, const char* value, bool glob, bool nocase) {
    if (isfloat(pattern) || isfloat(value)) return oxlinLeadingNumber(pattern) == oxlinLeadingNumber(value);
    if (isinteger(pattern) && isinteger(value)) return oxlinLeadingWide(pattern) == oxlinLeadingWide(value);
    if (glob) return wildcmp(value, pattern, (int16_t)nocase) != 0;
    if (nocase) return strcasecmp(pattern, value) == 0;
    return strcmp(pattern, value) == 0;
}

// Runs the body of the matching pair. When the body left no result, or a
// bracketed command in it ended with a code, the value word is the result.
int run_body(OxlinInterp* interp, const char* body, const char* value) {
    int code = strcmp(body, "{}") == 0 ? OXLIN_OK : oxlinEval(interp, body);
    if ((interp->last_code != 0 || !interp->result || !*interp->result) && *value)
        oxlinSetResult(interp, value, 0);
    return code;
}

int no_match(OxlinInterp* interp, const char* value) {
    oxlinSetResult(interp, "", 0);
    oxlinReportError(interp, "switch: No matching case for '%s'. (Include a 'default' case)\r\n", value);
    return OXLIN_ERROR;
}

}  // namespace

int oxlinSplitSwitchBody(const char* text, char*** holder, int keepempty) {
    if (!holder || *holder || !text || !*text) return 0;
    std::vector<std::string> words;
    std::vector<bool> empty;
    const char* p = text;
    for (;;) {
        while (is_white(*p)) p++;
        if (!*p) break;
        std::string w;
        if (*p == '{') {
            const char* q = p + 1;
            for (int depth = 1; *q; q++) {
                if (*q == '{') depth++;
                else if (*q == '}' && --depth == 0) break;
            }
            w.assign(p + 1, (size_t)(q - p - 1));
            p = *q ? q + 1 : q;
        } else if (*p == '"') {
            const char* q = p + 1;
            while (*q && !(*q == '"' && q[-1] != '\\')) q++;
            w.assign(p + 1, (size_t)(q - p - 1));
            p = *q ? q + 1 : q;
            for (; *p && !is_white(*p); p++) {
                if (*p == '"' && (p[1] == ' ' || p[1] == '\t' || !p[1])) continue;
                w += *p;
            }
        } else if (*p == '[') {
            const char* q = p;
            for (int depth = 0; *q; q++) {
                if (*q == '[') depth++;
                else if (*q == ']' && --depth == 0) {
                    q++;
                    break;
                }
            }
            w.assign(p, (size_t)(q - p));
            for (p = q; *p && !is_white(*p); p++) w += *p;
        } else {
            const char* q = p;
            while (*q && !is_white(*q)) q++;
            w.assign(p, (size_t)(q - p));
            p = q;
        }
        if (w.empty() && keepempty) w = "{}";
        words.push_back(std::move(w));
    }
    if (words.empty()) return 0;
    char** out = (char**)calloc(words.size(), sizeof(char*));
    if (!out) return 0;
    for (size_t i = 0; i < words.size(); i++)
        out[i] = words[i].empty() ? nullptr : strdup(words[i].c_str());
    *holder = out;
    return (int)words.size();
}

int oxlinCommandSwitch(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool glob = false, nocase = false, eval = false;
    std::vector<const char*> counted;
    counted.reserve((size_t)argc);
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        if (strcmp(w, "--") == 0) continue;
        if (strcasecmp(w, "-glob") == 0) {
            glob = true;
            eval = false;
        } else if (strcasecmp(w, "-exact") == 0) {
            glob = eval = false;
        } else if (strcasecmp(w, "-nocase") == 0) {
            nocase = true;
        } else if (strcasecmp(w, "-eval") == 0) {
            eval = true;
            glob = false;
        } else {
            counted.push_back(w);
        }
    }

    OwnedWords owned;
    std::vector<const char*> pairs;
    if (counted.size() <= 2) {
        if (counted.size() < 2) {
            oxlinSetResult(interp, "", 0);
            oxlinReportError(interp, "switch: Invalid argument count\r\n");
            return OXLIN_ERROR;
        }
        owned.count = oxlinSplitSwitchBody(counted[1], &owned.words, 1);
        for (int i = 0; i < owned.count; i++) pairs.push_back(owned.words[i] ? owned.words[i] : "");
    } else {
        if (counted.size() % 2 == 0) return oxlinWrongArgs(interp, argc, argv);
        pairs.assign(counted.begin() + 1, counted.end());
    }
    const char* value = counted[0];
    oxlinSetVar(interp, "this", value, -1);

    if (pairs.size() % 2 != 0) {
        oxlinReportError(interp, "%s: Error: Odd number of switch argument pairs (%li)\r\n", argv[0],
                         (int32_t)pairs.size());
        return OXLIN_ERROR;
    }
    if (pairs.empty()) return no_match(interp, value);

    bool matched = false;
    for (size_t i = 0; i < pairs.size(); i += 2) {
        const char* pattern = pairs[i];
        const char* body = pairs[i + 1];
        bool last = i + 2 >= pairs.size();
        if (strcasecmp(pattern, "default") == 0) {
            if (!last) {
                oxlinSetResult(interp, "", 0);
                oxlinReportError(interp, "switch: default statement must appear last\n");
                return OXLIN_ERROR;
            }
            if (!*body || strcmp(body, "{}") == 0) {
                oxlinSetResult(interp, "", 0);
                return OXLIN_OK;
            }
            return run_body(interp, body, value);
        }

        const char* text = pattern;
        char* evaluated = nullptr;
        if (glob) {
            // the pattern as written
        } else if (pattern[0] == '$' && pattern[1]) {
            OxlinVar* v = oxlinGetVar(interp, pattern + 1, -1);
            text = v && v->val ? v->val : "";
        } else if (strcmp(body, "-") == 0) {
            // Falls through to the next pair: that pair's pattern becomes the value.
            if (strcmp(pattern, value) == 0 && !last) pairs[i + 2] = value;
            continue;
        } else if (eval) {
            int code = oxlinExpr(interp, pattern, &evaluated);
            if (code != OXLIN_OK) {
                free(evaluated);
                return code;
            }
            text = evaluated;
        }

        bool match = *text && interp->last_code == 0 && (matched || texts_match(text, value, glob, nocase));
        free(evaluated);
        if (!match) continue;
        if (strcmp(body, "-") == 0) {
            matched = true;
            continue;
        }
        // A return in the body leaves the procedure, as it does from if.
        return run_body(interp, body, value);
    }
    return no_match(interp, value);
}
