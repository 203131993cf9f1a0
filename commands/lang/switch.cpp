// The switch command and the splitter of its body into pattern and body words.
#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/lang/flow.h"
#include "incw/numbers.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/checkstop.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/script.h"

namespace {

inline bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A braced body split into its pattern and body words once, kept with the
// body's compiled form for the next run.
struct SplitBody : OxlinWordForm {
    std::vector<std::string> words;     // the words (an empty one, "{}", as the splitter keeps it)
    std::vector<OxlinScript*> scripts;  // each word's compiled form when it is a braced word of the
                                        // body, kept with the body's; else NULL
    std::vector<uint8_t> kinds;         // what each word reads as (kind_of)
    std::vector<const char*> texts;     // each word's text
};

// The marker of the kept split bodies.
const char k_split_body = 0;

// What a text reads as, for the comparisons.
enum : uint8_t {
    k_float = 1,    // isfloat
    k_integer = 2,  // isinteger
    k_default = 4,  // the word "default", in any case
    k_dash = 8,     // the word "-"
};

// What a text reads as as a number.
uint8_t number_kind(const char* text) {
    return (uint8_t)((isfloat(text) ? k_float : 0) | (isinteger(text) ? k_integer : 0));
}

// What a word of a split body reads as.
uint8_t kind_of(const char* text) {
    return (uint8_t)(number_kind(text) | (strcasecmp(text, "default") == 0 ? k_default : 0) |
                     (strcmp(text, "-") == 0 ? k_dash : 0));
}

// Numbers compare as numbers in every mode; other texts as the flags say
// (kinds: what each text reads as, kind_of).
bool texts_match(const char* pattern, uint8_t pattern_kind, const char* value, uint8_t value_kind, bool glob,
                 bool nocase) {
    if ((pattern_kind | value_kind) & k_float) return oxlinLeadingNumber(pattern) == oxlinLeadingNumber(value);
    if (pattern_kind & value_kind & k_integer) return oxlinLeadingWide(pattern) == oxlinLeadingWide(value);
    if (glob) return wildcmp(value, pattern, (int16_t)nocase) != 0;
    if (nocase) return strcasecmp(pattern, value) == 0;
    return strcmp(pattern, value) == 0;
}

// Runs the body of the matching pair (its compiled form, when known). When
// the body left no result, or a bracketed command in it ended with a code,
// the value word is the result.
int run_body(OxlinInterp* interp, const char* body, OxlinScript* script, const char* value) {
    int code = strcmp(body, "{}") == 0 ? OXLIN_OK : script ? oxlinEvalScript(interp, script) : oxlinEval(interp, body);
    if ((interp->last_code != 0 || !interp->result || !*interp->result) && *value)
        oxlinSetResult(interp, value, 0);
    return code;
}

int no_match(OxlinInterp* interp, const char* value) {
    oxlinSetResult(interp, "", 0);
    oxlinReportError(interp, "switch: No matching case for '%s'. (Include a 'default' case)\r\n", value);
    return OXLIN_ERROR;
}


// Splits the body of switch into its words, and notes where each braced
// word's text starts in it (-1 for the others).
void split_body(const char* text, int keepempty, std::vector<std::string>& words, std::vector<int32_t>& starts) {
    const char* p = text;
    for (;;) {
        while (is_white(*p)) p++;
        if (!*p) break;
        std::string w;
        int32_t at = -1;
        if (*p == '{') {
            const char* q = p + 1;
            for (int depth = 1; *q; q++) {
                if (*q == '{') depth++;
                else if (*q == '}' && --depth == 0) break;
            }
            w.assign(p + 1, (size_t)(q - p - 1));
            at = (int32_t)(p + 1 - text);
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
        if (w.empty() && keepempty) {
            w = "{}";
            at = -1;
        }
        words.push_back(std::move(w));
        starts.push_back(at);
    }
}

// The body's words as a kept split body: split now, and kept when the body
// is a braced literal of the running script (owned then says NULL).
SplitBody* split_of(OxlinInterp* interp, const char* body, std::unique_ptr<SplitBody>& owned) {
    if (OxlinWordForm* kept = oxlinWordForm(interp, body, &k_split_body)) {
#ifdef KESMOOR_CACHE_CHECK
        // The check build: the kept words are the body's words split now.
        std::vector<std::string> words;
        std::vector<int32_t> starts;
        split_body(body, 1, words, starts);
        if (words != ((SplitBody*)kept)->words) oxlinCheckStop("switch's body split once and kept", body);
#endif
        return (SplitBody*)kept;
    }
    owned.reset(new SplitBody);
    SplitBody* split = owned.get();
    split->kind = &k_split_body;
    std::vector<int32_t> starts;
    if (*body) split_body(body, 1, split->words, starts);
    split->scripts.assign(split->words.size(), nullptr);
    for (const std::string& w : split->words) {
        split->kinds.push_back(kind_of(w.c_str()));
        split->texts.push_back(w.c_str());
    }
    if (oxlinKeepWordForm(interp, body, split)) {
        owned.release();
        for (size_t i = 1; i < starts.size(); i += 2)
            if (starts[i] >= 0) split->scripts[i] = oxlinWordPartScript(interp, body, (size_t)starts[i], split->words[i].size());
    }
    return split;
}

}  // namespace

int oxlinSplitSwitchBody(const char* text, char*** holder, int keepempty) {
    if (!holder || *holder || !text || !*text) return 0;
    std::vector<std::string> words;
    std::vector<int32_t> starts;
    split_body(text, keepempty, words, starts);
    if (words.empty()) return 0;
    char** out = (char**)calloc(words.size(), sizeof(char*));
    if (!out) return 0;
    for (size_t i = 0; i < words.size(); i++)
        out[i] = words[i].empty() ? nullptr : strdup(words[i].c_str());
    *holder = out;
    return (int)words.size();
}

// Its long braced words may be the running script's own text (interp/script.h).
static const bool switch_takes_text = (oxlinMarkTakesText(oxlinCommandSwitch), true);

int oxlinCommandSwitch(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool glob = false, nocase = false, eval = false;
    // The words that are no options: a command of a few words keeps them here.
    const char* few[16];
    std::vector<const char*> many;
    if (argc > 16) many.resize((size_t)argc);
    const char** counted = argc > 16 ? many.data() : few;
    size_t count = 0;
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        if (w[0] != '-') {
            counted[count++] = w;
            continue;
        }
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
            counted[count++] = w;
        }
    }

    std::unique_ptr<SplitBody> owned;
    SplitBody* split = nullptr;  // the body form's words
    const char* const* pairs;  // the pattern and body words
    size_t pair_words;         // and their count
    if (count <= 2) {
        if (count < 2) {
            oxlinSetResult(interp, "", 0);
            oxlinReportError(interp, "switch: Invalid argument count\r\n");
            return OXLIN_ERROR;
        }
        split = split_of(interp, counted[1], owned);
        pairs = split->texts.data();
        pair_words = split->texts.size();
    } else {
        if (count % 2 == 0) return oxlinWrongArgs(interp, argc, argv);
        pairs = counted + 1;
        pair_words = count - 1;
    }
    // A pair that falls through puts the value in place of the next pattern.
    size_t replaced = SIZE_MAX;
    const char* value = counted[0];
    oxlinSetVar(interp, "this", value, -1);

    if (pair_words % 2 != 0) {
        oxlinReportError(interp, "%s: Error: Odd number of switch argument pairs (%li)\r\n", argv[0],
                         (int32_t)pair_words);
        return OXLIN_ERROR;
    }
    if (pair_words == 0) return no_match(interp, value);

    bool matched = false;
    int value_kind = -1;  // what the value reads as, once needed
    for (size_t i = 0; i < pair_words; i += 2) {
        const char* pattern = i == replaced ? value : pairs[i];
        const char* body = pairs[i + 1];
        bool last = i + 2 >= pair_words;
        // A pattern of the split body (not the value put in its place) is known.
        bool known = split && i != replaced;
        if (known ? (split->kinds[i] & k_default) != 0 : strcasecmp(pattern, "default") == 0) {
            if (!last) {
                oxlinSetResult(interp, "", 0);
                oxlinReportError(interp, "switch: default statement must appear last\n");
                return OXLIN_ERROR;
            }
            if (!*body || strcmp(body, "{}") == 0) {
                oxlinSetResult(interp, "", 0);
                return OXLIN_OK;
            }
            return run_body(interp, body, split ? split->scripts[i + 1] : nullptr, value);
        }

        const char* text = pattern;
        char* evaluated = nullptr;
        if (glob) {
            // the pattern as written
        } else if (pattern[0] == '$' && pattern[1]) {
            OxlinVar* v = oxlinGetVar(interp, pattern + 1, -1);
            text = v && v->val ? v->val : "";
        } else if (split ? (split->kinds[i + 1] & k_dash) != 0 : strcmp(body, "-") == 0) {
            // Falls through to the next pair: that pair's pattern becomes the value.
            if (strcmp(pattern, value) == 0 && !last) replaced = i + 2;
            continue;
        } else if (eval) {
            int code = oxlinExpr(interp, pattern, &evaluated);
            if (code != OXLIN_OK) {
                free(evaluated);
                return code;
            }
            text = evaluated;
        }

        bool match = *text && interp->last_code == 0;
        if (match && !matched) {
            if (value_kind < 0) value_kind = number_kind(value);
            uint8_t text_kind = known && text == pattern ? split->kinds[i] : number_kind(text);
            match = texts_match(text, text_kind, value, (uint8_t)value_kind, glob, nocase);
        }
        free(evaluated);
        if (!match) continue;
        if (split ? (split->kinds[i + 1] & k_dash) != 0 : strcmp(body, "-") == 0) {
            matched = true;
            continue;
        }
        // A return in the body leaves the procedure, as it does from if.
        return run_body(interp, body, split ? split->scripts[i + 1] : nullptr, value);
    }
    return no_match(interp, value);
}
