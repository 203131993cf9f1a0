// One element of a variable's list text replaced where the text stands.
#include "interp/listset.h"

#include <cstdlib>
#include <cstring>

#include "interp/listindex.h"
#include "interp/resultlend.h"
#include "platform/heapblock.h"
#ifdef KESMOOR_CACHE_CHECK
#include "interp/checkstop.h"
#endif

namespace {

// Whether the n characters are one word of a bare list text, as the join
// writes it (no blank, tab, line end, brace or double quote; not empty), and
// whether a backslash is among them.
bool bare_word(const char* word, size_t n, bool* backslash) {
    if (n == 0) return false;
    bool seen = false;
    for (size_t i = 0; i < n; i++) {
        switch (word[i]) {
        case ' ': case '\t': case '\r': case '\n': case '{': case '"': case 0:
            return false;
        case '\\':
            seen = true;
            break;
        default:
            break;
        }
    }
    *backslash = seen;
    return true;
}

// Whether the bare text the index describes has one blank between two
// words and none at its ends: the join of its words gives it back.
bool scan_spaced(const OxlinListIndex* x, const char* text) {
    const uint32_t* starts = oxlinListStarts(x);
    if (x->count == 0 || starts[0] != 0 || text[x->length - 1] == ' ') return false;
    // Each word after the first begins after a blank that follows a word.
    for (uint32_t i = 1; i < x->count; i++)
        if (text[starts[i] - 2] == ' ') return false;
    return true;
}

// scan_spaced, worked out once for the index and kept with it.
bool single_spaced(OxlinListIndex* x, const char* text) {
#ifdef KESMOOR_CACHE_CHECK
    if (x->spaced_known && x->spaced != scan_spaced(x, text)) oxlinCheckStop("the spacing kept with a list index", text);
#endif
    if (!x->spaced_known) {
        x->spaced = scan_spaced(x, text);
        x->spaced_known = true;
    }
    return x->spaced;
}

}  // namespace

int oxlinListSetWord(OxlinInterp* interp, OxlinVar* v, uint32_t k, bool last, const char* word, size_t n) {
    if (v->type != OXLIN_VAR_AUTO || v->is_constant || v->parent || v->is_pointer || !v->val) return 0;
    bool backslash = false;
    if (!bare_word(word, n, &backslash)) return 0;
    size_t length = oxlinValueLength(v);
    if (word >= v->val && word <= v->val + length) return 0;
    if (!oxlinVarListIndex(interp, v)) return 0;
    OxlinListIndex* kept = v->elements;
    if (!kept->bare || !single_spaced(kept, v->val)) return 0;
    if (last) k = kept->count - 1;
    if (k >= kept->count) return 0;
    const uint32_t* starts = oxlinListStarts(kept);
    size_t from = starts[k];
    size_t to = k + 1 < kept->count ? starts[k + 1] - 1 : length;
    size_t grown = length - (to - from) + n;
    if (grown >= UINT32_MAX) return 0;
    oxlinValueChanging(v);
    size_t room = v->room;
    if (room < grown + 1) room = heap_block_size(v->val);
    if (room < grown + 1) {
        size_t want = grown + 1 + grown / 4;
        char* moved = (char*)realloc(v->val, want);
        if (!moved) return -1;
        v->val = moved;
        room = heap_block_size(moved);
    }
    v->room = (uint32_t)(room <= UINT32_MAX ? room : UINT32_MAX);
    char* text = v->val;
    memmove(text + from + n, text + to, length - to + 1);
    memcpy(text + from, word, n);
    oxlinValueRewritten(v);
    v->capacity = (uint32_t)grown + 1;
    oxlinKnowLength(v, grown);
    v->size = (int32_t)grown;
    // The index: the words after the element move by what it grew.
    OxlinListIndex* x = v->elements;
    uint32_t shift = (uint32_t)(n - (to - from));
    uint32_t* moved_starts = reinterpret_cast<uint32_t*>(x + 1);
    for (uint32_t i = k + 1; i < x->count; i++) moved_starts[i] += shift;
    x->length = (uint32_t)grown;
    // The word may bring the text's first backslash or take its last away.
    if (backslash) x->plain = false;
    else if (!x->plain) x->plain = memchr(text, '\\', grown) == nullptr;
    v->list_stamp = v->generation + 1;
    oxlinUpdateLinks(v);
    return 1;
}
