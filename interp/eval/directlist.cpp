// Direct runs of llength and lindex: the forms, worked out once from a
// command's codes, and what a run reads from the list's kept index.
#include "interp/eval/directlist.h"
#include "interp/eval/directlistread.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "incw/copybytes.h"
#include "incw/numbers.h"
#include "interp/checkstop.h"
#include "interp/eval/core.h"
#include "interp/eval/scriptcode.h"
#include "interp/listindex.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/vars/varslot.h"
#include "interp/varaccess.h"

namespace {

// A plain variable reference (no subscript), with its slot made here.
[[gnu::always_inline]] inline bool list_reference(OxlinScript* s, OxlinCode& c) {
    if (c.type != PT_VAR || !c.plain_name || c.has_subscript) return false;
    if (!c.var) {
        if (!(c.var = new (std::nothrow) OxlinVarSlot{})) return false;
        c.var->name.assign(s->text + c.start, (size_t)c.length);
    }
    return true;
}

// How lindex reads a literal index word (the handler's own tests, in its
// order): an "end" form, or one index that is a number; false for any other,
// which the text road reads.
bool literal_index(const char* t, size_t n, OxlinListForm& f) {
    if (memchr(t, '\\', n)) return false;
    std::string word(t, n);
    const char* w = word.c_str();
    if ((w[0] | 0x20) == 'e' && strncasecmp(w, "end", 3) == 0) {
        f.by = OXLIN_LIST_END;
        f.at = w[3] == '-' ? oxlinLeadingInteger(w + 4) : 0;
        return true;
    }
    // A word that is empty or holds what ends or breaks up an element is a
    // list of indices; one that is no number is the handler's error.
    if (!*w || strpbrk(w, "\"{ \t\r\n") || !isnumericchars(w)) return false;
    f.by = OXLIN_LIST_AT;
    f.at = oxlinLeadingInteger(w);
    return f.at >= 0;
}

}  // namespace

OxlinListForm* oxlinMakeListForm(OxlinScript* s, OxlinCode& c, int32_t words) {
    OxlinCode* at = &c;
    std::string word(s->text + c.start, (size_t)c.length);
    OxlinListForm f{};
    if (word == "llength" && words == 2) f.sub = OXLIN_LIST_LENGTH;
    else if (word == "lindex" && words == 3) f.sub = OXLIN_LIST_INDEX;
    else if (word == "split" && words == 3) f.sub = OXLIN_LIST_SPLIT;
    else if (word == "list" && words >= 2) f.sub = OXLIN_LIST_MAKE;
    else return nullptr;
    if (f.sub == OXLIN_LIST_MAKE) return new (std::nothrow) OxlinListForm(f);  // the direct form makes its words
    if (!list_reference(s, at[1])) return nullptr;
    if (f.sub == OXLIN_LIST_SPLIT) {
        // The separator, as the handler takes its word: not an option.
        OxlinCode& w = at[2];
        std::string sep(s->text + w.start, (size_t)w.length);
        if ((w.type != PT_ESC && w.type != PT_STR) || sep.empty() || sep == "-literal" || strlen(sep.c_str()) != sep.size())
            return nullptr;
        f.cuts[(unsigned char)' '] = f.cuts[(unsigned char)'\t'] = OXLIN_SPLIT_BLANK;
        for (unsigned char ch : sep) f.cuts[ch] = OXLIN_SPLIT_CUT;
        f.cuts[0] = OXLIN_SPLIT_CUT;
        f.list = &at[1];
        return new (std::nothrow) OxlinListForm(f);
    }
    f.list = &at[1];
    if (f.sub == OXLIN_LIST_INDEX) {
        OxlinCode& w = at[2];
        f.word = &w;
        if (w.type == PT_ESC || w.type == PT_STR) {
            if (!literal_index(s->text + w.start, (size_t)w.length, f)) return nullptr;
        } else {
            f.by = OXLIN_LIST_WORD;  // the direct form makes its operand
        }
    }
    return new (std::nothrow) OxlinListForm(f);
}

void oxlinFreeListForm(OxlinListForm* form) { delete form; }

namespace {

#ifdef KESMOOR_CACHE_CHECK
// The check build: the count and the element a read took from the index are
// what the handlers find in the text without one (oxlinListLength, a scan
// to the element; the whole text for a double quote, as lindex reads it).
void check_list_read(const OxlinListForm& form, const OxlinVar* v, const OxlinListRead& out, uint32_t element) {
    const char* text = v->val;
    std::string road = std::string("a direct list read of ") + (v->name ? v->name : "a variable");
    if ((uint32_t)oxlinListLength(text) != out.count) oxlinCheckStop(road.c_str(), "llength");
    if (form.sub == OXLIN_LIST_LENGTH) return;
    OxlinListScan scan(text, strlen(text), 1);
    const char* s;
    size_t n;
    bool found = false;
    for (uint32_t k = 0; scan.next(&s, &n); k++) {
        if (k != element) continue;
        found = true;
        if (n != out.length || (n && memcmp(s, out.text, n) != 0)) oxlinCheckStop(road.c_str(), "lindex");
    }
    if (found != (element < out.count) || scan.quote_line_end()) oxlinCheckStop(road.c_str(), "lindex");
}
#endif

}  // namespace

bool oxlinListHeldElement(const OxlinListIndex* x, const OxlinVar* v, uint32_t k, OxlinListRead& out) {
    std::string held;
    oxlinListIndexElement(x, v->val, k, &out.text, &out.length, &held);
    if (out.text == held.data()) {
        if (out.length >= OXLIN_LIST_HELD) return false;
        memcpy(out.held, held.data(), out.length + 1);
        out.text = out.held;
    }
    return true;
}

bool oxlinListFormRead(OxlinInterp* interp, const OxlinListForm& form, int64_t index, OxlinListRead& out) {
    OxlinVar* v = oxlinPlainListVar(interp, form.list->var);
    if (!v) return false;
    uint32_t element;
    if (!oxlinReadListVar(interp, form, v, index, out, &element)) return false;
#ifdef KESMOOR_CACHE_CHECK
    check_list_read(form, v, out, element);
#endif
    return true;
}

bool oxlinListFormSplit(OxlinInterp* interp, const OxlinListForm& form, OxlinListMade& out) {
    OxlinVar* v = oxlinPlainListVar(interp, form.list->var);
    if (!v) return false;
    const char* text = v->val;
    size_t length = oxlinValueLength(v);
    const uint8_t* cuts = form.cuts;
    const char* p = text;
    while (cuts[(unsigned char)*p] != OXLIN_SPLIT_CUT) p++;
    // A text without a separator is its own list.
    if (!*p) {
        char* to = out.room(length);
        if (!to) return false;
        memcpy(to, text, length + 1);
        out.length = length;
        return true;
    }
    // The stretches between the separators: an empty one as "{}", one
    // holding a blank or a tab braced, one blank between two. The room grows
    // as the handler's does, from the text's length on.
    size_t room = length + 16;
    char* to = out.room(room);
    if (!to) return false;
    size_t used = 0;
    const char* start = text;
    bool blank = false;  // the stretch holds a blank or a tab
    for (p = text;; p++) {
        uint8_t c = cuts[(unsigned char)*p];
        if (c != OXLIN_SPLIT_CUT) {
            blank |= c == OXLIN_SPLIT_BLANK;
            continue;
        }
        size_t n = (size_t)(p - start);
        if (used + n + 4 > room) {
            room = (used + n + 4) * 2;
            if (!(to = out.keep(used, room))) return false;
        }
        if (n == 0) {
            to[used++] = '{';
            to[used++] = '}';
        } else {
            if (blank) to[used++] = '{';
            oxlinCopyBytes(to + used, start, n);
            used += n;
            if (blank) to[used++] = '}';
        }
        if (!*p) break;
        to[used++] = ' ';
        start = p + 1;
        blank = false;
    }
    to[used] = 0;
    out.length = used;
    return true;
}

bool oxlinListMerge(const char* const* texts, const size_t* lengths, int count, OxlinListMade& out) {
    // A word with a blank or a tab is braced, unless it begins with a brace;
    // an empty one is "{}".
    bool brace[8];
    if (count > 8) return false;
    size_t need = 0;
    for (int i = 0; i < count; i++) {
        const char* w = texts[i];
        size_t n = lengths[i];
        brace[i] = n > 0 && *w != '{' && (memchr(w, ' ', n) || memchr(w, '\t', n));
        need += (n == 0 ? 2 : n + (brace[i] ? 2 : 0)) + 1;
    }
    char* q = out.room(need);
    if (!q) return false;
    char* to = q;
    for (int i = 0; i < count; i++) {
        if (i > 0) *q++ = ' ';
        size_t n = lengths[i];
        if (n == 0) {
            *q++ = '{';
            *q++ = '}';
            continue;
        }
        if (brace[i]) *q++ = '{';
        memcpy(q, texts[i], n);
        q += n;
        if (brace[i]) *q++ = '}';
    }
    *q = 0;
    out.length = (size_t)(q - to);
    return true;
}

int oxlinListSetPlain(OxlinInterp* interp, OxlinVar* v, const char* text, size_t n) {
    // The text need not end where it does; it may lie in the value itself,
    // which the new one replaces in place or after a copy of it.
    // In its buffer when the room known for it takes the text and is not
    // much too large, as oxlinSetValueOf decides.
    uint32_t room = v->room;
    if (v->val && n + 1 <= room && (room <= 64 || n + 1 >= room / 4)) {
        oxlinValueChanging(v);
        if (n) oxlinMoveBytes(v->val, text, n);
        v->capacity = (uint32_t)n + 1;
        v->generation++;
        oxlinKnowLength(v, n);
    } else if (oxlinSetValueOf(v, n ? text : "", n) != 0) {
        return 1;
    }
    v->val[n] = 0;
    v->size = (int32_t)n;
    v->changed = 1;
    if (n) oxlinSetShortResult(interp, v->val, (uint32_t)n);
    else oxlinSetResult(interp, "", 0);
    return 0;
}

