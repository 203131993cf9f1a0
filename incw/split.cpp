// Splitting a text into a string array by a set, by single characters, by a
// separator text and by delimiter runs. Each splitter counts the elements
// first, allocates the array once and fills it in a second pass.
#include <cstdlib>
#include <cstring>

#include "incw/search.h"
#include "incw/strings.h"

static inline bool one_of_set(const char* set, char c) { return c && strchr(set, c) != nullptr; }

int32_t findset3(const char* text, const char* set) {
    if (!text || !set) return 0;
    for (const char* p = text; *p; p++)
        if (one_of_set(set, *p)) return (int32_t)(p - text) + 1;
    return 0;
}

// A heap copy of n characters; an empty field stays NULL unless `keep`.
static bool putfield(char** slot, const char* from, size_t n, bool keep) {
    if (n == 0 && !keep) return true;
    char* s = (char*)malloc(n + 1);
    if (!s) return false;
    memcpy(s, from, n);
    s[n] = 0;
    *slot = s;
    return true;
}

// Runs `walk` twice: once to count the fields, once to store them. An
// allocation failure frees what was built and answers 0 with no array.
template <typename Walk>
static int32_t splitwith(char*** holder, Walk walk) {
    int32_t count = 0;
    walk([&](const char*, size_t, bool) { count++; return true; });
    if (count == 0) return 0;
    char** array = nullptr;
    if (!strarrayalloc(&array, count, 0)) return 0;
    int32_t i = 0;
    bool ok = true;
    walk([&](const char* from, size_t n, bool keep) {
        ok = putfield(&array[i++], from, n, keep);
        return ok;
    });
    if (!ok) {
        strarrayfree(&array, count);
        return 0;
    }
    *holder = array;
    return count;
}

static bool refused(const char* text, char*** holder, const char* set) {
    return !text || !*text || !holder || *holder || !set;
}

int32_t splitbyset(const char* text, char*** holder, const char* set) {
    if (refused(text, holder, set)) return 0;
    return splitwith(holder, [&](auto emit) {
        const char* p = text;
        for (;;) {
            int32_t pos = findset3(p, set);
            if (!pos) {
                if (*p) emit(p, strlen(p), false);
                return;
            }
            // Only a leading separator leaves an empty field before it.
            if (!emit(p, (size_t)pos - 1, false)) return;
            p += pos - 1;
            while (one_of_set(set, *p)) p++;
            if (!*p) return;
        }
    });
}

int32_t splitbychars(const char* text, char*** holder, const char* set) {
    if (!text || !holder || *holder || !set) return 0;
    return splitwith(holder, [&](auto emit) {
        const char* start = text;
        for (const char* p = text;; p++) {
            if (!*p || one_of_set(set, *p)) {
                if (!emit(start, (size_t)(p - start), false)) return;
                if (!*p) return;
                start = p + 1;
            }
        }
    });
}

static int32_t splitbytext(const char* text, char*** holder, const char* separator, bool keepempty,
                           bool nocase) {
    if (refused(text, holder, separator)) return 0;
    size_t seplen = strlen(separator);
    return splitwith(holder, [&](auto emit) {
        const char* p = text;
        while (*p) {
            int32_t pos = seplen ? (nocase ? findstri(p, separator) : findstr(p, separator)) : 0;
            if (!pos) {
                emit(p, strlen(p), false);
                return;
            }
            size_t n = (size_t)pos - 1;
            if ((n > 0 || keepempty) && !emit(p, n, true)) return;
            p += n + seplen;
        }
    });
}

int32_t splitbystr(const char* text, char*** holder, const char* separator, int keepempty) {
    return splitbytext(text, holder, separator, keepempty != 0, false);
}

int32_t splitbystri(const char* text, char*** holder, const char* separator) {
    return splitbytext(text, holder, separator, false, true);
}

int32_t tokenize(const char* text, char*** holder, const char* delimiters) {
    if (refused(text, holder, delimiters)) return 0;
    return splitwith(holder, [&](auto emit) {
        const char* p = text + strspn(text, delimiters);
        while (*p) {
            size_t n = strcspn(p, delimiters);
            if (!emit(p, n, false)) return;
            p += n;
            p += strspn(p, delimiters);
        }
    });
}
