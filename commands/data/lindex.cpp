// lindex: one element of a list, indexing into nested lists.
#include <strings.h>

#include <cstring>
#include <string>

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "incw/numbers.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/wordloan.h"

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

// The element at index of a list text (as the index-access splitter counts,
// empty elements kept) into *element; false when there is none. A text with
// a double quote is read to its end all the same, for the quote report.
bool element_at(OxlinListScan& scan, int64_t index, bool quotes, std::string* element) {
    const char* s;
    size_t n;
    bool found = false;
    for (int64_t i = 0; scan.next(&s, &n); i++) {
        if (i != index) continue;
        element->assign(s, n);
        found = true;
        if (!quotes) break;
    }
    return found;
}

// The "end" forms: only the first index word counts.
int index_from_end(OxlinInterp* interp, int argc, char** argv) {
    const char* text = argv[1];
    OxlinListScan scan(text, oxlinWordLength(interp, argc, argv, 1), 1);
    const char* first = scan.position();
    const char* last = first;  // where the last element's scan begins
    int count = 0;
    const char* s;
    size_t n;
    for (const char* at = first; scan.next(&s, &n); at = scan.position()) {
        last = at;
        count++;
    }
    if (scan.quote_line_end()) return quote_fault(interp, argv);
    if (count <= 0) return empty_result(interp, OXLIN_ERROR);
    int index = count - 1;
    const char* word = argv[2];
    if (word[3] == '-') {
        int32_t back = oxlinLeadingInteger(word + 4);
        if (back >= count) index = 0;
        else if (back > 0) index = count - 1 - back;
    }
    std::string element;
    if (index == count - 1) {
        scan.at(last);
        index = 0;
    } else {
        scan.at(first);
    }
    element_at(scan, index, false, &element);
    oxlinSetResult(interp, element.c_str(), (int)element.size());
    return OXLIN_OK;
}

int lindex(OxlinInterp* interp, int argc, char** argv) {
    if (argc == 2) {
        oxlinSetResult(interp, argv[1], 0);
        return OXLIN_OK;
    }
    if (strncasecmp(argv[2], "end", 3) == 0) return index_from_end(interp, argc, argv);

    // The list in hand: the first word until an element is taken from it.
    const char* current = argv[1];
    std::string held;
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
            OxlinListScan scan(current, current == argv[1] ? oxlinWordLength(interp, argc, argv, 1) : strlen(current), 1);
            const char* first = scan.position();
            const char* s;
            size_t n;
            int seen = 0;
            while (seen < 2 && scan.next(&s, &n)) seen++;
            if (seen <= 1) {
                // A single element is the value itself, less one pair of braces.
                if (current != held.c_str()) held = current;
                oxlinStripBraces(held.data());
                held.resize(strlen(held.c_str()));
                current = held.c_str();
                break;
            }
            int32_t index = oxlinLeadingInteger(indices.at(i));
            scan.at(first);
            std::string element;
            bool found = element_at(scan, index, strchr(current, '"') != nullptr, &element);
            if (scan.quote_line_end()) return quote_fault(interp, argv);
            if (index < 0) {
                oxlinReportError(interp, "lindex: List index '%i' is out of bounds\r\n", index);
                return empty_result(interp, OXLIN_ERROR);
            }
            if (!found) {
                have = false;
            } else {
                held = std::move(element);
                current = held.c_str();
            }
        }
    }
    oxlinSetResult(interp, have ? current : "", 0);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandLIndex(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41143);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(argv[0], [&] { return lindex(interp, argc, argv); });
}
