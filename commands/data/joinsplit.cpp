// join, a list's elements as one text, and split, a text cut into a list or
// into an array.
#include <strings.h>

#include <cstring>
#include <string>

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "incw/format.h"
#include "incw/search.h"
#include "incw/textout.h"
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/varaccess.h"
#include "interp/wordloan.h"

namespace {

int array_in_the_way(OxlinInterp* interp, const char* name) {
    oxlinReportError(interp, "%s: Array variable '%s' exists\r\n", "split", name);
    return OXLIN_ERROR;
}

// Element "i" of the array; 0, or 1 after the failure message.
int set_field(OxlinInterp* interp, const char* name, int32_t i, const char* field) {
    std::string key = formatstr("%li", i);
    if (oxlinSetArrayItem(interp, name, key.c_str(), field, 0, 0, 0) == 0) return OXLIN_OK;
    oxlinReportError(interp, "%s: Failed to set array %s(%s)=%s\r\n", "split", name, key.c_str(), field);
    return OXLIN_ERROR;
}

// A character of its own as a list element: braced when the list text would
// otherwise lose or misread it.
void add_char_element(std::string& out, char c) {
    bool brace = strchr("\b\t\n\r \"$", c) != nullptr;
    if (brace) out += '{';
    out += c;
    if (brace) out += '}';
}

int split_chars(OxlinInterp* interp, const char* text, const char* array) {
    if (!*text) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    if (array) {
        if (oxlinGetVar(interp, array, -1)) return array_in_the_way(interp, array);
        int32_t n = 0;
        for (; text[n]; n++) {
            char one[2] = {text[n], 0};
            if (set_field(interp, array, n, one) != OXLIN_OK) return OXLIN_ERROR;
        }
        oxlinSetResult(interp, formatstr("%li", n).c_str(), 0);
        return OXLIN_OK;
    }
    std::string out;
    for (const char* p = text; *p; p++) {
        if (p > text) out += ' ';
        add_char_element(out, *p);
    }
    oxlinSetResult(interp, out.c_str(), 0);
    return OXLIN_OK;
}

// join's elements, written as they come from the general splitter.
struct Joined {
    TextOut out;       // the text so far
    const char* sep;   // what goes between two elements
    size_t seplen;     // its length
    int count;         // elements written
};

// An element of join: "{}" and the empty element as one blank.
void join_stretch(TextOut& out, const char* text, size_t n) {
    if (n == 0 || (n == 2 && text[0] == '{' && text[1] == '}')) out.put(' ');
    else out.put(text, n);
}

// One element of the list, the n characters at s.
void join_element(void* context, const char* s, size_t n) {
    Joined& j = *(Joined*)context;
    if (j.count++ > 0) j.out.put(j.sep, j.seplen);
    if (n == 0 || s[0] != '{') {
        join_stretch(j.out, s, n);
        return;
    }
    // A list braced twice loses one level, no more.
    std::string element(s, n);
    ListItems inner;
    inner.count = oxlinSplitList(element.c_str(), &inner.items, 0, 0);
    for (int k = 0; k < inner.count; k++) {
        if (k > 0) j.out.put(j.sep, j.seplen);
        const char* e = inner.at(k);
        join_stretch(j.out, e, strlen(e));
    }
}

// split's list of the stretches between the characters of sep (not empty):
// an empty one as "{}", one holding a blank or a tab braced; a text without
// such a character as it is.
void split_into_list(OxlinInterp* interp, const char* text, const char* sep) {
    bool cuts[256] = {};  // the separator characters
    for (const char* c = sep; *c; c++) cuts[(unsigned char)*c] = true;
    const char* p = text;
    while (*p && !cuts[(unsigned char)*p]) p++;
    if (!*p) {
        oxlinSetResult(interp, text, 0);
        return;
    }
    TextOut out;
    out.reserve((size_t)(p - text) + strlen(p) + 16);
    const char* start = text;
    for (;; p++) {
        unsigned char c = (unsigned char)*p;
        if (c && !cuts[c]) continue;
        size_t n = (size_t)(p - start);
        bool blank = memchr(start, ' ', n) || memchr(start, '\t', n);
        if (n == 0) out.put("{}", 2);
        else if (blank) out.put('{');
        out.put(start, n);
        if (blank) out.put('}');
        if (!c) break;
        out.put(' ');
        start = p + 1;
    }
    oxlinSetResult(interp, out.text(), (int)out.len);
}

}  // namespace

int oxlinCommandJoin(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41148);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* sep = argc > 2 && *argv[2] ? argv[2] : " ";
    Joined joined{{}, sep, strlen(sep), 0};
    oxlinSplitListEach(argv[1], join_element, &joined);
    oxlinSetResult(interp, joined.out.text(), (int)joined.out.len);
    return OXLIN_OK;
}

// The evaluator runs "split $NAME SEPARATOR" of a plain variable itself while this handler is the command's.
static const bool split_is_builtin = (oxlinMarkBuiltin(oxlinCommandSplit, OXLIN_BUILTIN_SPLIT), true);

int oxlinCommandSplit(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41149);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* text = argv[1];
    const char* sep = nullptr;
    const char* array = nullptr;
    bool literal = false;
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "-literal") == 0) literal = true;
        else if (strcasecmp(argv[i], "-array") == 0 && i + 1 < argc) array = argv[++i];
        else if (!sep) sep = argv[i];
    }
    if (array) {
        // Filling an array is no reader's work: the words lent become copies
        // first, and the words are read again from their places.
        oxlinOwnWords(interp);
        text = argv[1];
        sep = nullptr;
        for (int i = 2; i < argc; i++) {
            if (strcmp(argv[i], "-literal") == 0) continue;
            if (strcasecmp(argv[i], "-array") == 0 && i + 1 < argc) array = argv[++i];
            else if (!sep) sep = argv[i];
        }
    }
    if (!sep && !array) {
        oxlinSetResult(interp, text, 0);
        return OXLIN_OK;
    }
    if (!sep || !*sep) return split_chars(interp, text, array);
    if (!literal && !array) {
        split_into_list(interp, text, sep);
        return OXLIN_OK;
    }

    ListItems fields;
    fields.count = literal ? splitbystr(text, &fields.items, sep, 1) : splitbychars(text, &fields.items, sep);
    if (fields.count <= 0) {
        // Only the literal splitter finds nothing, in an empty text.
        if (!array) return OXLIN_ERROR;
        if (oxlinGetVar(interp, array, -1)) return array_in_the_way(interp, array);
        set_field(interp, array, 0, text);
        return OXLIN_ERROR;
    }
    if (array) {
        if (oxlinGetVar(interp, array, -1)) return array_in_the_way(interp, array);
        for (int32_t i = 0; i < fields.count; i++)
            if (set_field(interp, array, i, fields.at(i)) != OXLIN_OK) return OXLIN_ERROR;
        return OXLIN_OK;
    }
    if (fields.count == 1) {
        oxlinSetResult(interp, fields.at(0), 0);
        return OXLIN_OK;
    }
    std::string out;
    for (int i = 0; i < fields.count; i++) {
        if (i > 0) out += ' ';
        list_add_element(out, fields.at(i));
    }
    oxlinSetResult(interp, out.c_str(), 0);
    return OXLIN_OK;
}
