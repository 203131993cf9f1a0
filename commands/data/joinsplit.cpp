// join, a list's elements as one text, and split, a text cut into a list or
// into an array.
#include <strings.h>

#include <cstring>
#include <string>

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "incw/format.h"
#include "incw/search.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/varaccess.h"

namespace {

// An element of join: "{}" and the empty element as one blank.
void join_piece(std::string& out, const char* text) {
    if (!*text || strcmp(text, "{}") == 0) out += ' ';
    else out += text;
}

int array_exists(OxlinInterp* interp, const char* name) {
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
        if (oxlinGetVar(interp, array, -1)) return array_exists(interp, array);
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

}  // namespace

int oxlinCommandJoin(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41148);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* sep = argc > 2 && *argv[2] ? argv[2] : " ";
    ListItems list;
    list.count = oxlinSplitList(argv[1], &list.items, 0, 0);
    std::string out;
    for (int i = 0; i < list.count; i++) {
        const char* e = list.at(i);
        if (i > 0) out += sep;
        if (e[0] != '{') {
            join_piece(out, e);
            continue;
        }
        // A list braced twice loses one level, no more.
        ListItems inner;
        inner.count = oxlinSplitList(e, &inner.items, 0, 0);
        for (int k = 0; k < inner.count; k++) {
            if (k > 0) out += sep;
            join_piece(out, inner.at(k));
        }
    }
    oxlinSetResult(interp, out.c_str(), 0);
    return OXLIN_OK;
}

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
    if (!sep && !array) {
        oxlinSetResult(interp, text, 0);
        return OXLIN_OK;
    }
    if (!sep || !*sep) return split_chars(interp, text, array);

    ListItems fields;
    fields.count = literal ? splitbystr(text, &fields.items, sep, 1) : splitbychars(text, &fields.items, sep);
    if (fields.count <= 0) {
        // Only the literal splitter finds nothing, in an empty text.
        if (!array) return OXLIN_ERROR;
        if (oxlinGetVar(interp, array, -1)) return array_exists(interp, array);
        set_field(interp, array, 0, text);
        return OXLIN_ERROR;
    }
    if (array) {
        if (oxlinGetVar(interp, array, -1)) return array_exists(interp, array);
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
