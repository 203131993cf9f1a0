// Words added to a variable's list text as lappend adds them.
#include "interp/listappend.h"

#include <cstdlib>
#include <string>

#include "incw/copybytes.h"
#include "platform/heapblock.h"

namespace {

// The unit in which a value grows.
const size_t chunk = 1024;

// What a character asks of a word as lappend writes it: a backslash before
// it, or braces around the word (a blank).
enum : unsigned char { kEscaped = 1, kBlank = 2 };
struct WordMarks {
    unsigned char of[256];
    constexpr WordMarks() : of() {
        for (unsigned char c : {'{', '}', '[', ']', '$', '\\'}) of[c] = kEscaped;
        of[(unsigned char)' '] = kBlank;
    }
};
constexpr WordMarks marks;

}  // namespace

char* oxlinWriteListWord(char* out, const char* word, size_t n) {
    if (n == 0) {
        out[0] = '{';
        out[1] = '}';
        return out + 2;
    }
    unsigned char seen = 0;
    for (size_t i = 0; i < n; i++) seen |= marks.of[(unsigned char)word[i]];
    if (seen == 0) {
        oxlinCopyBytes(out, word, n);
        return out + n;
    }
    if (seen & kBlank) *out++ = '{';
    for (size_t i = 0; i < n; i++) {
        char c = word[i];
        if (marks.of[(unsigned char)c] & kEscaped) *out++ = '\\';
        *out++ = c;
    }
    if (seen & kBlank) *out++ = '}';
    return out;
}

namespace {

// Makes room in the value's buffer for need bytes, growing it with spare
// room when it is too small: false when memory ran out (the buffer stays).
bool reserve(OxlinListAppend& a, size_t need) {
    OxlinVar* v = a.var;
    if (v->val && a.room >= need) return true;
    if (v->val && oxlinListAppendRoom(a) >= need) return true;
    size_t grow = need > 2 * a.len ? need : 2 * a.len;
    grow = (grow + chunk - 1) / chunk * chunk;
    char* grown = (char*)realloc(v->val, grow);
    if (!grown) return false;
    if (!v->val) grown[0] = 0;
    v->val = grown;
    a.room = heap_block_size(grown);
    v->room = (uint32_t)(a.room <= UINT32_MAX ? a.room : UINT32_MAX);
    return true;
}

}  // namespace

size_t oxlinListAppendRoom(OxlinListAppend& a) {
    OxlinVar* v = a.var;
    a.room = heap_block_size(v->val);
    v->room = (uint32_t)(a.room <= UINT32_MAX ? a.room : UINT32_MAX);
    return a.room;
}

int oxlinListAppendWord(OxlinListAppend& a, const char* word, size_t n) {
    OxlinVar* v = a.var;
    std::string held;  // a word that lies in the value itself, which may move
    if (v->val && word >= v->val && word < v->val + a.room) {
        held.assign(word, n);
        word = held.c_str();
    }
    if (!reserve(a, a.len + oxlinListWordRoom(n))) return 1;
    char* out = v->val + a.len;
    if (a.len > 0) *out++ = ' ';
    a.len = (size_t)(oxlinWriteListWord(out, word, n) - v->val);
    return 0;
}

int oxlinListAppendText(OxlinListAppend& a, const char* words, size_t n) {
    if (!reserve(a, a.len + n + 2)) return 1;
    char* out = a.var->val + a.len;
    if (a.len > 0) *out++ = ' ';
    oxlinCopyBytes(out, words, n);
    a.len = (size_t)(out + n - a.var->val);
    return 0;
}

void oxlinListAppendEnd(OxlinListAppend& a) {
    OxlinVar* v = a.var;
    if (!v->val) return;  // no word came, and there is no buffer to end
    v->val[a.len] = 0;
    // The words were written after the text the index describes, and
    // nothing told a length since.
    bool indexed = oxlinListIndexCurrent(v);
    oxlinKnowLength(v, a.len);
    v->size = (int32_t)a.len;
    // A global or upvar name changes its target too.
    if (v->parent) oxlinUpdateLinks(v);
    else v->changed = 1;
    if (indexed) oxlinListIndexExtend(v);
}
