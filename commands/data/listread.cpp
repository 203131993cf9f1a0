// lrange, a stretch of a list, and lassign, elements into variables.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "interp/interp.h"
#include "interp/listindex.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/wordloan.h"

namespace {

// The last index of lrange: a number, or "end" and "end-N" (case matters).
int64_t range_last(const char* word, int count) {
    if (strncmp(word, "end", 3) != 0) return oxlinLeadingInteger(word);
    int64_t last = (int64_t)count - 1;
    if (word[3] != '-') return last;
    last -= oxlinLeadingInteger(word + 4);
    return last < 0 ? 0 : last;
}

int32_t clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v; }

// lrange of a list of bare words without a backslash (OxlinListIndex::plain),
// its elements read where its kept index says: each is written as it is.
int kept_range(OxlinInterp* interp, char** argv, const OxlinListIndex* kept) {
    int count = (int)kept->count;
    int32_t first = oxlinLeadingInteger(argv[2]);
    int64_t last = range_last(argv[3], count);
    if (first < 0 || last + 1 > count) {
        oxlinReportError(interp, "%s: Invalid range value in %li %li\r\n", argv[0], first, clamp32(last));
        return OXLIN_ERROR;
    }
    if (count == 0 || first > last) return OXLIN_OK;  // nothing selected: the result stays
    const char* text = argv[1];
    // One blank between each two of the words chosen: they are written as
    // they stand, so the stretch of the text from the first to the last is
    // the answer.
    const uint32_t* starts = oxlinListStarts(kept);
    bool single = true;
    for (int64_t i = first + 1; i <= last && single; i++) single = text[starts[i] - 2] != ' ';
    if (single) {
        uint32_t end = last + 1 < count ? starts[last + 1] : kept->length;
        while (end > starts[first] && text[end - 1] == ' ') end--;
        oxlinSetResult(interp, text + starts[first], (int)(end - starts[first]));
        return OXLIN_OK;
    }
    std::string out;
    std::string held;
    for (int64_t i = first; i <= last; i++) {
        const char* s;
        size_t n;
        oxlinListIndexElement(kept, text, (uint32_t)i, &s, &n, &held);
        if (i > first) out += ' ';
        out.append(s, n);
    }
    oxlinSetResult(interp, out.c_str(), (int)out.size());
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandLRange(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41144);
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    if (!*argv[1]) {
        oxlinSetResult(interp, "{}", 0);
        return OXLIN_OK;
    }
    // A list of bare words held in a variable: its elements where the kept
    // index says, as the general splitter reads them.
    const OxlinListIndex* kept = oxlinWordListIndex(interp, argc, argv, 1, true);
    if (kept && kept->plain) return kept_range(interp, argv, kept);
    ListItems list;
    list.count = oxlinSplitList(argv[1], &list.items, 0, 0);
    int32_t first = oxlinLeadingInteger(argv[2]);
    int64_t last = range_last(argv[3], list.count);
    if (first < 0 || last + 1 > list.count) {
        oxlinReportError(interp, "%s: Invalid range value in %li %li\r\n", argv[0], first, clamp32(last));
        return OXLIN_ERROR;
    }
    if (list.count == 0 || first > last) return OXLIN_OK;  // nothing selected: the result stays
    std::string out;
    for (int64_t i = first; i <= last; i++) {
        const char* e = list.at((int)i);
        if (i > first) out += ' ';
        if (strcmp(e, "{}") == 0) out += "{}";
        else list_add_element(out, e);
    }
    oxlinSetResult(interp, out.c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandLAssign(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41145);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    ListItems list;
    list.count = oxlinParseList(argv[1], &list.items, nullptr, 0, 1);
    int names = argc - 2;
    for (int i = 0; i < names; i++)
        oxlinSetVar(interp, argv[2 + i], i < list.count ? list.at(i) : "{}", -1);  // reports itself
    if (list.count > names) {
        char* rest = oxlinMergeList(list.items + names, list.count - names, 0);
        oxlinSetResult(interp, rest ? rest : "{}", 0);
        free(rest);
    }
    return OXLIN_OK;
}
