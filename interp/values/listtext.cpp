// The list splitters.
//
// Elements of oxlinSplitList, oxlinSplitListSimple and oxlinSplitLines are
// always one stretch of the source text, so each is copied straight out of
// it. oxlinParseList drops quotes, outer braces and tabs from inside an
// element; its scanner hands out a stretch as it lies in the text and puts
// an element that is broken up together in a buffer of its own.
#include "incw/chars.h"
#include "interp/listtext.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "incw/buffer.h"
#include "incw/copybytes.h"
#include "incw/strings.h"
#include "interp/checkstop.h"

namespace {

// The growing result array of one split.
struct ListOut {
    char*** holder;
    char** items;
    int count;
    int cap;
    bool countonly;
    bool failed;

    // False when the split must give 0 at once.
    bool begin(const char* text, char*** h, int16_t only) {
        holder = h;
        items = nullptr;
        count = cap = 0;
        countonly = only != 0;
        failed = false;
        if (!text || !*text) return false;
        if (holder ? *holder != nullptr : !countonly) return false;
        return true;
    }

    bool reserve() {
        if (count < cap) return true;
        int ncap = cap ? cap * 2 : 8;
        char** a = (char**)realloc(items, (size_t)ncap * sizeof(char*));
        if (!a) {
            failed = true;
            return false;
        }
        items = a;
        cap = ncap;
        return true;
    }

    // Takes ownership of s (NULL = an empty element).
    bool addowned(char* s) {
        if (countonly) {
            count++;
            return true;
        }
        if (!reserve()) {
            free(s);
            return false;
        }
        items[count++] = s;
        return true;
    }

    // Adds a copy of n characters at s; n = 0 adds an empty element.
    bool add(const char* s, size_t n) {
        if (countonly) {
            count++;
            return true;
        }
        char* copy = nullptr;
        if (n > 0) {
            copy = (char*)malloc(n + 1);
            if (!copy) {
                failed = true;
                return false;
            }
            memcpy(copy, s, n);
            copy[n] = 0;
        }
        return addowned(copy);
    }

    int finish() {
        if (countonly) return count;
        if (count == 0) {
            free(items);
            return 0;
        }
        *holder = items;
        return count;
    }
};

// The characters that end or interrupt a bare element of the general
// splitter: white space, the terminator and a backslash.
struct BareStops {
    bool of[256];
    constexpr BareStops() : of() {
        for (unsigned char c : {' ', '\t', '\r', '\n', '\0', '\\'}) of[c] = true;
    }
};
constexpr BareStops bare_stops;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Adds the stretch [s, e) with trailing blanks and tabs removed, when not empty.
bool add_rtrimmed(ListOut& out, const char* s, const char* e) {
    while (e > s && is_blank(e[-1])) e--;
    return e > s ? out.add(s, (size_t)(e - s)) : true;
}

// A brace group's element, right-trimmed; an empty one is an entry when kept.
bool add_group(ListOut& out, const char* s, const char* e, int16_t keepempty) {
    while (e > s && is_blank(e[-1])) e--;
    return e > s || keepempty ? out.add(s, (size_t)(e - s)) : true;
}

}  // namespace

namespace {

// The general splitter over any receiver of stretches (ListOut's add and finish).
template <typename Out>
int split_list(const char* text, Out& out) {
    const char* p = text;
    while (is_space(*p)) p++;
    while (*p) {
        char c = *p;
        if (c == '"') {
            const char* start = ++p;
            for (;;) {
                char d = *p;
                if (d == 0) {
                    // Unterminated: what is left, trimmed, when not empty.
                    const char* e = p;
                    while (e > start && is_space(e[-1])) e--;
                    if (e > start) out.add(start, (size_t)(e - start));
                    return out.finish();
                }
                if (d == '\\') {
                    p += p[1] ? 2 : 1;
                } else if (d == '\r' || d == '\n') {
                    // A line end closes what has gathered; the quote stays open.
                    if (p > start && !out.add(start, (size_t)(p - start))) return out.finish();
                    p += (d == '\r' && p[1] == '\n') ? 2 : 1;
                    start = p;
                } else if (d == '"') {
                    if (!out.add(start, (size_t)(p - start))) return out.finish();
                    p++;
                    break;  // the next character begins the next element at once
                } else {
                    p++;
                }
            }
        } else if (c == '{') {
            const char* start = ++p;
            int depth = 1;
            while (*p) {
                if (*p == '{') {
                    depth++;
                } else if (*p == '}' && --depth == 0) {
                    break;
                }
                p++;
            }
            if (!out.add(start, (size_t)(p - start))) return out.finish();
            if (*p) {
                p++;         // the closing brace
                if (*p) p++; // and the one character after it, whatever it is
            }
        } else if (c == '\r' || c == '\n') {
            p++;
        } else {
            const char* start = p;
            for (;;) {
                while (!bare_stops.of[(unsigned char)*p]) p++;
                if (*p != '\\') break;
                p += p[1] ? 2 : 1;  // a backslash pair, a blank in it too
            }
            if (p > start && !out.add(start, (size_t)(p - start))) return out.finish();
            if (*p) p++;
        }
    }
    return out.finish();
}

}  // namespace

int oxlinSplitList(const char* text, char*** holder, int16_t countonly, int) {
    ListOut out;
    if (!out.begin(text, holder, countonly)) return 0;
    return split_list(text, out);
}

namespace {

// Hands each stretch to a caller's function.
struct EachOut {
    void (*take)(void*, const char*, size_t);  // the caller's function
    void* context;                             // its first argument
    int count;                                 // stretches handed so far
    bool add(const char* s, size_t n) {
        take(context, s, n);
        count++;
        return true;
    }
    int finish() const { return count; }
};

}  // namespace

int oxlinSplitListEach(const char* text, void (*take)(void*, const char*, size_t), void* context) {
    if (!text || !*text) return 0;
    EachOut out{take, context, 0};
    return split_list(text, out);
}

namespace {

// Copies each stretch into one block made for the whole text: no element
// is longer than its stretch, and a separator, brace or quote follows each
// stretch but the last, so the text's length and one terminator hold them.
struct BlockOut {
    char* room;     // the block the elements are copied into
    size_t used;    // bytes of room taken
    char** items;   // the entries so far (NULL for an empty element)
    int count;      // entries in items
    int cap;        // entries items has room for
    bool add(const char* s, size_t n) {
        if (count == cap) {
            int ncap = cap ? cap * 2 : 8;
            char** a = (char**)realloc(items, (size_t)ncap * sizeof(char*));
            if (!a) return false;
            items = a;
            cap = ncap;
        }
        if (n == 0) {
            items[count++] = nullptr;
            return true;
        }
        char* e = room + used;
        oxlinCopyBytes(e, s, n);
        e[n] = 0;
        used += n + 1;
        items[count++] = e;
        return true;
    }
    int finish() const { return count; }
};

}  // namespace

int oxlinSplitListBlock(const char* text, char*** items, char** block) {
    *items = nullptr;
    *block = nullptr;
    if (!text || !*text) return 0;
    char* room = (char*)malloc(strlen(text) + 1);
    if (!room) return 0;
    BlockOut out{room, 0, nullptr, 0, 0};
    int count = split_list(text, out);
    if (count == 0) {
        free(out.items);
        free(room);
        return 0;
    }
    *items = out.items;
    *block = room;
    return count;
}

namespace {

// The characters that end a stretch of element text: outside braces and
// quotes, inside braces, inside quotes. The terminator ends each.
struct StopSet {
    bool top[256];
    bool braced[256];
    bool quoted[256];
    constexpr StopSet() : top(), braced(), quoted() {
        for (unsigned char c : {'"', '{', '\t', ' ', '\r', '\n', '\0'}) top[c] = true;
        for (unsigned char c : {'{', '}', '\0'}) braced[c] = true;
        for (unsigned char c : {'"', '\0'}) quoted[c] = true;
    }
};
constexpr StopSet stops;

// The first character at or after p that the set stops on, no further than end.
inline const char* stretch_end(const char* p, const char* end, const bool* set) {
    while (!set[(unsigned char)*p]) p++;
    return p < end ? p : end;
}

}  // namespace

OxlinListScan::OxlinListScan(const char* text, int16_t keepempty)
    : OxlinListScan(text, text ? strlen(text) : 0, keepempty) {}

OxlinListScan::OxlinListScan(const char* text, size_t length, int16_t keepempty)
    : at_(text ? text : ""), end_(nullptr), keepempty_(keepempty != 0), quote_line_end_(false) {
    const char* end = at_ + length;
    while (is_space(*at_)) at_++;
    while (end > at_ && is_space(end[-1])) end--;
    end_ = end;
}

// The first character at or after p that ends a stretch outside braces and
// quotes, no further than end. Eight characters are looked at in one step
// while they lie before end: every such character is below 0x23 or a "{".
inline const char* plain_end(const char* p, const char* end) {
    const uint64_t ones = UINT64_C(0x0101010101010101), highs = UINT64_C(0x8080808080808080);
    while (end - p >= 8) {
        uint64_t x;
        memcpy(&x, p, 8);
        uint64_t low = (x - 0x23 * ones) & ~x & highs;
        uint64_t y = x ^ ('{' * ones);
        uint64_t brace = (y - ones) & ~y & highs;
        // The lowest byte marked is exact; one above it may be marked by a borrow.
        if (uint64_t marked = low | brace) {
            p += __builtin_ctzll(marked) / 8;
            break;
        }
        p += 8;
    }
    return stretch_end(p, end, stops.top);
}

bool OxlinListScan::next(const char** start, size_t* length) {
    const char* p = at_;
    const char* end = end_;
    // The common element: plain characters up to a blank, a line end or the end.
    if (p < end && !stops.top[(unsigned char)*p]) {
        const char* q = plain_end(p, end);
        if (q == end || *q == ' ' || *q == '\r' || *q == '\n') {
            *start = p;
            *length = (size_t)(q - p);
            while (q < end && is_space(*q)) q++;
            at_ = q;
            return true;
        }
    }
    return next_broken(start, length);
}

bool OxlinListScan::next_broken(const char** start, size_t* length) {
    const char* p = at_;
    const char* end = end_;
    // The element's content: a pending stretch of the text, after what has
    // been put together in pieced_ when the element is broken up.
    const char* run = nullptr;
    size_t runlen = 0;
    bool pieced = false;
    bool written = false;  // braces or quotes seen: may stand for an empty element
    auto add = [&](const char* s, size_t n) {
        if (n == 0) return;
        if (!run) {
            run = s;
            runlen = n;
        } else if (run + runlen == s) {
            runlen += n;
        } else {
            if (pieced) pieced_.append(run, runlen);
            else pieced_.assign(run, runlen);
            pieced = true;
            run = s;
            runlen = n;
        }
    };
    auto give = [&]() {
        if (pieced) {
            pieced_.append(run, runlen);
            *start = pieced_.data();
            *length = pieced_.size();
        } else {
            *start = run ? run : "";
            *length = runlen;
        }
        return true;
    };
    while (p < end) {
        char c = *p;
        switch (c) {
        case '"': {
            written = true;
            const char* q = stretch_end(p + 1, end, stops.quoted);
            add(p + 1, (size_t)(q - p - 1));
            p = q;
            if (p < end) {
                // Trailing line ends are outside the scan and are not reported.
                if (p + 1 < end && (p[1] == '\r' || p[1] == '\n')) quote_line_end_ = true;
                p++;
            }
            break;
        }
        case '{': {
            written = true;
            int depth = 1;
            p++;
            while (p < end) {
                const char* q = stretch_end(p, end, stops.braced);
                add(p, (size_t)(q - p));
                p = q;
                if (p == end) break;
                if (*p == '{') {
                    depth++;
                } else if (--depth == 0) {
                    p++;
                    break;
                }
                add(p, 1);
                p++;
            }
            break;
        }
        case '\t':
            p++;  // deleted: neither separates nor belongs
            break;
        case ' ':
        case '\r':
        case '\n': {
            // The first separator decides: a blank keeps an empty "{}" or ""
            // element always, a line end only with keepempty.
            bool byblank = c == ' ';
            bool element = run || (written && (byblank || keepempty_));
            written = false;
            while (p < end && is_space(*p)) p++;
            if (element) {
                at_ = p;
                return give();
            }
            break;
        }
        default: {
            const char* q = stretch_end(p, end, stops.top);  // a "}" with no open brace is content
            add(p, (size_t)(q - p));
            p = q;
            break;
        }
        }
    }
    at_ = p;
    if (run || (written && keepempty_)) return give();
    return false;
}

int oxlinParseList(const char* text, char*** holder, int* quotereport, int16_t countonly, int16_t keepempty) {
    if (quotereport) *quotereport = 0;
    ListOut out;
    if (!out.begin(text, holder, countonly)) return 0;
    OxlinListScan scan(text, keepempty);
    const char* s;
    size_t n;
    while (scan.next(&s, &n))
        if (!out.add(s, n)) break;
    if (quotereport && scan.quote_line_end()) *quotereport = 1;
    return out.finish();
}

int oxlinParseListBlock(const char* text, char*** items, char** block, int* quotereport, int16_t keepempty) {
    if (quotereport) *quotereport = 0;
    *items = nullptr;
    *block = nullptr;
    if (!text || !*text) return 0;
    // No element is longer than the stretch of text it comes from, and a
    // separator or a brace stands beside each one but the last: the text's
    // own length and one terminator hold them all.
    size_t size = strlen(text) + 1;
    char* room = (char*)malloc(size);
    if (!room) return 0;
    OxlinListScan scan(text, keepempty);
    char** list = nullptr;
    int count = 0, cap = 0;
    size_t used = 0;
    const char* s;
    size_t n;
    while (scan.next(&s, &n)) {
        if (count == cap) {
            int ncap = cap ? cap * 2 : 8;
            char** a = (char**)realloc(list, (size_t)ncap * sizeof(char*));
            if (!a) break;
            list = a;
            cap = ncap;
        }
        if (n == 0) {
            list[count++] = nullptr;
            continue;
        }
        char* e = room + used;
        oxlinCopyBytes(e, s, n);
        e[n] = 0;
        used += n + 1;
        list[count++] = e;
    }
    if (quotereport && scan.quote_line_end()) *quotereport = 1;
    if (count == 0) {
        free(list);
        free(room);
        return 0;
    }
    *items = list;
    *block = room;
    return count;
}

namespace {

// The characters of a list of bare words: a word's, the blank between two,
// and those that make a list no such one (the terminator among them).
enum : unsigned char { kBareWord, kBareBlank, kBareOther };
struct BareClasses {
    unsigned char of[256];
    constexpr BareClasses() : of() {
        for (unsigned char c : {'"', '{', '\t', '\r', '\n', '\0'}) of[c] = kBareOther;
        of[(unsigned char)' '] = kBareBlank;
    }
};
constexpr BareClasses bare;

inline uint32_t bits_set(uint32_t x);

// The element count of a list text of bare words, or -1 for another text.
// Thirty-two bytes a step where the build has the vector moves for it, while
// no byte of a step may make the text no such one (a control character up
// to CR, the terminator among them, a double quote, an open brace); the rest
// byte by byte.
int bare_count(const char* text) {
    const unsigned char* p = (const unsigned char*)text;
    int count = 0;
#if defined(__SSE2__)
    size_t length = strlen(text);
    const __m128i blank = _mm_set1_epi8(' '), quote = _mm_set1_epi8('"'), brace = _mm_set1_epi8('{'),
                  cr = _mm_set1_epi8('\r');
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
        uint32_t blanks = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v0, blank)) |
                          (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v1, blank)) << 16;
        count += (int)bits_set(~blanks & ((blanks << 1) | before));
        before = blanks >> 31;
    }
    p += o;
    // Inside a word counted already: its rest first.
    if (o > 0 && !before)
        while (bare.of[*p] == kBareWord) p++;
#endif
    for (;;) {
        while (bare.of[*p] == kBareBlank) p++;
        if (bare.of[*p] == kBareOther) return *p ? -1 : count;
        count++;
        while (bare.of[*p] == kBareWord) p++;
    }
}

}  // namespace

int oxlinListLength(const char* text) {
    // Bare words are counted by their blanks.
    int count = text ? bare_count(text) : 0;
    return count >= 0 ? count : oxlinParseList(text, nullptr, nullptr, 1, 1);
}


namespace {

// The bits set in x, without a population-count instruction the build may
// not have.
inline uint32_t bits_set(uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return (x * 0x01010101u) >> 24;
}

// oxlinFindBareWord from p on, index elements counted before it; p is the
// text's start or follows a blank (after_word: p lies inside an element
// counted already, whose rest is passed over).
int find_bare_from(const unsigned char* p, int index, bool after_word, const char* word, size_t n, const char** at) {
    if (after_word)
        while (bare.of[*p] == kBareWord) p++;
    for (;; index++) {
        while (bare.of[*p] == kBareBlank) p++;
        if (bare.of[*p] == kBareOther) return *p ? -2 : -1;
        const unsigned char* start = p;
        while (bare.of[*p] == kBareWord) p++;
        if ((size_t)(p - start) == n && memcmp(start, word, n) == 0 && (*p == ' ' || *p == 0)) {
            *at = (const char*)start;
            return index;
        }
        if (index == INT32_MAX) return -2;
    }
}

}  // namespace

int oxlinFindBareWord(const char* text, const char* word, size_t n, const char** at) {
    return find_bare_from((const unsigned char*)(text ? text : ""), 0, false, word, n, at);
}

namespace {
int find_bare_in(const char* text, size_t length, const char* word, size_t n, const char** at);
}  // namespace

int oxlinFindBareWordIn(const char* text, size_t length, const char* word, size_t n, const char** at) {
#ifdef KESMOOR_CACHE_CHECK
    // The check build: the answer is the byte-wise search's.
    const char* want_at = nullptr;
    int want = find_bare_from((const unsigned char*)text, 0, false, word, n, &want_at);
    int got = find_bare_in(text, length, word, n, at);
    if (got != want || (got >= 0 && *at != want_at)) oxlinCheckStop("the bare word search many bytes a step", "lsearch");
    return got;
#else
    return find_bare_in(text, length, word, n, at);
#endif
}

namespace {

int find_bare_in(const char* text, size_t length, const char* word, size_t n, const char** at) {
    const unsigned char* t = (const unsigned char*)text;
#if defined(__SSE2__)
    // Thirty-two bytes a step: where elements begin (a byte of a word after a
    // blank or the text's start), and among those where the word's first
    // byte stands with its last one where the word would end, each then
    // compared whole. A step that meets a byte which may make the text no
    // list of bare words (a control character up to CR, a double quote, an
    // open brace), and the last bytes, go the byte-wise way from where it
    // stands. A word that could hold such a byte or a blank goes the
    // byte-wise way throughout.
    bool plain_word = n > 0;
    for (size_t i = 0; i < n && plain_word; i++) plain_word = bare.of[(unsigned char)word[i]] == kBareWord;
    if (plain_word) {
        const __m128i blank = _mm_set1_epi8(' '), first = _mm_set1_epi8(word[0]), last = _mm_set1_epi8(word[n - 1]);
        const __m128i quote = _mm_set1_epi8('"'), brace = _mm_set1_epi8('{'), cr = _mm_set1_epi8('\r');
        uint64_t count = 0;   // elements begun before the step
        uint32_t before = 1;  // the byte before the step is a blank (or the step is the text's first)
        size_t o = 0;
        // A step also reads the bytes where a word beginning in it would end.
        for (; o + 31 + n <= length; o += 32) {
            __m128i v0 = _mm_loadu_si128((const __m128i*)(t + o));
            __m128i v1 = _mm_loadu_si128((const __m128i*)(t + o + 16));
            __m128i other0 = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v0, cr), v0),
                                          _mm_or_si128(_mm_cmpeq_epi8(v0, quote), _mm_cmpeq_epi8(v0, brace)));
            __m128i other1 = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v1, cr), v1),
                                          _mm_or_si128(_mm_cmpeq_epi8(v1, quote), _mm_cmpeq_epi8(v1, brace)));
            if (_mm_movemask_epi8(_mm_or_si128(other0, other1))) break;
            uint32_t blanks = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v0, blank)) |
                              (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v1, blank)) << 16;
            uint32_t starts = ~blanks & ((blanks << 1) | before);
            __m128i e0 = _mm_loadu_si128((const __m128i*)(t + o + n - 1));
            __m128i e1 = _mm_loadu_si128((const __m128i*)(t + o + n + 15));
            uint32_t hits =
                (uint32_t)_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(v0, first), _mm_cmpeq_epi8(e0, last))) |
                (uint32_t)_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(v1, first), _mm_cmpeq_epi8(e1, last))) << 16;
            for (hits &= starts; hits; hits &= hits - 1) {
                unsigned bit = (unsigned)__builtin_ctz(hits);
                size_t pos = o + bit;
                if (memcmp(t + pos, word, n) == 0 && (pos + n == length || t[pos + n] == ' ')) {
                    uint64_t index = count + bits_set(starts & ((1u << bit) - 1));
                    if (index > INT32_MAX) return -2;
                    *at = (const char*)t + pos;
                    return (int)index;
                }
            }
            count += bits_set(starts);
            before = blanks >> 31;
        }
        if (count > INT32_MAX) return -2;
        return find_bare_from(t + o, (int)count, o > 0 && !before, word, n, at);
    }
#endif
    (void)length;
    return find_bare_from(t, 0, false, word, n, at);
}

}  // namespace

int oxlinSplitListSimple(const char* text, char*** holder, int16_t countonly, int16_t keepempty) {
    ListOut out;
    if (!out.begin(text, holder, countonly)) return 0;
    const char* p = text;
    while (is_blank(*p)) p++;
    const char* start = p;
    int depth = 0;
    while (*p) {
        char c = *p;
        if (depth > 0) {
            if (c == '{') {
                depth++;
            } else if (c == '}' && --depth == 0) {
                if (!add_group(out, start, p, keepempty)) return out.finish();
                start = ++p;
                continue;
            }
            p++;
            continue;
        }
        if (c == '"') {
            if (!add_rtrimmed(out, start, p)) return out.finish();
            const char* q = ++p;
            while (*p && *p != '"') p++;
            // "" is dropped unless empty elements are kept
            if ((p > q || keepempty) && !out.add(q, (size_t)(p - q))) return out.finish();
            if (*p) p++;
            start = p;
        } else if (c == '{') {
            if (!add_rtrimmed(out, start, p)) return out.finish();
            depth = 1;
            start = ++p;
        } else if (c == ' ' || c == '\t' || c == '\n' || (c == '\r' && p[1] == '\n')) {
            if (!add_rtrimmed(out, start, p)) return out.finish();
            p += c == '\r' ? 2 : 1;
            start = p;
        } else {
            p++;  // a lone CR is content
        }
    }
    add_rtrimmed(out, start, p);
    return out.finish();
}

int oxlinSplitLines(const char* text, char*** holder) {
    ListOut out;
    if (!out.begin(text, holder, 0)) return 0;
    const char* p = text;
    const char* start = nullptr;  // NULL until the element's first character
    int depth = 0;
    while (*p) {
        char c = *p;
        if (depth == 0) {
            if (c == '\n' || (c == '\r' && p[1] == '\n') || c == '{') {
                if (start && !add_rtrimmed(out, start, p)) return out.finish();
                start = nullptr;
                if (c == '{') depth = 1;
                p += c == '\r' ? 2 : 1;
                continue;
            }
        } else if (c == '}' && depth == 1) {
            if (start && !add_rtrimmed(out, start, p)) return out.finish();
            start = nullptr;
            depth = 0;
            p++;
            continue;
        }
        if (!start) {
            if (is_blank(c)) {
                p++;
                continue;
            }
            start = p;
        }
        if (depth > 0) {
            if (c == '{')
                depth++;
            else if (c == '}')
                depth--;
        }
        p++;
    }
    if (start) add_rtrimmed(out, start, p);
    return out.finish();
}
