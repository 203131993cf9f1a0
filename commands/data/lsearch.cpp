// lsearch, the search of a list by pattern or exact text, and the membership
// tests in and ni built on it.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "incw/format.h"
#include "incw/search.h"
#include "interp/cmdtable.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/wordloan.h"
#include "interp/listtext.h"
#include "interp/numread.h"

namespace {

// The options of one search.
struct SearchOptions {
    bool exact = false;       // whole-text comparison instead of a pattern match
    bool nocase = false;      // comparisons fold ASCII case
    bool invert = false;      // select the elements that do not match
    bool all = false;         // collect every selected element
    bool inline_ = false;     // give elements instead of their indices
    bool sort = false;        // sort the searched range first
    bool decreasing = false;  // with sort: descending order
    int32_t start = 0;        // the first element searched
    int counted = 0;          // option words recognised, a -start value included
};

// Reads the options from the second word on; false after the -start message.
bool read_options(OxlinInterp* interp, int argc, char** argv, SearchOptions& o) {
    static const char* const quiet[] = {"-sorted", "-increasing", "-integer", "-real", "-ascii"};
    for (int i = 1; i < argc && argv[i][0] == '-'; i++) {
        const char* w = argv[i];
        bool known = true;
        if (strcasecmp(w, "-glob") == 0) o.exact = false;
        else if (strcasecmp(w, "-exact") == 0) o.exact = true;
        else if (strcasecmp(w, "-nocase") == 0) o.nocase = true;
        else if (strcasecmp(w, "-not") == 0) o.invert = true;
        else if (strcasecmp(w, "-all") == 0) o.all = true;
        else if (strcasecmp(w, "-inline") == 0) o.inline_ = true;
        else if (strcasecmp(w, "-sort") == 0) o.sort = true;
        else if (strcasecmp(w, "-decreasing") == 0) o.decreasing = true;
        else if (strcasecmp(w, "-start") == 0) {
            if (i + 1 < argc) {
                const char* value = argv[++i];
                if (value[0] == '-') {
                    oxlinReportError(interp, "%s: %s argument -start '%s'\r\n", argv[0], "Invalid", value);
                    return false;
                }
                o.start = oxlinLeadingInteger(value);
                if (o.start < 0) o.start = 0;
                o.counted++;
            }
        } else {
            known = false;
            for (const char* q : quiet) known = known || strcasecmp(w, q) == 0;
        }
        if (known) o.counted++;  // an unknown word is passed over uncounted
    }
    return true;
}

// Whether the element of n characters at e is selected; the pattern has
// patlen characters. An element not ended by a terminator is matched as a
// copy in scratch when a pattern match needs one.
bool matches(const char* e, size_t n, const char* pattern, size_t patlen, const SearchOptions& o,
             std::string& scratch) {
    bool hit;
    if (o.exact) {
        if (o.nocase) hit = strncasecmp(e, pattern, n) == 0 && pattern[n] == 0;
        else hit = n == patlen && memcmp(e, pattern, n) == 0;
    } else {
        if (e[n] != 0) {
            scratch.assign(e, n);
            e = scratch.c_str();
        }
        hit = wildcmp(e, pattern, o.nocase ? 1 : 0) != 0;
    }
    return hit != o.invert;
}

// The search over the elements in turn: each one is offered with its index,
// and the answer says when the search is over.
struct Search {
    OxlinInterp* interp;
    const SearchOptions& o;
    const char* pattern;
    size_t patlen;
    std::string out;      // with -all: the selected elements or indices so far
    std::string scratch;  // an element copied for a pattern match

    // True when the result is set and the search is over.
    bool offer(int32_t i, const char* e, size_t n) {
        if (!matches(e, n, pattern, patlen, o, scratch)) return false;
        if (!o.all) {
            if (!o.inline_) oxlinSetIntResult(interp, i);
            else if (n > 0) oxlinSetResult(interp, e, (int)n);
            else oxlinSetResult(interp, "{}", 0);
            return true;
        }
        if (!o.inline_) {
            out += formatstr("%li", i);
        } else if (n == 0) {
            out += "{}";
        } else if (memchr(e, ' ', n)) {
            out += '{';
            out.append(e, n);
            out += '}';
        } else {
            out.append(e, n);
        }
        out += ' ';
        return false;
    }

    // The result once every element was offered.
    void finish() {
        if (!o.all) {
            oxlinSetResult(interp, "-1", 0);
            return;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        oxlinSetResult(interp, out.empty() ? "{}" : out.c_str(), 0);
    }
};

int lsearch(OxlinInterp* interp, int argc, char** argv) {
    SearchOptions o;
    if (!read_options(interp, argc, argv, o)) return OXLIN_ERROR;
    int at = 1 + o.counted;
    if (argc != at + 2) {
        oxlinReportError(interp, "%s: Missing or malformed argument\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    const char* pattern = argv[at + 1];
    // A pattern without "*" or "?" matches only its own text: compared as
    // -exact compares it, the same elements are selected.
    if (!o.exact && !o.nocase && !strpbrk(pattern, "*?")) o.exact = true;
    Search search{interp, o, pattern, strlen(pattern), {}, {}};
    if (o.exact && !o.nocase && !o.invert && !o.all && !o.sort && o.start == 0 && search.patlen > 0) {
        // The first element that is the pattern, in a list of bare words.
        const char* e = nullptr;
        int32_t i = oxlinFindBareWordIn(argv[at], oxlinWordLength(interp, argc, argv, at), pattern, search.patlen, &e);
        if (i >= 0 && search.offer(i, e, search.patlen)) return OXLIN_OK;
        if (i == -1) {
            oxlinSetResult(interp, "-1", 0);
            return OXLIN_OK;
        }
    }
    if (!o.sort && o.start == 0) {
        // From the first element in list order: no copy of the list is needed.
        OxlinListScan scan(argv[at], 1);
        const char* e;
        size_t n;
        int32_t i = 0;
        for (; scan.next(&e, &n); i++)
            if (search.offer(i, e, n)) return OXLIN_OK;
        if (i == 0) oxlinSetResult(interp, "-1", 0);
        else search.finish();
        return OXLIN_OK;
    }
    ListItems list;
    list.parse(argv[at], nullptr, 1);
    if (list.count <= 0) {
        oxlinSetResult(interp, "-1", 0);
        return OXLIN_OK;
    }
    int32_t start = o.start < list.count ? o.start : list.count - 1;
    if (o.sort) sortstrings(list.items + start, list.count - start, o.decreasing ? 2 : 1, o.nocase ? 1 : 0);
    for (int32_t i = start; i < list.count; i++) {
        const char* e = list.at(i);
        if (search.offer(i, e, strlen(e))) return OXLIN_OK;
    }
    search.finish();
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandLSearch(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41153);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded("oxlinCommandLSearch", [&] { return lsearch(interp, argc, argv); });
}

int oxlinCommandIn(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41154);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    std::vector<std::string> words{"lsearch"};
    if (argc > 3 && (strcmp(argv[3], "-glob") == 0 || strcmp(argv[3], "-nocase") == 0))
        words.push_back(argv[3]);
    words.push_back(argv[1]);
    words.push_back(argv[2]);
    int code = oxlinCallWords(interp, OxlinCmdCall{oxlinCommandLSearch, nullptr, 0}, words);
    if (code != OXLIN_OK) {
        oxlinReportError(interp, "%s: '%-.30s'... '%s'\r\n", argv[0], argv[1], argv[2]);
        return code;
    }
    bool found = strcmp(interp->result ? interp->result : "", "-1") != 0;
    bool want = strcmp(argv[0], "ni") != 0;
    oxlinSetResult(interp, found == want ? "1" : "0", 0);
    return OXLIN_OK;
}
