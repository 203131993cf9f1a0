// The element index a variable keeps of its list text.
#include "interp/listindex.h"

#include <cstdlib>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "incw/bitsset.h"
#include "interp/listtext.h"
#include "interp/wordloan.h"
#ifdef KESMOOR_CACHE_CHECK
#include "interp/eval/cachecheck.h"
#endif

namespace {

// The shortest value text an index is kept for: a shorter one is scanned
// again more cheaply than its index is kept.
constexpr size_t k_least = 64;

// The characters that make a text quoted, not bare or not plain.
enum : unsigned char { kQuote = 1, kNotBare = 2, kNotPlain = 4 };
struct TextMarks {
    unsigned char of[256];
    constexpr TextMarks() : of() {
        for (unsigned char c : {'{', '\t', '\r', '\n'}) of[c] = kNotBare | kNotPlain;
        of[(unsigned char)'"'] = kQuote | kNotBare | kNotPlain;
        of[(unsigned char)'\\'] = kNotPlain;
    }
};
constexpr TextMarks text_marks;

uint32_t* starts_of(OxlinListIndex* x) { return reinterpret_cast<uint32_t*>(x + 1); }

// The index's block with room for need entries at least (growing it by half
// again at least); NULL when memory ran out (the old block stays).
OxlinListIndex* reserve_starts(OxlinListIndex* x, uint32_t need) {
    if (x && x->room >= need) return x;
    uint64_t room = x ? (uint64_t)x->room + x->room / 2 : 15;
    if (room < need) room = need;
    if (room > UINT32_MAX / sizeof(uint32_t) - 8) return nullptr;
    auto* grown = (OxlinListIndex*)realloc(x, sizeof(OxlinListIndex) + (size_t)room * sizeof(uint32_t));
    if (!grown) return nullptr;
    if (!x) *grown = OxlinListIndex{};
    grown->room = (uint32_t)room;
    return grown;
}

// What the bytes [from, to) of the text add to the index's marks.
void mark(OxlinListIndex* x, const char* from, const char* to) {
    unsigned char seen = 0;
    for (const char* p = from; p < to; p++) seen |= text_marks.of[(unsigned char)*p];
    if (seen & kQuote) x->quoted = true;
    if (seen & kNotBare) x->bare = false;
    if (seen & kNotPlain) x->plain = false;
}

// Scans the text from the scan's position on, adding an entry for each
// element after the first count; false when memory ran out (*x stays a valid
// block, its count then not to be trusted).
bool add_elements(OxlinListIndex** x, OxlinListScan& scan, const char* text) {
    const char* s;
    size_t n;
    for (const char* at = scan.position(); scan.next(&s, &n); at = scan.position()) {
        OxlinListIndex* y = *x;
        if (y->count == y->room) {
            if (y->count == UINT32_MAX || !(y = reserve_starts(y, y->count + 1))) return false;
            *x = y;
        }
        starts_of(y)[y->count++] = (uint32_t)(at - text);
    }
    if (scan.quote_line_end()) (*x)->quote_line_end = true;
    return true;
}

// The characters of a text of bare words: a word's, the blank between two,
// a backslash (a word's, which the general splitter reads otherwise), the
// terminator and the others, which make the text no such one.
enum : unsigned char { kIndexWord, kIndexBlank, kIndexBackslash, kIndexEnd, kIndexOther };
struct IndexClasses {
    unsigned char of[256];
    constexpr IndexClasses() : of() {
        for (unsigned char c : {'"', '{', '\t', '\r', '\n'}) of[c] = kIndexOther;
        of[(unsigned char)' '] = kIndexBlank;
        of[(unsigned char)'\\'] = kIndexBackslash;
        of[0] = kIndexEnd;
    }
};
constexpr IndexClasses index_classes;


// Fills the index with the starts of a text of bare words (length bytes,
// NUL-ended, with no NUL before) in one pass, the marks then told; false
// when the text is no such one (or memory ran out: *x then may have moved,
// and stays a valid block). Thirty-two bytes a step where the build has the
// vector moves for it, while no byte of a step may make the text no such
// one (a control character up to CR, a double quote, an open brace); the
// rest byte by byte.
bool add_bare(OxlinListIndex** x, const char* text, size_t length) {
    const unsigned char* p = (const unsigned char*)text;
    bool plain = true;
    bool spaced = true;  // no blank begins the text, ends it or follows another
    OxlinListIndex* y = *x;
    uint32_t count = 0;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' '), backslash = _mm_set1_epi8('\\'), quote = _mm_set1_epi8('"'),
                  brace = _mm_set1_epi8('{'), cr = _mm_set1_epi8('\r');
    uint32_t before = 1;  // the byte before the step is a blank (or the step is the text's first)
    size_t o = 0;
    for (; o + 32 <= length; o += 32) {
        __m128i v0 = _mm_loadu_si128((const __m128i*)(p + o));
        __m128i v1 = _mm_loadu_si128((const __m128i*)(p + o + 16));
        __m128i other = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v0, cr), v0), _mm_cmpeq_epi8(_mm_min_epu8(v1, cr), v1)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v0, quote), _mm_cmpeq_epi8(v0, brace)),
                         _mm_or_si128(_mm_cmpeq_epi8(v1, quote), _mm_cmpeq_epi8(v1, brace))));
        if (_mm_movemask_epi8(other)) break;
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v0, backslash), _mm_cmpeq_epi8(v1, backslash))))
            plain = false;
        uint32_t blanks = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v0, blank)) |
                          (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v1, blank)) << 16;
        uint32_t starts = ~blanks & ((blanks << 1) | before);
        if (blanks & ((blanks << 1) | before)) spaced = false;
        before = blanks >> 31;
        if (!starts) continue;
        uint32_t need = count + oxlinBitsSet(starts);
        if (need > y->room) {
            y->count = count;
            if (!(y = reserve_starts(y, need))) return false;
            *x = y;
        }
        uint32_t* to = starts_of(y);
        for (; starts; starts &= starts - 1) to[count++] = (uint32_t)(o + (unsigned)__builtin_ctz(starts));
    }
    p += o;
    if (o > 0 && before && (*p == ' ' || *p == 0)) spaced = false;
    // Inside a word begun before: its rest first.
    if (o > 0 && !before) {
        for (;;) {
            while (index_classes.of[*p] == kIndexWord) p++;
            if (index_classes.of[*p] != kIndexBackslash) break;
            plain = false;
            p++;
        }
    }
#else
    (void)length;
#endif
    for (;;) {
        const unsigned char* word = p;
        while (index_classes.of[*p] == kIndexBlank) p++;
        if (p - word > 1 || (p > word && (word == (const unsigned char*)text || word[-1] == ' ')) ||
            (p == (const unsigned char*)text && *p == 0))
            spaced = false;
        unsigned char c = index_classes.of[*p];
        if (c == kIndexEnd && p > word) spaced = false;
        if (c == kIndexEnd) break;
        if (c == kIndexOther) return false;
        if (count == y->room) {
            y->count = count;
            if (!(y = reserve_starts(y, count + 1))) return false;
            *x = y;
        }
        starts_of(y)[count++] = (uint32_t)(p - (const unsigned char*)text);
        for (;;) {
            while (index_classes.of[*p] == kIndexWord) p++;
            if (index_classes.of[*p] != kIndexBackslash) break;
            plain = false;
            p++;
        }
    }
    y->count = count;
    y->plain = plain;
    y->spaced = spaced && count > 0;
    y->spaced_known = true;
    return true;
}

// The index's block, given back to the allocator down to what it holds and
// a quarter more when it is much larger than that.
OxlinListIndex* fitted(OxlinListIndex* x) {
    if (x->room <= x->count + x->count / 2 + 64) return x;
    uint32_t room = x->count + x->count / 4 + 16;
    auto* less = (OxlinListIndex*)realloc(x, sizeof(OxlinListIndex) + (size_t)room * sizeof(uint32_t));
    if (!less) return x;
    less->room = room;
    return less;
}

// A new index of the text (NUL-ended at length; NULL when memory ran out), in the block of old
// (which it takes over) when that holds it and is not much too large for it.
OxlinListIndex* make_index(OxlinListIndex* old, const char* text, size_t length) {
    // Room for elements of a few characters each; more is made as needed,
    // and what was much too much is given back at the end.
    uint32_t guess = (uint32_t)(length / 6 + 4);
    OxlinListIndex* x = reserve_starts(old, guess);
    if (!x) {
        free(old);
        return nullptr;
    }
    x->count = 0;
    x->length = (uint32_t)length;
    x->quote_line_end = x->quoted = false;
    x->bare = x->plain = true;
    x->spaced_known = false;
    // Most lists are of bare words: their elements are found by their blanks.
    if (!add_bare(&x, text, length)) {
        x->count = 0;
        x->plain = true;
        mark(x, text, text + length);
        OxlinListScan scan(text, length, 1);
        if (!add_elements(&x, scan, text)) {
            free(x);
            return nullptr;
        }
    }
    return fitted(x);
}

#ifdef KESMOOR_CACHE_CHECK
// The check build: stops when the index kept differs from one made afresh.
void check_index(OxlinInterp* interp, const std::string& command, const OxlinVar* v) {
    const OxlinListIndex* kept = v->elements;
    size_t length = strlen(v->val);
    OxlinListIndex* fresh = make_index(nullptr, v->val, length);
    if (!fresh) return;
    bool same = kept->count == fresh->count && kept->length == fresh->length &&
                kept->quote_line_end == fresh->quote_line_end && kept->quoted == fresh->quoted &&
                kept->bare == fresh->bare && kept->plain == fresh->plain &&
                memcmp(oxlinListStarts(kept), oxlinListStarts(fresh), fresh->count * sizeof(uint32_t)) == 0;
    if (!same) {
        uint32_t k = 0;
        while (k < kept->count && k < fresh->count && oxlinListStarts(kept)[k] == oxlinListStarts(fresh)[k]) k++;
        std::string name = v->name ? v->name : "";
        oxlinCacheMismatch(interp, "a kept list index", command,
                           "%s (%s): kept %u elements of %u bytes (quote line end %d, quoted %d, bare %d, plain "
                           "%d), first differing at %u; a fresh scan finds %u elements of %u bytes (%d, %d, %d, %d)",
                           name.c_str(), oxlinQuotedText(v->val).c_str(), kept->count, kept->length,
                           kept->quote_line_end, kept->quoted, kept->bare, kept->plain, k, fresh->count,
                           fresh->length, fresh->quote_line_end, fresh->quoted, fresh->bare, fresh->plain);
    }
    free(fresh);
}
#endif

// The index of a bare text, current before the text grew from offset from
// on (its length already the new one), brought up to date when the words
// added are bare too: true, and it is current again (or, when memory ran
// out, gone). False, nothing entered, when they are not.
bool extend_bare(OxlinVar* v, uint32_t from) {
    OxlinListIndex* x = v->elements;
    const unsigned char* text = (const unsigned char*)v->val;
    const unsigned char* p = text + from;
    // What lappend adds most: a blank and one word of word characters.
    if (p[0] == ' ' && index_classes.of[p[1]] == kIndexWord) {
        const unsigned char* q = p + 2;
        while (index_classes.of[*q] == kIndexWord) q++;
        if (*q == 0 && x->count < x->room) {
            starts_of(x)[x->count++] = from + 1;
            v->list_stamp = v->generation + 1;
            return true;
        }
    }
    // (A blank and a word added keep the spacing as it was, known or not.)
    x->spaced_known = false;
    bool plain = x->plain;
    for (const unsigned char* q = p; *q; q++) {
        unsigned char c = index_classes.of[*q];
        if (c == kIndexOther) return false;
        if (c == kIndexBackslash) plain = false;
    }
    x->plain = plain;
    // An element begins at a word character with a blank or the text's
    // start before it: the old ones stay as they are.
    bool after_blank = from == 0 || text[from - 1] == ' ';
    for (; *p; p++) {
        bool blank = *p == ' ';
        if (!blank && after_blank) {
            if (x->count == x->room) {
                OxlinListIndex* y = x->count < UINT32_MAX ? reserve_starts(x, x->count + 1) : nullptr;
                if (!y) {
                    oxlinListIndexForget(v);
                    return true;
                }
                v->elements = x = y;
            }
            starts_of(x)[x->count++] = (uint32_t)(p - text);
        }
        after_blank = blank;
    }
    v->list_stamp = v->generation + 1;
    return true;
}

}  // namespace

const OxlinListIndex* oxlinWordListIndex(OxlinInterp* interp, int argc, char** argv, int i, bool make) {
    OxlinVar* v = oxlinWordVariable(interp, argc, argv, i);
    if (!v || !v->val) return nullptr;
    if (oxlinListIndexCurrent(v)) {
#ifdef KESMOOR_CACHE_CHECK
        check_index(interp, oxlinWordsText(argc, argv), v);
#endif
        return v->elements;
    }
    size_t length = oxlinValueLength(v);
    if (!make || length < k_least || length >= UINT32_MAX) return nullptr;
    v->elements = make_index(v->elements, v->val, length);
    if (!v->elements) return nullptr;
    v->list_stamp = v->generation + 1;
    return v->elements;
}

const OxlinListIndex* oxlinVarListIndex(OxlinInterp* interp, OxlinVar* v) {
    if (oxlinListIndexCurrent(v)) {
#ifdef KESMOOR_CACHE_CHECK
        check_index(interp, std::string("a direct read of ") + (v->name ? v->name : "a list"), v);
#else
        (void)interp;
#endif
        return v->elements;
    }
    size_t length = oxlinValueLength(v);
    if (length >= UINT32_MAX) return nullptr;
    v->elements = make_index(v->elements, v->val, length);
    if (!v->elements) return nullptr;
    v->list_stamp = v->generation + 1;
    return v->elements;
}

void oxlinListIndexElement(const OxlinListIndex* x, const char* text, uint32_t k, const char** start,
                           size_t* length, std::string* held) {
    uint32_t at = oxlinListStarts(x)[k];
    if (x->bare) {
        // The blanks before the next element's start, or the text's end, end it.
        uint32_t end = k + 1 < x->count ? oxlinListStarts(x)[k + 1] : x->length;
        while (end > at && text[end - 1] == ' ') end--;
        *start = text + at;
        *length = end - at;
        return;
    }
    // A scan from where the element begins reads it as the whole text's scan does.
    OxlinListScan scan(text + at, x->length - at, 1);
    const char* s = "";
    size_t n = 0;
    scan.next(&s, &n);
    if (n > 0 && (s < text || s >= text + x->length)) {
        held->assign(s, n);
        s = held->data();
    }
    *start = s;
    *length = n;
}

uint32_t oxlinListIndexFind(const OxlinListIndex* x, uint32_t at) {
    const uint32_t* starts = oxlinListStarts(x);
    uint32_t low = 0, high = x->count;
    while (low < high) {
        uint32_t mid = low + (high - low) / 2;
        if (starts[mid] < at) low = mid + 1;
        else high = mid;
    }
    return low < x->count && starts[low] == at ? low : x->count;
}

void oxlinListIndexExtend(OxlinVar* v) {
    OxlinListIndex* x = v->elements;
    size_t length = v->val ? oxlinValueLength(v) : 0;
    if (!x || length < x->length || length >= UINT32_MAX) {
        oxlinListIndexForget(v);
        return;
    }
    const char* text = v->val;
    uint32_t from = x->length;
    x->length = (uint32_t)length;
    if (x->bare && extend_bare(v, from)) return;
    x->spaced_known = false;
    mark(x, text + from, text + length);
    // The last element may run on into the words added (an open brace or
    // quote): it is read again from where it begins.
    OxlinListScan scan(text, length, 1);
    if (x->count > 0) scan.at(text + oxlinListStarts(x)[--x->count]);
    bool done = add_elements(&x, scan, text);
    v->elements = x;
    if (!done) {
        oxlinListIndexForget(v);
        return;
    }
    v->list_stamp = v->generation + 1;
}

void oxlinListIndexForget(OxlinVar* v) {
    free(v->elements);
    v->elements = nullptr;
    v->list_stamp = 0;
}
