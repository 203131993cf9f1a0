// Sorting lists: the comparators and oxlinSortList, which lsort and info share.
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/common/listitems.h"
#include "commands/common/lists.h"
#include "incw/copybytes.h"
#include "incw/numbers.h"
#include "incw/search.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"

namespace {

const char* element(const void* p) {
    const char* s = *(const char* const*)p;
    return s ? s : "";
}

// Compared, never subtracted: a difference could overflow or, for two equal
// infinities, answer neither way.
template <typename T>
int order_of(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Sorts the elements by a number read from each once, not at every
// comparison: the stable order qsort's merge sort gives with the comparators
// above (equal numbers keep their order, either way).
template <typename T, typename Read>
void sort_by_number(char** items, int count, bool down, Read read) {
    struct Keyed {
        T key;        // the element's number
        char* item;   // the element
    };
    std::vector<Keyed> keyed;
    keyed.reserve((size_t)count);
    for (int i = 0; i < count; i++) keyed.push_back({read(items[i] ? items[i] : ""), items[i]});
    if (down)
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return b.key < a.key; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (int i = 0; i < count; i++) items[i] = keyed[(size_t)i].item;
}

// The value strtoint64 reads from an element, without its clamping work for
// a number short enough never to need it.
int64_t read_integer(const char* text) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    uint64_t value = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; p++, digits++) value = value * 10 + (uint64_t)(*p - '0');
    // White space first, or so many digits that the value may be past the
    // range: the full reading.
    if (digits > 18 || text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r')) return strtoint64(text);
    return negative ? (int64_t)(0 - value) : (int64_t)value;
}

// Sorts the elements by their integer values, stably, in passes over the
// bytes of the value from the lowest (a pass where every element has the
// same byte is left out): the order sort_by_number gives.
void sort_by_integer(char** items, int count, bool down) {
    struct Keyed {
        uint64_t key;  // the element's value, in an order that sorts as unsigned
        char* item;    // the element
    };
    std::vector<Keyed> keyed((size_t)count), other((size_t)count);
    // The sign bit flipped sorts negative values first; every bit flipped as
    // well gives the descending order, equal values still in list order.
    const uint64_t flip = down ? ~(UINT64_C(1) << 63) : UINT64_C(1) << 63;
    // The bits where some keys differ: a byte without one needs no pass.
    uint64_t any = 0, all = ~UINT64_C(0);
    for (int i = 0; i < count; i++) {
        uint64_t key = (uint64_t)read_integer(items[i] ? items[i] : "") ^ flip;
        keyed[(size_t)i] = {key, items[i]};
        any |= key;
        all &= key;
    }
    uint64_t differ = any ^ all;
    std::vector<uint32_t> c(256);
    for (int b = 0; b < 8; b++) {
        if (((differ >> (8 * b)) & 0xFF) == 0) continue;
        std::fill(c.begin(), c.end(), 0);
        for (const Keyed& k : keyed) c[(k.key >> (8 * b)) & 0xFF]++;
        uint32_t at = 0;
        for (int d = 0; d < 256; d++) {
            uint32_t n = c[d];
            c[d] = at;
            at += n;
        }
        for (const Keyed& k : keyed) other[c[(k.key >> (8 * b)) & 0xFF]++] = k;
        keyed.swap(other);
    }
    for (int i = 0; i < count; i++) items[i] = keyed[(size_t)i].item;
}

}  // namespace

int oxlinCompareIntAsc(const void* a, const void* b) {
    return order_of(strtoint64(element(a)), strtoint64(element(b)));
}
int oxlinCompareIntDesc(const void* a, const void* b) { return oxlinCompareIntAsc(b, a); }
int oxlinCompareRealAsc(const void* a, const void* b) {
    return order_of(oxlinLeadingNumber(element(a)), oxlinLeadingNumber(element(b)));
}
int oxlinCompareRealDesc(const void* a, const void* b) { return oxlinCompareRealAsc(b, a); }

char* oxlinSortList(const char* text, int16_t order, int16_t nocase, int16_t integer, int16_t real) {
    SourceLineGuard line(41151);
    if (!text || !*text) return nullptr;
    ListItems list;
    list.parse(text, nullptr, 0);
    bool down = order == 2;
    int (*cmp)(const void*, const void*);
    if (integer) cmp = down ? oxlinCompareIntDesc : oxlinCompareIntAsc;
    else if (real) cmp = down ? oxlinCompareRealDesc : oxlinCompareRealAsc;
    else if (nocase) cmp = down ? cmpstridesc : cmpstriasc;
    else cmp = down ? cmpstrdesc : cmpstrasc;
    if (list.count > 1 && integer)
        sort_by_integer(list.items, list.count, down);
    else if (list.count > 1 && real)
        sort_by_number<double>(list.items, list.count, down, oxlinLeadingNumber);
    else if (list.count > 1)
        qsort(list.items, (size_t)list.count, sizeof(char*), cmp);
    // Each element, a blank after it or braces around it at most three
    // characters longer than it is, and none longer than the text.
    char* out = (char*)malloc(strlen(text) + 3 * (size_t)list.count + 1);
    if (!out) return nullptr;
    char* w = out;
    for (int i = 0; i < list.count; i++) {
        const char* e = list.at(i);
        size_t n = strlen(e);
        if (i > 0) *w++ = ' ';
        bool braced = memchr(e, ' ', n) != nullptr;
        if (braced) *w++ = '{';
        oxlinCopyBytes(w, e, n);
        w += n;
        if (braced) *w++ = '}';
    }
    *w = 0;
    return out;
}
