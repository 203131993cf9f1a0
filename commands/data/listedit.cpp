// lremove, lreplace and lreverse: new list texts made from a list with
// elements taken out, replaced or put in the opposite order.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "interp/interp.h"
#include "interp/listtext.h"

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

int oxlinCommandLReplace(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41158);
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    ListItems list;
    list.split(argv[1]);
    int32_t count = list.count;
    int32_t first = strcmp(argv[2], "-1") == 0 ? 0 : oxlinParseListIndex(argv[2], count - 1);
    if (first < 0) first = 0;
    bool insert = strcmp(argv[3], "-1") == 0;
    int32_t last = 0;
    if (insert) first = 0;
    else last = oxlinParseListIndex(argv[3], count - 1);
    bool values = argc > 4;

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
    std::string out;
    if (insert) {
        out = joined_values(argc, argv, 4);
        if (values) out += ' ';
        add_merged(out, list, 0, count);
    } else {
        if (count <= 0) {
            oxlinReportError(interp, "%s: Failed to process arguments\r\n", argv[0]);
            return OXLIN_ERROR;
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
    }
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
