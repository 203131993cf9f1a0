// Filling arrays: array set (and array_set) from key/value pairs, setint
// from lists under integer keys, append from another array, and blank.
#include <strings.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "commands/data/arraycmd.h"
#include "commands/data/data.h"
#include "incw/format.h"
#include "incw/hashtable.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/varaccess.h"

// The most elements one blank may write.
static const int32_t max_blank = OXLIN_MAX_ARRAY_BUCKETS;

// Words: set name items... (or array_set name items...).
static int array_set(OxlinInterp* interp, int argc, char** argv) {
    // argv[2] is always taken as an item. From argv[3] on, -const and -nocase match in any case
    // and are removed from the items.
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    bool make_const = false, nocase = false;
    std::vector<const char*> words;
    for (int i = 2; i < argc; i++) {
        if (i >= 3 && strcasecmp(argv[i], "-const") == 0) make_const = true;
        else if (i >= 3 && strcasecmp(argv[i], "-nocase") == 0) nocase = true;
        else words.push_back(argv[i]);
    }
    // A constant is refused before any list is split.
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (v && v->is_constant) {
        oxlinReportError(interp, "%s: Can't assign to const '%s'\r\n", "array set", name);
        return OXLIN_ERROR;
    }
    char** split = nullptr;
    int count;
    // A single word is split as list text, so "a 1 b 2" gives four items. Several words are used
    // as items directly, and split then stays null.
    if (words.size() == 1) {
        count = oxlinSplitList(words[0], &split, 0, 0);
    } else {
        count = (int)words.size();
    }
    auto item = [&](int i) -> const char* {
        const char* t = split ? split[i] : words[(size_t)i];
        return t ? t : "";
    };
    int code = OXLIN_OK;
    // The items must form whole key/value pairs. "a 1 b" gives 3 and is refused.
    if (count <= 0 || count % 2 != 0) {
        oxlinReportError(interp, "array set: Bad list pair count (%i) for '%s'\r\n", count, name);
        code = OXLIN_ERROR;
    } else {
        // stored counts only the pairs the setter accepted. A partly failed set still returns OK,
        // with a smaller number as its result.
        int stored = 0;
        for (int i = 0; i + 1 < count; i += 2)
            if (oxlinSetArrayItem(interp, name, item(i), item(i + 1), 0, 0, nocase ? 1 : 0) == 0) stored++;
        if (make_const) oxlinSetConstFlag(interp, name);
        oxlinSetResult(interp, formatstr("%i", stored).c_str(), 0);
    }
    // On the path with several words, split is null and count is at least 2.
    strarrayfree(&split, count > 0 ? count : 0);
    return code;
}

int oxlinCommandArraySet(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4111);
    return oxlinGuarded("oxlinCommandArraySet", [&] { return array_set(interp, argc, argv); });
}

// Returns 0 on success and 1 on failure. *count is zeroed first, so every failure leaves it at 0,
// and an empty or null list fails.
static int set_int(OxlinInterp* interp, const char* name, const char* list, int32_t* count, int32_t base,
                   int16_t make_const, int16_t nocase) {
    *count = 0;
    if (!list || !*list) return 1;
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (v && v->type != OXLIN_VAR_ARRAY) {
        oxlinReportError(interp, "array setint: '%s' exists and is not an array\r\n", name);
        return 1;
    }
    if (v && v->is_constant) {
        oxlinReportError(interp, "%s: Can't assign to const '%s'\r\n", "array setint", name);
        return 1;
    }
    // A missing variable is created with placeholder text and then retyped as an array.
    if (!v) {
        if (oxlinSetVar(interp, name, "<array>", -1) == 0) v = oxlinGetVar(interp, name, -1);
        if (!v) {
            oxlinReportError(interp, "array setint: Failed to create array variable '%s'\r\n", name);
            return 1;
        }
        v->type = OXLIN_VAR_ARRAY;
    }
    // A table is made when none exists. Because it uses nothrow, a failed allocation ends with 1
    // instead of throwing.
    if (!v->table) {
        v->table = new (std::nothrow) hash_table(100, 0);
        if (!v->table) return 1;
    }
    char** items = nullptr;
    // Keys are base + i in decimal: base 5 with "x y" writes "5" and "6". The loop stops at the
    // first failed add, and the elements already added remain.
    int n = oxlinSplitList(list, &items, 0, 0);
    int code = 0;
    if (n <= 0) code = 1;
    for (int i = 0; i < n && code == 0; i++) {
        std::string key = formatstr("%I64i", (int64_t)base + i);
        if (!v->table->add(key.c_str(), items[i] ? items[i] : "")) {
            oxlinReportError(interp, "array setint: Failed to create set array element for '%s'\r\n", name);
            code = 1;
        }
    }
    strarrayfree(&items, n > 0 ? n : 0);
    // The changed mark, the flags and *count are set only after every item was stored.
    if (code) return code;
    *count = n;
    v->changed = 1;
    if (make_const) v->is_constant = 1;
    if (nocase) v->ignore_case = 1;
    oxlinSetResult(interp, "", 0);
    return 0;
}

int oxlinArraySetInt(OxlinInterp* interp, const char* name, const char* list, int32_t* count, int32_t base,
                     int16_t make_const, int16_t nocase) {
    // A null count is pointed at a local spare, so set_int can always write through it.
    int32_t spare = 0;
    if (!count) count = &spare;
    return oxlinGuarded("oxlinArraySetInt", [&] { return set_int(interp, name, list, count, base, make_const, nocase); });
}

// From argv[3] on, -const and -nocase must match exactly. -base takes the next word, and a
// negative base becomes 0. Every other word is a list.
int array_setint(OxlinInterp* interp, int argc, char** argv) {
    int16_t make_const = 0, nocase = 0;
    int32_t base = 0;
    std::vector<int> lists;
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-const") == 0) {
            make_const = 1;
        } else if (strcmp(argv[i], "-nocase") == 0) {
            nocase = 1;
        } else if (strcmp(argv[i], "-base") == 0 && i + 1 < argc) {
            base = strtoint32(argv[++i]);
            if (base < 0) base = 0;
        } else {
            lists.push_back(i);
        }
    }
    // The first word after the name must not be empty, whether it is a list or an option.
    if (!*argv[3]) {
        oxlinReportError(interp, "%s %s: Requires at least 1 list item\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    // next is 64-bit, so the running key does not wrap between lists. Only the first key passed in
    // is clamped to INT32_MAX. With -base 10 and the lists "a b" and "c", the keys are 10, 11 and
    // 12.
    int64_t next = base;
    for (int i : lists) {
        int32_t written = 0;
        int32_t first = next > INT32_MAX ? INT32_MAX : (int32_t)next;
        int code = oxlinArraySetInt(interp, argv[2], argv[i], &written, first, make_const, nocase);
        // The first failing list stops the command, and the lists before it stay written.
        if (code != 0) {
            oxlinReportError(interp, "%s %s: Error setting '%s' using '%.40s'... (arg %li)\r\n", argv[0], argv[1],
                             argv[2], argv[i], (int32_t)i);
            return code;
        }
        next += written;
    }
    oxlinSetResult(interp, "", 0);
    return OXLIN_OK;
}

// A name that is not an array counts as 0 elements.
static int32_t element_count(OxlinInterp* interp, const char* name) {
    OxlinVar* v = array_var(interp, name);
    return v ? v->table->count() : 0;
}

// Source keys "0" to count-1 are copied to target keys starting at the target's count m. A missing
// source key writes empty text, and setter failures are not checked.
int array_append(OxlinInterp* interp, int argc, char** argv) {
    const char* target = argv[2];
    const char* source = argv[3];
    int32_t m = element_count(interp, target);
    int32_t n = element_count(interp, source);
    int32_t count = argc > 4 ? strtoint32(argv[4]) : n;
    // A count below 1, or one not below n, means all n. With m = 3, n = 5 and count 2, keys "3"
    // and "4" are written and the result is 5.
    if (count < 1 || count >= n) count = n;
    for (int32_t i = 0; i < count; i++) {
        const char* value = nullptr;
        std::string text;
        if (oxlinGetArrayItem(interp, source, formatstr("%li", i).c_str(), &value, 0) && value) text = value;
        std::string key = formatstr("%I64i", (int64_t)m + i);
        oxlinSetArrayItem(interp, target, key.c_str(), text.c_str(), 0, 0, 0);
    }
    oxlinSetResult(interp, formatstr("%I64i", (int64_t)m + count).c_str(), 0);
    return OXLIN_OK;
}

int array_blank(OxlinInterp* interp, int argc, char** argv) {
    int32_t count = strtoint32(argv[3]);
    if (count < 0) count = 0;
    const char* value = "";
    int64_t first = 0;
    // -start takes the next word as the first key, clamped at 0. A fourth word that is not -start
    // is the value, which otherwise stays empty.
    for (int i = 4; i < argc; i++) {
        if (strcmp(argv[i], "-start") == 0 && i + 1 < argc) {
            first = strtoint32(argv[++i]);
            if (first < 0) first = 0;
        } else if (i == 4) {
            value = argv[i];
        }
    }
    // The limit is OXLIN_MAX_ARRAY_BUCKETS, which is 16777216.
    if (count > max_blank) {
        oxlinReportError(interp, "%s %s: Count %li is too large\r\n", argv[0], argv[1], count);
        return OXLIN_ERROR;
    }
    // A zero count returns OK without touching the result.
    if (count == 0) return OXLIN_OK;
    int code = OXLIN_OK;
    int32_t written = 0;
    // The keys run from first to first + count - 1, so a count of 3 with -start 5 writes "5", "6"
    // and "7". The first failed write stops the loop, and its code is returned together with the
    // number written.
    for (int32_t i = 0; i < count; i++) {
        std::string key = formatstr("%I64i", first + i);
        code = oxlinSetArrayItem(interp, argv[2], key.c_str(), value, 0, 0, 0);
        if (code != 0) break;
        written++;
    }
    oxlinSetResult(interp, formatstr("%li", written).c_str(), 0);
    return code;
}
