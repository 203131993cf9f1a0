// lremove, lreplace and lreverse: new list texts made from a list with
// elements taken out, replaced or put in the opposite order.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "incw/bitsset.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#ifdef KESMOOR_CACHE_CHECK
#include "interp/checkstop.h"
#endif

namespace {

// The values of lreplace, braced for a blank or a tab, one blank between.
std::string joined_values(int argc, char** argv, int first) {
    std::string out;
    for (int i = first; i < argc; i++) {
        if (i > first) out += ' ';
        list_add_element(out, argv[i]);
    }
    return out;
}

// Elements first to count - 1 as by oxlinMergeList, into out.
void add_merged(std::string& out, const ListItems& list, int first, int count) {
    char* merged = oxlinMergeList(list.items + first, count - first, 0);
    if (merged) out += merged;
    free(merged);
}

// A list text of bare words: no brace, quote, backslash, tab or line end,
// one blank between words and none at either end. Each element is then a
// stretch between blanks that is written back exactly as it stands, so a
// stretch of whole elements of the text is their joined text.
struct BareList {
    const char* text;  // the list text
    size_t length;     // its bytes
    int32_t count;     // its words
};

// The bytes no bare word holds (the terminator among them).
struct NotBare {
    bool of[256];
    constexpr NotBare() : of() {
        for (unsigned char c : {'{', '}', '"', '\\', '\t', '\r', '\n', '\0'}) of[c] = true;
    }
};
constexpr NotBare not_bare;


// Reads text as a list of bare words: false when it is no such list.
// Thirty-two bytes a step where the build has the vector moves for it, while
// no byte of a step is one no bare word holds or a control character up to
// CR (which the bytes after, read one by one, then tell exactly).
bool read_bare_list(const char* text, BareList& list) {
    if (*text == ' ' || *text == 0) return false;
    size_t length = strlen(text);
    if (text[length - 1] == ' ') return false;
    const unsigned char* p = (const unsigned char*)text;
    int32_t blanks = 0;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' '), backslash = _mm_set1_epi8('\\'), quote = _mm_set1_epi8('"'),
                  open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}'), cr = _mm_set1_epi8('\r');
    uint32_t before = 0;  // the byte before the step is a blank
    size_t o = 0;
    for (; o + 32 <= length; o += 32) {
        __m128i v0 = _mm_loadu_si128((const __m128i*)(p + o));
        __m128i v1 = _mm_loadu_si128((const __m128i*)(p + o + 16));
        __m128i other = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v0, cr), v0), _mm_cmpeq_epi8(_mm_min_epu8(v1, cr), v1)),
            _mm_or_si128(
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v0, quote), _mm_cmpeq_epi8(v0, backslash)),
                             _mm_or_si128(_mm_cmpeq_epi8(v0, open), _mm_cmpeq_epi8(v0, close))),
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v1, quote), _mm_cmpeq_epi8(v1, backslash)),
                             _mm_or_si128(_mm_cmpeq_epi8(v1, open), _mm_cmpeq_epi8(v1, close)))));
        if (_mm_movemask_epi8(other)) break;
        uint32_t m = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v0, blank)) |
                     (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v1, blank)) << 16;
        if (m & ((m << 1) | before)) return false;  // two blanks together
        before = m >> 31;
        blanks += (int32_t)oxlinBitsSet(m);
    }
    if (before && p[o] == ' ') return false;
    p += o;
#endif
    for (;; p++) {
        unsigned char c = *p;
        if (c == ' ') {
            if (p[1] == ' ' || p[1] == 0) return false;
            blanks++;
        } else if (not_bare.of[c]) {
            if (c != 0) return false;
            break;
        }
    }
    list = {text, length, blanks + 1};
    return true;
}

// Where word k (0 <= k <= count) of a bare list begins; the count itself is
// one past the end, as if a blank followed the text.
size_t bare_word_start(const BareList& list, int32_t k) {
    if (k >= list.count) return list.length + 1;
    size_t at = 0;
    for (int32_t seen = 0; seen < k; at++)
        if (list.text[at] == ' ') seen++;
    return at;
}

// lreplace of a bare list (with its count worked out): the text road's output
// made of stretches of the list text, its elements being their own texts.
std::string bare_replace(const BareList& list, int argc, char** argv, int32_t first, int32_t last, bool insert) {
    std::string values = joined_values(argc, argv, 4);
    bool some = argc > 4;
    std::string out;
    if (insert) {
        out = values;
        if (some) out += ' ';
        out.append(list.text, list.length);
        return out;
    }
    if (first > 0) {
        size_t upto = bare_word_start(list, first < list.count ? first : list.count) - 1;
        out.append(list.text, upto);
        if (some) out += ' ';
    }
    out += values;
    if ((int64_t)last + 1 < list.count) {
        size_t from = bare_word_start(list, last + 1);
        out += ' ';
        out.append(list.text + from, list.length - from);
    }
    return out;
}

}  // namespace

int oxlinCommandLRemove(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41157);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool nocase = false, all = false, by_name = false;
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-nocase") == 0) nocase = true;
        else if (strcmp(argv[i], "-all") == 0) all = true;
        else if (strcmp(argv[i], "-var") == 0) by_name = true;
    }
    OxlinVar* v = nullptr;
    const char* text = argv[1];
    if (by_name) {
        v = oxlinGetVar(interp, argv[1], -1);
        if (!v || v->type != OXLIN_VAR_AUTO || v->is_constant) {
            oxlinSetResult(interp, "", 0);
            return OXLIN_OK;
        }
        text = v->val ? v->val : "";
    }
    if (!*text) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    ListItems list;
    list.split(text);
    const char* value = argv[2];
    bool removed = false;
    std::string out;
    for (int i = 0; i < list.count; i++) {
        const char* e = list.at(i);
        if ((all || !removed) && (nocase ? strcasecmp(e, value) : strcmp(e, value)) == 0) {
            removed = true;
            continue;
        }
        if (!*e) out += "{}";  // an empty element stays an element
        else list_add_braced(out, e, " \t");
        if (i < list.count - 1) out += ' ';
    }
    if (v) {
        char* copy = strdup(out.c_str());
        if (copy) list_store(v, copy);
    }
    oxlinSetResult(interp, out.c_str(), 0);
    return OXLIN_OK;
}

namespace {

// lreplace's output from the split list (count elements, at least one).
std::string split_replace(const ListItems& list, int argc, char** argv, int32_t first, int32_t last, bool insert) {
    int32_t count = list.count;
    bool values = argc > 4;
    std::string out;
    if (insert) {
        out = joined_values(argc, argv, 4);
        if (values) out += ' ';
        add_merged(out, list, 0, count);
        return out;
    }
    if (first > 0) {
        add_merged(out, list, 0, first < count ? first : count);
        if (values) out += ' ';
    }
    out += joined_values(argc, argv, 4);
    // Past the end the values simply go last: nothing is read beyond the list.
    for (int64_t i = (int64_t)last + 1; i < count; i++) {
        out += ' ';
        list_add_element(out, list.at((int)i));
    }
    return out;
}

}  // namespace

int oxlinCommandLReplace(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41158);
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    // A list of bare words is edited as stretches of its text, unsplit.
    BareList bare{nullptr, 0, 0};
    bool is_bare = read_bare_list(argv[1], bare);
    ListItems list;
#ifdef KESMOOR_CACHE_CHECK
    list.split(argv[1]);
    if (is_bare && list.count != bare.count) oxlinCheckStop("lreplace's count of a list of bare words", argv[1]);
#else
    if (!is_bare) list.split(argv[1]);
#endif
    int32_t count = is_bare ? bare.count : list.count;
    int32_t first = strcmp(argv[2], "-1") == 0 ? 0 : oxlinParseListIndex(argv[2], count - 1);
    if (first < 0) first = 0;
    bool insert = strcmp(argv[3], "-1") == 0;
    int32_t last = 0;
    if (insert) first = 0;
    else last = oxlinParseListIndex(argv[3], count - 1);

    if (!*argv[1]) {
        if (first > 0) {
            oxlinReportError(interp, "%s: List doesn't contain element %li\r\n", argv[0], first);
            return OXLIN_ERROR;
        }
        oxlinSetResult(interp, joined_values(argc, argv, 4).c_str(), 0);
        return OXLIN_OK;
    }
    if (!insert && last < first) {
        oxlinReportError(interp, "%s: Error, start index (%li) > end index (%li)\r\n", argv[0], first, last);
        return OXLIN_ERROR;
    }
    if (!insert && count <= 0) {
        oxlinReportError(interp, "%s: Failed to process arguments\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    std::string out = is_bare ? bare_replace(bare, argc, argv, first, last, insert)
                              : split_replace(list, argc, argv, first, last, insert);
#ifdef KESMOOR_CACHE_CHECK
    if (is_bare && out != split_replace(list, argc, argv, first, last, insert))
        oxlinCheckStop("lreplace of a list of bare words", argv[1]);
#endif
    size_t lead = out.find_first_not_of(' ');
    oxlinSetResult(interp, lead == std::string::npos ? "" : out.c_str() + lead, 0);
    return OXLIN_OK;
}

int oxlinCommandLReverse(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41159);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    ListItems list;
    list.split(argv[1]);
    std::string out;
    for (int i = list.count - 1; i >= 0; i--) {
        const char* e = list.at(i);
        if (i < list.count - 1) out += ' ';
        if (!*e || strcmp(e, "{}") == 0) out += "{}";  // an empty element stays an element
        else list_add_braced(out, e, " \t");
    }
    oxlinSetResult(interp, out.c_str(), 0);
    return OXLIN_OK;
}
