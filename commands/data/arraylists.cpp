// array get, names, sort and list: the elements as list text, in table
// order or sorted.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commands/common/lists.h"
#include "commands/data/arraycmd.h"
#include "commands/data/lists.h"
#include "incw/format.h"
#include "incw/hashtable.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/varaccess.h"

namespace {

// The keys and values of a table, in its order; freed on every way out.
struct TableLists {
    // The arrays come from table->lists in the table's order, and count is its return value. The
    // destructor frees both arrays with that same count, so the keys and values live exactly as
    // long as this object.
    char** keys = nullptr;
    char** values = nullptr;
    int32_t count = 0;
    explicit TableLists(hash_table* table) { count = table->lists(&keys, &values); }
    ~TableLists() {
        strarrayfree(&keys, count);
        strarrayfree(&values, count);
    }
    // Copying is deleted so each pair of arrays is freed by one object only.
    TableLists(const TableLists&) = delete;
    TableLists& operator=(const TableLists&) = delete;
};

// A null pattern takes every key. With exact, an equal key is taken at once (or one equal ignoring
// case under nocase). A key that is not equal still goes on to wildcard matching, so pattern "a*"
// with -exact still takes "abc".
bool key_taken(const char* key, const char* pattern, bool exact, bool nocase) {
    if (!pattern) return true;
    if (exact && strcmp(key, pattern) == 0) return true;
    if (exact && nocase && strcasecmp(key, pattern) == 0) return true;
    return wildcmp(key, pattern, nocase ? 1 : 0) != 0;
}

// Appends an item as array_append_item does, reading it once: between
// braces when it holds a blank or a tab.
inline void put_item(std::string& out, const char* text) {
    // A null text appends nothing, and so does an empty one. "ab" goes in as it is, and "a b" goes
    // in as "{a b}". One pass finds both the length and whether a blank or tab is present.
    if (!text) return;
    size_t n = 0;
    bool blank = false;
    for (char c; (c = text[n]) != 0; n++) blank |= c == ' ' || c == '\t';
    if (!blank) {
        out.append(text, n);
        return;
    }
    out += '{';
    out.append(text, n);
    out += '}';
}

}  // namespace

// names selects keys only, without values. From argv[3] on, -exact (in any case) sets exact, and
// the first word not starting with '-' becomes the pattern. Later plain words are ignored.
int array_get_names(OxlinInterp* interp, int argc, char** argv, const ArrayOptions& opt, bool names) {
    const char* pattern = nullptr;
    bool exact = false;
    for (int i = 3; i < argc; i++) {
        if (strcasecmp(argv[i], "-exact") == 0) exact = true;
        else if (!pattern && argv[i][0] != '-') pattern = argv[i];
    }
    OxlinVar* v = array_var(interp, argv[2]);
    // A missing array reports under complain for get and under array_verbose for names, but fails
    // in both cases.
    if (!v) {
        if (!names && opt.complain)
            oxlinReportError(interp, "%s %s: No array variable '%s'\r\n", argv[0], argv[1], argv[2]);
        else if (names && array_verbose(opt))
            oxlinReportError(interp, "%s %s: No such array variable '%s'\r\n", argv[0], argv[1], argv[2]);
        return OXLIN_ERROR;
    }
    // The array's own ignore_case flag turns case-blind matching on even without the option.
    bool nocase = opt.nocase || v->ignore_case;
    // Each element taken ends with a blank (two with -pair), but for the
    // table's last one, when taken, without -pair.
    std::string out;
    // The reserve is only a size guess and does not change the text.
    out.reserve((size_t)v->table->count() * (names ? 8 : 12));
    bool last_taken = false;
    // last_taken keeps only the verdict on the last element visited. For keys a and b both taken,
    // get builds "a 1 b 1 ", and the final blank is trimmed. If b is not taken, "a 1 " keeps its
    // blank. With -pair, each item is "{a 1} " and no blank is trimmed.
    int32_t count = v->table->each([&](const char* key, const char* value) {
        last_taken = key_taken(key, pattern, exact, nocase);
        if (!last_taken) return;
        if (opt.pair) out += '{';
        put_item(out, key);
        out += ' ';
        if (!names) put_item(out, value);
        if (opt.pair) out += "} ";
        else out += ' ';
    });
    // An empty array, or an each that fails, gives an error and leaves the result unset.
    if (count <= 0) return OXLIN_ERROR;
    if (last_taken && !opt.pair) out.pop_back();
    oxlinSetResult(interp, out.data(), (int)out.size());
    return OXLIN_OK;
}

// sort false lists in table order. Every word not starting with '-' from argv[0] on goes into
// plain, so plain[3] is the first plain word after the array name. The word after -array also
// lands in plain.
int array_sort_list(OxlinInterp* interp, int argc, char** argv, const ArrayOptions& opt, bool sort) {
    bool take_keys = false, numeric = false, reverse = false, order_seen = false;
    const char* target = nullptr;
    std::vector<const char*> plain;
    for (int i = 0; i < argc; i++) {
        const char* w = argv[i];
        if (w[0] != '-') {
            plain.push_back(w);
            continue;
        }
        if (strcmp(w, "-names") == 0) take_keys = true;
        else if (strcmp(w, "-numeric") == 0) numeric = true;
        else if (strcmp(w, "-array") == 0 && i + 1 < argc) target = argv[i + 1];
        // Only the first -reverse or -normal from argv[2] on counts, in any case. The other
        // options must match exactly.
        if (!order_seen && i >= 2 && (strcasecmp(w, "-reverse") == 0 || strcasecmp(w, "-normal") == 0)) {
            order_seen = true;
            reverse = strcasecmp(w, "-reverse") == 0;
        }
    }
    OxlinVar* v = array_var(interp, argv[2]);
    if (!v) {
        if (array_verbose(opt))
            oxlinReportError(interp, "%s %s: No such array variable '%s'\r\n", argv[0], argv[1], argv[2]);
        return OXLIN_ERROR;
    }
    std::vector<std::string> items;
    {
        // The items are copied out inside this block, so the table's arrays are freed before
        // sorting starts.
        TableLists all(v->table);
        char** from = take_keys ? all.keys : all.values;
        items.reserve((size_t)(all.count > 0 ? all.count : 0));
        for (int32_t i = 0; i < all.count; i++) items.emplace_back(from[i] ? from[i] : "");
    }
    // The numeric sort is ascending through oxlinCompareIntAsc, and reverse is not applied to it.
    if (sort && numeric) {
        std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
            const char* pa = a.c_str();
            const char* pb = b.c_str();
            return oxlinCompareIntAsc(&pa, &pb) < 0;
        });
    } else if (sort) {
        // The text sort ignores case and is stable, so "B" and "b" keep their table order. reverse
        // only flips the comparison.
        std::stable_sort(items.begin(), items.end(), [reverse](const std::string& a, const std::string& b) {
            int c = strcasecmp(a.c_str(), b.c_str());
            return reverse ? c > 0 : c < 0;
        });
    }
    int32_t count = (int32_t)items.size();
    // With -array, the items are stored under the keys "0", "1", ... and the result is their
    // number. A failed write stops with an error, and the earlier writes stay in place.
    if (target) {
        for (int32_t i = 0; i < count; i++) {
            std::string key = formatstr("%li", i);
            if (oxlinSetArrayItem(interp, target, key.c_str(), items[(size_t)i].c_str(), 0, 0, 0) != 0) {
                oxlinReportError(interp, "array sort: Failed to write %s(%li)\r\n", target, i);
                return OXLIN_ERROR;
            }
        }
        oxlinSetResult(interp, formatstr("%li", count).c_str(), 0);
        return OXLIN_OK;
    }
    std::string text;
    for (int32_t i = 0; i < count; i++) {
        if (i) text += ' ';
        array_append_item(text, items[(size_t)i].c_str());
    }
    // A fourth plain word names a variable that receives the list text, and the result becomes the
    // item count.
    if (plain.size() >= 4) {
        if (oxlinSetVar(interp, plain[3], text.c_str(), -1) != 0) return OXLIN_ERROR;
        oxlinSetResult(interp, formatstr("%li", count).c_str(), 0);
        return OXLIN_OK;
    }
    oxlinSetResult(interp, text.c_str(), 0);
    return OXLIN_OK;
}
