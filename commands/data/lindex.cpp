// lindex: one element of a list, indexing into nested lists.
#include <strings.h>

#include <cstring>
#include <string>

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "incw/numbers.h"
#include "interp/directrun.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listindex.h"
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

// The indices of one index word.
struct IndexWords {
    char** items;  // the indices (an empty one NULL)
    int count;     // entries of items
    const char* at(int i) const { return items && items[i] ? items[i] : ""; }
};

// The index an "end" form picks among count elements (count > 0).
int index_back(const char* word, int count) {
    return (int)oxlinEndIndex((uint32_t)count, word[3] == '-' ? oxlinLeadingInteger(word + 4) : 0);
}

// The element at index (below the count) of a list held in a variable, read
// where its kept index says it begins, as the result.
int kept_element(OxlinInterp* interp, const OxlinListIndex* kept, const char* text, uint32_t index) {
    const char* s;
    size_t n;
    std::string held;
    oxlinListIndexElement(kept, text, index, &s, &n, &held);
    oxlinSetResult(interp, n > 0 ? s : "", (int)n);
    return OXLIN_OK;
}

// The "end" forms: only the first index word counts.
int index_from_end(OxlinInterp* interp, int argc, char** argv) {
    const char* text = argv[1];
    if (const OxlinListIndex* kept = oxlinWordListIndex(interp, argc, argv, 1, true)) {
        if (kept->quote_line_end) return quote_fault(interp, argv);
        if (kept->count == 0) return empty_result(interp, OXLIN_ERROR);
        return kept_element(interp, kept, text, (uint32_t)index_back(argv[2], (int)kept->count));
    }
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
    int index = index_back(argv[2], count);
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
    if ((argv[2][0] | 0x20) == 'e' && strncasecmp(argv[2], "end", 3) == 0) return index_from_end(interp, argc, argv);

    // The list in hand: the first word until an element is taken from it.
    const char* current = argv[1];
    std::string held;
    bool have = true;  // false once an index ran past the end
    for (int w = 2; w < argc; w++) {
        ListItems parsed;
        int quote = 0;
        // A word with nothing that ends or breaks up an element is one index.
        char* lone[1] = {argv[w]};
        IndexWords indices{lone, 1};
        if (!*argv[w] || strpbrk(argv[w], "\"{ \t\r\n")) {
            parsed.count = oxlinParseList(argv[w], &parsed.items, &quote, 0, 1);
            indices = IndexWords{parsed.items, parsed.count};
        }
        if (quote) return quote_fault(interp, argv);
        if (indices.count <= 0) {
            current = argv[1];
            have = true;
            break;
        }
        if (!isnumericchars(indices.at(0))) return empty_result(interp, OXLIN_ERROR);
        for (int i = 0; i < indices.count && have; i++) {
            // A list held in a variable, of more than one element, is read
            // where its kept index says; the scan below reads it the same.
            const OxlinListIndex* kept =
                current == argv[1] ? oxlinWordListIndex(interp, argc, argv, 1, true) : nullptr;
            if (kept && kept->count > 1) {
                int32_t index = oxlinLeadingInteger(indices.at(i));
                if (kept->quote_line_end) return quote_fault(interp, argv);
                if (index < 0) {
                    oxlinReportError(interp, "lindex: List index '%i' is out of bounds\r\n", index);
                    return empty_result(interp, OXLIN_ERROR);
                }
                if ((uint32_t)index >= kept->count) {
                    have = false;
                    break;
                }
                const char* s;
                size_t n;
                std::string piece;
                oxlinListIndexElement(kept, current, (uint32_t)index, &s, &n, &piece);
                if (w == argc - 1 && i == indices.count - 1) {
                    // The last index: the element is the result.
                    oxlinSetResult(interp, n > 0 ? s : "", (int)n);
                    return OXLIN_OK;
                }
                held.assign(s, n);
                current = held.c_str();
                continue;
            }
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

// The evaluator runs "lindex $NAME INDEX" of a plain variable itself while this handler is the command's.
static const bool lindex_is_builtin = (oxlinMarkBuiltin(oxlinCommandLIndex, OXLIN_BUILTIN_LINDEX), true);

int oxlinCommandLIndex(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41143);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(argv[0], [&] { return lindex(interp, argc, argv); });
}
