// What a handler learns of the words lent to it, and the copies for one
// that may not keep them.
#include "interp/wordloan.h"

#include <cstring>

#include "interp/eval/cachecheck.h"
#include "interp/eval/core.h"
#include "interp/eval/words.h"
#include "interp/vars/varslot.h"

namespace {

// The lent word i of the words the handler was given (argc, argv), as an
// index among w's words; -1 when it is none.
int lent_index(const OxlinWords* w, OxlinInterp* interp, int argc, char** argv, int i) {
    if (!w || w->owner != interp || !w->borrowed || !w->first || i < 0 || i >= argc) return -1;
    // A shifted row's words end where the command's do.
    if (argv < w->argv || argv + argc != w->argv + w->n) return -1;
    uint32_t k = (uint32_t)(argv - w->argv) + (uint32_t)i;
    return k < 32 && ((w->borrowed & ~w->from_text) & (1u << k)) ? (int)k : -1;
}

// The record the lent word k came from, while its code's slot stands for the
// current frame as it was filled (not moved: a slot that no longer stands
// answers nothing) and the record still holds the word as its value.
OxlinVar* lender(const OxlinWords* w, OxlinInterp* interp, int k) {
    const OxlinVarSlot* slot = w->first[k].var;
    const OxlinCallFrame* f = interp->callframe;
    if (!slot || !f || slot->frame != f || slot->frame_serial != f->serial || slot->epoch != interp->core->var_epoch)
        return nullptr;
    OxlinVar* v = slot->var;
    return v && v->val == w->argv[k] ? v : nullptr;
}

#ifdef KESMOOR_CACHE_CHECK
// The check build: the lent word k is its variable's value as a fresh lookup
// of the reference's name finds it, of the generation and length of the loan.
void check_loan(const OxlinWords* w, OxlinInterp* interp, int k) {
    const OxlinVarSlot* slot = w->first[k].var;
    OxlinVar* fresh = slot ? oxlinFindVar(interp, slot->name.c_str(), -1) : nullptr;
    const char* word = w->argv[k];
    if (!fresh || !fresh->val || strcmp(fresh->val, word) != 0 || fresh->generation != w->lent_generation[k] ||
        strlen(word) != w->lent_size[k])
        oxlinCacheMismatch(interp, "a word lent to the handler", oxlinCommandText(w->script, w->first),
                           "word %d reads %s (%zu bytes, generation %u when lent); a fresh lookup of %s finds %s",
                           k, oxlinQuotedText(word).c_str(), strlen(word), (unsigned)w->lent_generation[k],
                           slot ? slot->name.c_str() : "(no slot)", oxlinRecordText(fresh).c_str());
}
#endif

}  // namespace

OxlinVar* oxlinWordVariable(OxlinInterp* interp, int argc, char** argv, int i) {
    const OxlinWords* w = oxlinRunningWords();
    int k = lent_index(w, interp, argc, argv, i);
    if (k < 0) return nullptr;
    OxlinVar* v = lender(w, interp, k);
#ifdef KESMOOR_CACHE_CHECK
    if (v) {
        check_loan(w, interp, k);
        OxlinVar* fresh = oxlinFindVar(interp, w->first[k].var->name.c_str(), -1);
        if (fresh != v)
            oxlinCacheMismatch(interp, "the variable of a lent word", oxlinCommandText(w->script, w->first),
                               "word %d: the slot gives %s; a fresh lookup finds %s", k, oxlinRecordText(v).c_str(),
                               oxlinRecordText(fresh).c_str());
    }
#endif
    return v;
}

size_t oxlinWordLength(OxlinInterp* interp, int argc, char** argv, int i) {
    OxlinVar* v = oxlinWordVariable(interp, argc, argv, i);
    size_t n = v ? oxlinValueLength(v) : strlen(argv[i]);
#ifdef KESMOOR_CACHE_CHECK
    if (n != strlen(argv[i]))
        oxlinCacheMismatch(interp, "the kept length of a lent word", oxlinWordsText(argc, argv),
                           "word %d: the kept length is %zu; its text has %zu bytes", i, n, strlen(argv[i]));
#endif
    return n;
}

void oxlinOwnWords(OxlinInterp* interp) {
    OxlinWords* w = oxlinRunningWords();
    if (w && w->owner == interp && w->borrowed) w->copy_borrowed();
}

#ifdef KESMOOR_CACHE_CHECK
void OxlinWords::check_lent(OxlinInterp* interp) const {
    for (uint32_t k = 1; k < n && k < 32; k++)
        if ((borrowed & ~from_text) & (1u << k)) check_loan(this, interp, (int)k);
}

void oxlinCheckLength(const OxlinVar* var, size_t kept) {
    if (strlen(var->val) == kept) return;
    const OxlinWords* w = oxlinRunningWords();
    oxlinCacheMismatch(nullptr, "a kept length", w && w->n ? oxlinWordsText((int)w->n, w->argv) : "",
                       "the kept length is %zu; the text %s has %zu bytes", kept, oxlinQuotedText(var->val).c_str(),
                       strlen(var->val));
}
#endif
