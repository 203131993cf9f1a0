// The substitution of a plain text's variables, worked out as the evaluator
// would, without compiling the text (interp/evaluator.h).
#include <cstring>
#include <string>

#include "incw/chars.h"
#include "interp/eval/budget.h"
#ifdef KESMOOR_CACHE_CHECK
#include "interp/eval/cachecheck.h"
#endif
#include "interp/eval/evalcore.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/vars/varslot.h"

namespace {

// A byte that stands in a plain text as it is: no bracket, brace, quote,
// backslash, semicolon, "#", dollar, control character or byte past ASCII.
inline bool plain_literal_byte(char c) {
    return c > ' ' && c < 127 && !strchr("[]{}\"\\;#$", c);
}
inline bool plain_blank(char c) { return c == ' ' || c == '\t'; }
// What the tokenizer takes into a variable's name.
inline bool name_piece_byte(char c) { return is_alnum(c) || c == '_'; }

}  // namespace

bool oxlinSubstitutePlain(OxlinInterp* interp, const char* text, size_t n, std::string& out) {
    if (_eval_budget.on || !interp->callframe || oxlinEvalNesting() >= OXLIN_MAX_EVAL_NESTING) return false;
    out.clear();
    const char* p = text;
    const char* end = text + n;
    while (p < end && plain_blank(*p)) p++;
    bool words = false;
    while (p < end) {
        // One word: its literal bytes and references up to the next blank.
        if (words) out += ' ';
        words = true;
        size_t word = out.size();
        while (p < end && !plain_blank(*p)) {
            char c = *p;
            if (c != '$') {
                if (!plain_literal_byte(c)) return false;
                out += c;
                p++;
                continue;
            }
            const char* name = ++p;
            while (p < end && name_piece_byte(*p)) p++;
            // A name that goes on past these bytes, or a subscript, is the evaluator's.
            if (p == name || (p < end && (*p == '.' || *p == ':' || *p == '(' || *p == '$'))) return false;
            std::string wanted(name, (size_t)(p - name));
            const OxlinVar* v = oxlinFindVar(interp, wanted.c_str(), -1);
            if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer ||
                (v->parent && v->level != interp->callframe->level) || !v->val || !*v->val || strchr(v->val, ' '))
                return false;
            out += v->val;
        }
        if (out.size() == word) return false;
        while (p < end && plain_blank(*p)) p++;
    }
#ifdef KESMOOR_CACHE_CHECK
    // The substitution itself must leave the same text.
    std::string copy(text, n);
    int code = oxlinEval(interp, copy.c_str(), 1);
    if (code != OXLIN_OK || out != (interp->result ? interp->result : ""))
        oxlinCacheMismatch(interp, "a plain substitution", copy, "it gives %s; the evaluator: code %d, %s",
                           oxlinQuotedText(out.c_str()).c_str(), code, oxlinQuotedText(interp->result).c_str());
#endif
    return true;
}
