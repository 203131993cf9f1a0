// lappend: values added to the list text of a plain variable.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "commands/data/lists.h"
#include "incw/copybytes.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "interp/resultlend.h"
#include "interp/varaccess.h"
#include "platform/heapblock.h"

namespace {

// The unit in which a value grows: room is added in whole chunks, at least
// doubling, so that a run of appends moves the value only now and then.
const size_t chunk = 1024;

// Makes room in the variable's own buffer for a value of need bytes, the
// terminator included, growing it with spare room when it is too small; room
// is the buffer's size, kept up to date.
void reserve_value(OxlinVar* v, size_t len, size_t need, size_t& room) {
    if (v->val && room >= need) return;
    size_t grow = need > 2 * len ? need : 2 * len;
    grow = (grow + chunk - 1) / chunk * chunk;
    char* grown = (char*)realloc(v->val, grow);
    if (!grown) throw std::bad_alloc();
    if (!v->val) grown[0] = 0;
    v->val = grown;
    room = heap_block_size(grown);
}

// What a character asks of a word as lappend writes it: a backslash before
// it (EscapeListChars), or braces around the word (a blank).
enum : unsigned char { kEscaped = 1, kBlank = 2 };
struct WordMarks {
    unsigned char of[256];
    constexpr WordMarks() : of() {
        for (unsigned char c : {'{', '}', '[', ']', '$', '\\'}) of[c] = kEscaped;
        of[(unsigned char)' '] = kBlank;
    }
};
constexpr WordMarks marks;

// Writes one word as lappend adds it at out, which has room for 2 n + 2
// characters: its list characters escaped, "{}" for the empty word, braces
// around one with a blank. Answers the end of what was written.
char* write_element(char* out, const char* word, size_t n) {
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

int lappend(OxlinInterp* interp, int argc, char** argv) {
    const char* name = argv[1];
    OxlinVar* v = oxlinGetWordVar(interp, argv, 1);
    // A constant keeps its value, as with every other writer.
    if (v && (v->type != OXLIN_VAR_AUTO || v->is_constant)) {
        oxlinReportError(interp, "lappend: Can't lappend to existing var type in %s\r\n", name);
        return OXLIN_ERROR;
    }
    if (!v) {
        oxlinSetVar(interp, name, "", -1);
        v = oxlinGetVar(interp, name, -1);
        if (!v) {
            if (_opt_verbose || _debug_mode) out_printf("lappend: variable '%s' does not exist\r\n", name);
            return OXLIN_ERROR;
        }
    }
    // The old result, when it is this very value on loan, is replaced below
    // anyway: it is given back without a copy before the buffer changes.
    if (_lend.var == v) oxlinDropLend();
    // The words are written straight into the value's buffer, each with room
    // made first for the most it can take (every character escaped, braces,
    // a blank before it).
    size_t len = oxlinValueLength(v);
    size_t room = heap_block_size(v->val);
    std::string held;  // a word that lies in the value itself, which may move
    for (int i = 2; i < argc; i++) {
        const char* word = argv[i];
        size_t n = strlen(word);
        if (v->val && word >= v->val && word < v->val + room) {
            held.assign(word, n);
            word = held.c_str();
        }
        reserve_value(v, len, len + 2 * n + 4, room);
        char* out = v->val + len;
        if (len > 0) *out++ = ' ';
        len = (size_t)(write_element(out, word, n) - v->val);
    }
    v->val[len] = 0;
    oxlinKnowLength(v, len);
    v->size = (int32_t)len;
    oxlinUpdateLinks(v);  // a global or upvar name changes its target too
    // The result is the value itself, borrowed until either changes.
    oxlinLendResult(interp, v, (uint32_t)len);
    return OXLIN_OK;
}

}  // namespace

// lappend changes values only in the way above: it may run while a result is on loan.
static const bool lappend_keeps_loans = (oxlinMarkLendSafe(oxlinCommandLAppend), true);

int oxlinCommandLAppend(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41155);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(argv[0], [&] { return lappend(interp, argc, argv); });
}
