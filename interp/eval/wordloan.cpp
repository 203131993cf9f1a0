// What a handler learns of the words lent to it, and the copies for one
// that may not keep them.
#include "interp/wordloan.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "interp/dicttext.h"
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

// The record the lent word k's code found, while its slot stands for the
// current frame as it was filled (not moved: a slot that no longer stands
// answers nothing).
OxlinVar* slot_record(const OxlinWords* w, OxlinInterp* interp, int k) {
    const OxlinVarSlot* slot = w->first[k].var;
    const OxlinCallFrame* f = interp->callframe;
    if (!slot || !f || slot->frame != f || slot->frame_serial != f->serial || slot->epoch != interp->core->var_epoch)
        return nullptr;
    return slot->var;
}

// The record the lent word k came from, while it still holds the word as its value.
OxlinVar* lender(const OxlinWords* w, OxlinInterp* interp, int k) {
    OxlinVar* v = slot_record(w, interp, k);
    return v && v->val == w->argv[k] ? v : nullptr;
}

// What a dictionary's variable keeps, of which word is the stand-in.
OxlinDictKept* kept_of_stand_in(const char* word) {
    return (OxlinDictKept*)(word - offsetof(OxlinDictKept, stand_in));
}

// The dictionary variable whose text the lent word k stands for, not made
// yet: one that still owns its table and keeps what the stand-in is part of.
OxlinVar* unmade_lender(const OxlinWords* w, int k) {
    if (!(w->unmade & (1u << k))) return nullptr;
    OxlinDictKept* kept = kept_of_stand_in(w->argv[k]);
    OxlinVar* v = kept->owner;
    return v && v->dict == kept && v->type == OXLIN_VAR_DICT && v->table && !v->parent ? v : nullptr;
}

#ifdef KESMOOR_CACHE_CHECK
// The command of the words for a report: as the script spells it, or as its
// words read where no code is known (the long road).
std::string command_text(const OxlinWords* w) {
    return w->first ? oxlinCommandText(w->script, w->first) : oxlinWordsText((int)w->n, w->argv);
}

// The check build: the lent word k is its variable's value as a fresh lookup
// of the reference's name finds it, of the generation and length of the loan.
void check_loan(const OxlinWords* w, OxlinInterp* interp, int k) {
    const OxlinVarSlot* slot = w->first ? w->first[k].var : nullptr;
    OxlinVar* fresh = slot ? oxlinFindVar(interp, slot->name.c_str(), -1) : nullptr;
    const char* word = w->argv[k];
    if (w->unmade & (1u << k)) {
        // A stand-in for a dictionary's text: of the variable a fresh lookup
        // finds (where the word's code is known), of the generation of the loan.
        OxlinVar* v = unmade_lender(w, k);
        if (!v || *word != 0 || (slot && fresh != v) || v->generation != w->lent_generation[k])
            oxlinCacheMismatch(interp, "a dictionary lent to the handler", command_text(w),
                               "word %d stands for the text of %s (generation %u when lent); a fresh lookup of %s "
                               "finds %s",
                               k, oxlinRecordText(v).c_str(), (unsigned)w->lent_generation[k],
                               slot ? slot->name.c_str() : "(no slot)", oxlinRecordText(fresh).c_str());
        return;
    }
    if (fresh && fresh->type == OXLIN_VAR_DICT) {
        // A dictionary's kept text: what a fresh making gives.
        char* text = oxlinDictToList(interp, fresh);
        bool same = text && strcmp(text, word) == 0 && strlen(word) == w->lent_size[k];
        if (!same || fresh->generation != w->lent_generation[k])
            oxlinCacheMismatch(interp, "a dictionary lent to the handler", command_text(w),
                               "word %d reads %s (%zu bytes, generation %u when lent); the table of %s (generation "
                               "%u) makes %s",
                               k, oxlinQuotedText(word).c_str(), strlen(word), (unsigned)w->lent_generation[k],
                               slot->name.c_str(), (unsigned)fresh->generation, oxlinQuotedText(text).c_str());
        free(text);
        return;
    }
    if (!fresh || !fresh->val || strcmp(fresh->val, word) != 0 || fresh->generation != w->lent_generation[k] ||
        strlen(word) != w->lent_size[k])
        oxlinCacheMismatch(interp, "a word lent to the handler", command_text(w),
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

OxlinVar* oxlinWordDict(OxlinInterp* interp, int argc, char** argv, int i) {
    const OxlinWords* w = oxlinRunningWords();
    if (!w || w->owner != interp || !w->unmade || i < 0 || i >= argc) return nullptr;
    if (argv < w->argv || argv + argc != w->argv + w->n) return nullptr;
    uint32_t k = (uint32_t)(argv - w->argv) + (uint32_t)i;
    if (k >= 32) return nullptr;
    OxlinVar* v = unmade_lender(w, (int)k);
#ifdef KESMOOR_CACHE_CHECK
    if (v) check_loan(w, interp, (int)k);
#endif
    return v;
}

bool _unmade_words = false;

void oxlinDropDictWord(OxlinInterp* interp, int argc, char** argv, int i) {
    OxlinWords* w = oxlinRunningWords();
    if (!w || w->owner != interp || !w->unmade || i < 0 || i >= argc) return;
    if (argv < w->argv || argv + argc != w->argv + w->n) return;
    uint32_t k = (uint32_t)(argv - w->argv) + (uint32_t)i;
    if (k < 32) w->unmade &= ~(1u << k);
}

void OxlinWords::make_unmade() {
    for (uint32_t i = 2; i < n && i < 32; i++) {
        if (!(unmade & (1u << i))) continue;
        OxlinVar* v = unmade_lender(this, (int)i);
        size_t size = 0;
        const char* text = v ? oxlinDictText(v, &size) : nullptr;
        // Without the memory for it the word is empty, as the text road makes it then.
        if (!text) size = 0;
        else argv[i] = (char*)text;
        lent += (uint32_t)size;
#ifdef KESMOOR_CACHE_CHECK
        lent_size[i] = (uint32_t)size;
        lent_hash[i] = text_hash(argv[i], size);
#endif
    }
    unmade = 0;
}

void oxlinMakeWords(OxlinInterp* interp) {
    OxlinWords* w = oxlinRunningWords();
    if (w && w->owner == interp && w->unmade) w->make_unmade();
    _unmade_words = false;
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
