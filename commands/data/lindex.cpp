// lindex: one element of a list, indexing into nested lists.
#include <strings.h>

#include <cstring>
#include <string>

#include "commands/data/guard.h"
#include "commands/data/listitems.h"
#include "commands/data/lists.h"
#include "incw/numbers.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"

namespace {

int quote_fault(OxlinInterp* interp, char** argv) {
    oxlinReportError(interp, "%s: List element in quotes followed by \"\\r\\n\" instead of space\r\n", argv[0]);
    oxlinSetResult(interp, "0", 0);
    return OXLIN_ERROR;
}

int empty_result(OxlinInterp* interp, int code) {
    oxlinSetResult(interp, "", 0);
    return code;
}

// The "end" forms: only the first index word counts.
int index_from_end(OxlinInterp* interp, char** argv) {
    ListItems list;
    int quote = 0;
    list.count = oxlinParseList(argv[1], &list.items, &quote, 0, 1);
    if (quote) return quote_fault(interp, argv);
    if (list.count <= 0) return empty_result(interp, OXLIN_ERROR);
    int index = list.count - 1;
    const char* word = argv[2];
    if (word[3] == '-') {
        int32_t back = oxlinLeadingInteger(word + 4);
        if (back >= list.count) index = 0;
        else if (back > 0) index = list.count - 1 - back;
    }
    oxlinSetResult(interp, list.at(index), 0);
    return OXLIN_OK;
}

int lindex(OxlinInterp* interp, int argc, char** argv) {
    if (argc == 2) {
        oxlinSetResult(interp, argv[1], 0);
        return OXLIN_OK;
    }
    if (strncasecmp(argv[2], "end", 3) == 0) return index_from_end(interp, argv);

    std::string current = argv[1];
    bool have = true;  // false once an index ran past the end
    for (int w = 2; w < argc; w++) {
        ListItems indices;
        int quote = 0;
        indices.count = oxlinParseList(argv[w], &indices.items, &quote, 0, 1);
        if (quote) return quote_fault(interp, argv);
        if (indices.count <= 0) {
            current = argv[1];
            have = true;
            break;
        }
        if (!isnumericchars(indices.at(0))) return empty_result(interp, OXLIN_ERROR);
        for (int i = 0; i < indices.count && have; i++) {
            if (oxlinListLength(current.c_str()) <= 1) {
                // A single element is the value itself, less one pair of braces.
                oxlinStripBraces(current.data());
                current.resize(strlen(current.c_str()));
                break;
            }
            int32_t index = oxlinLeadingInteger(indices.at(i));
            ListItems list;
            list.count = oxlinParseList(current.c_str(), &list.items, &quote, 0, 1);
            if (quote) return quote_fault(interp, argv);
            if (index < 0) {
                oxlinReportError(interp, "lindex: List index '%i' is out of bounds\r\n", index);
                return empty_result(interp, OXLIN_ERROR);
            }
            if (index >= list.count) have = false;
            else current = list.at(index);
        }
    }
    oxlinSetResult(interp, have ? current.c_str() : "", 0);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandLIndex(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41143);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(argv[0], [&] { return lindex(interp, argc, argv); });
}
