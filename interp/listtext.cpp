// The list splitters.
//
// Elements of oxlinSplitList, oxlinSplitListSimple and oxlinSplitLines are
// always one stretch of the source text, so each is copied straight out of
// it. oxlinParseList drops quotes, outer braces and tabs from inside an
// element; it copies a stretch directly too and gathers an element that is
// broken up in a 1024-character chunk flushed into a heap text.
#include "interp/listtext.h"

#include <cstdlib>
#include <cstring>

#include "incw/buffer.h"
#include "incw/strings.h"

namespace {

// The growing result array of one split.
struct ListOut {
    char*** holder;
    char** items;
    int count;
    int cap;
    bool countonly;
    bool failed;

    // False when the split must give 0 at once.
    bool begin(const char* text, char*** h, int16_t only) {
        holder = h;
        items = nullptr;
        count = cap = 0;
        countonly = only != 0;
        failed = false;
        if (!text || !*text) return false;
        if (holder ? *holder != nullptr : !countonly) return false;
        return true;
    }

    bool reserve() {
        if (count < cap) return true;
        int ncap = cap ? cap * 2 : 8;
        char** a = (char**)realloc(items, (size_t)ncap * sizeof(char*));
        if (!a) {
            failed = true;
            return false;
        }
        items = a;
        cap = ncap;
        return true;
    }

    // Takes ownership of s (NULL = an empty element).
    bool addowned(char* s) {
        if (countonly) {
            count++;
            return true;
        }
        if (!reserve()) {
            free(s);
            return false;
        }
        items[count++] = s;
        return true;
    }

    // Adds a copy of n characters at s; n = 0 adds an empty element.
    bool add(const char* s, size_t n) {
        if (countonly) {
            count++;
            return true;
        }
        char* copy = nullptr;
        if (n > 0) {
            copy = (char*)malloc(n + 1);
            if (!copy) {
                failed = true;
                return false;
            }
            memcpy(copy, s, n);
            copy[n] = 0;
        }
        return addowned(copy);
    }

    int finish() {
        if (countonly) return count;
        if (count == 0) {
            free(items);
            return 0;
        }
        *holder = items;
        return count;
    }
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Adds the stretch [s, e) with trailing blanks and tabs removed, when not empty.
bool add_rtrimmed(ListOut& out, const char* s, const char* e) {
    while (e > s && is_blank(e[-1])) e--;
    return e > s ? out.add(s, (size_t)(e - s)) : true;
}

// One element of oxlinParseList. Content characters that follow each other in
// the source make up a pending stretch; when the element is broken up, the
// stretch goes into the chunk and the chunk into a heap text.
struct Gather {
    enum { kChunk = 1024 };
    bool countonly;
    bool nonempty;
    const char* run;
    size_t runlen;
    int len;
    char* text;
    char chunk[kChunk + 1];

    explicit Gather(bool only) : countonly(only), nonempty(false), run(nullptr), runlen(0), len(0), text(nullptr) {
        chunk[0] = 0;
    }
    ~Gather() { free(text); }

    void add(const char* p) {
        nonempty = true;
        if (countonly) return;
        if (run && run + runlen == p) {
            runlen++;
            return;
        }
        spill();
        run = p;
        runlen = 1;
    }

    void spill() {
        while (runlen > 0) {
            size_t take = (size_t)(kChunk - len);
            if (take > runlen) take = runlen;
            memcpy(chunk + len, run, take);
            len += (int)take;
            run += take;
            runlen -= take;
            if (len >= kChunk) {
                chunk[len] = 0;
                flushbuf(&text, chunk, &len);
            }
        }
        run = nullptr;
    }

    // The element as a heap text in *s (NULL when empty); the gatherer starts
    // over. False when the copy could not be made.
    bool take(char** s) {
        *s = nullptr;
        bool ok = true;
        if (!countonly && nonempty) {
            if (!text && len == 0) {
                *s = (char*)malloc(runlen + 1);
                if (*s) {
                    memcpy(*s, run, runlen);
                    (*s)[runlen] = 0;
                } else {
                    ok = false;
                }
            } else {
                spill();
                if (len > 0) {
                    chunk[len] = 0;
                    flushbuf(&text, chunk, &len);
                }
                *s = text;
                text = nullptr;
            }
        }
        nonempty = false;
        run = nullptr;
        runlen = 0;
        len = 0;
        return ok;
    }
};

}  // namespace

int oxlinSplitList(const char* text, char*** holder, int16_t countonly, int) {
    ListOut out;
    if (!out.begin(text, holder, countonly)) return 0;
    const char* p = text;
    while (is_space(*p)) p++;
    while (*p) {
        char c = *p;
        if (c == '"') {
            const char* start = ++p;
            for (;;) {
                char d = *p;
                if (d == 0) {
                    // Unterminated: what is left, trimmed, when not empty.
                    const char* e = p;
                    while (e > start && is_space(e[-1])) e--;
                    if (e > start) out.add(start, (size_t)(e - start));
                    return out.finish();
                }
                if (d == '\\') {
                    p += p[1] ? 2 : 1;
                } else if (d == '\r' || d == '\n') {
                    // A line end closes what has gathered; the quote stays open.
                    if (p > start && !out.add(start, (size_t)(p - start))) return out.finish();
                    p += (d == '\r' && p[1] == '\n') ? 2 : 1;
                    start = p;
                } else if (d == '"') {
                    if (!out.add(start, (size_t)(p - start))) return out.finish();
                    p++;
                    break;  // the next character begins the next element at once
                } else {
                    p++;
                }
            }
        } else if (c == '{') {
            const char* start = ++p;
            int depth = 1;
            while (*p) {
                if (*p == '{') {
                    depth++;
                } else if (*p == '}' && --depth == 0) {
                    break;
                }
                p++;
            }
            if (!out.add(start, (size_t)(p - start))) return out.finish();
            if (*p) {
                p++;         // the closing brace
                if (*p) p++; // and the one character after it, whatever it is
            }
        } else if (c == '\r' || c == '\n') {
            p++;
        } else {
            const char* start = p;
            while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') p += (*p == '\\' && p[1]) ? 2 : 1;
            if (p > start && !out.add(start, (size_t)(p - start))) return out.finish();
            if (*p) p++;
        }
    }
    return out.finish();
}

int oxlinParseList(const char* text, char*** holder, int* quotereport, int16_t countonly, int16_t keepempty) {
    if (quotereport) *quotereport = 0;
    ListOut out;
    if (!out.begin(text, holder, countonly)) return 0;
    const char* p = text;
    while (is_space(*p)) p++;
    const char* end = p + strlen(p);
    while (end > p && is_space(end[-1])) end--;

    Gather g(out.countonly);
    bool written = false;  // braces or quotes seen: may stand for an empty element
    bool inquote = false;
    int depth = 0;
    while (p < end) {
        char c = *p;
        if (inquote) {
            if (c == '"') {
                inquote = false;
                // Trailing line ends are outside the scan and are not reported.
                if (quotereport && p + 1 < end && (p[1] == '\r' || p[1] == '\n')) *quotereport = 1;
            } else {
                g.add(p);
            }
            p++;
            continue;
        }
        if (depth > 0) {
            if (c == '{') {
                depth++;
            } else if (c == '}' && --depth == 0) {
                p++;
                continue;
            }
            g.add(p);
            p++;
            continue;
        }
        switch (c) {
        case '"':
            inquote = true;
            written = true;
            p++;
            break;
        case '{':
            depth = 1;
            written = true;
            p++;
            break;
        case '\t':
            p++;  // deleted: neither separates nor belongs
            break;
        case ' ':
        case '\r':
        case '\n': {
            // The first separator decides: a blank keeps an empty "{}" or ""
            // element always, a line end only with keepempty.
            bool byblank = c == ' ';
            if (g.nonempty || (written && (byblank || keepempty))) {
                char* element;
                if (!g.take(&element) || !out.addowned(element)) return out.finish();
            }
            written = false;
            while (p < end && is_space(*p)) p++;
            break;
        }
        default:
            g.add(p);  // a "}" with no open brace is an ordinary character
            p++;
            break;
        }
    }
    if (g.nonempty || (written && keepempty)) {
        char* element;
        if (g.take(&element)) out.addowned(element);
    }
    return out.finish();
}

int oxlinListLength(const char* text) { return oxlinParseList(text, nullptr, nullptr, 1, 1); }

int oxlinSplitListSimple(const char* text, char*** holder, int16_t countonly) {
    ListOut out;
    if (!out.begin(text, holder, countonly)) return 0;
    const char* p = text;
    while (is_blank(*p)) p++;
    const char* start = p;
    int depth = 0;
    while (*p) {
        char c = *p;
        if (depth > 0) {
            if (c == '{') {
                depth++;
            } else if (c == '}' && --depth == 0) {
                if (!add_rtrimmed(out, start, p)) return out.finish();
                start = ++p;
                continue;
            }
            p++;
            continue;
        }
        if (c == '"') {
            if (!add_rtrimmed(out, start, p)) return out.finish();
            const char* q = ++p;
            while (*p && *p != '"') p++;
            if (p > q && !out.add(q, (size_t)(p - q))) return out.finish();  // "" is dropped
            if (*p) p++;
            start = p;
        } else if (c == '{') {
            if (!add_rtrimmed(out, start, p)) return out.finish();
            depth = 1;
            start = ++p;
        } else if (c == ' ' || c == '\t' || c == '\n' || (c == '\r' && p[1] == '\n')) {
            if (!add_rtrimmed(out, start, p)) return out.finish();
            p += c == '\r' ? 2 : 1;
            start = p;
        } else {
            p++;  // a lone CR is content
        }
    }
    add_rtrimmed(out, start, p);
    return out.finish();
}

int oxlinSplitLines(const char* text, char*** holder) {
    ListOut out;
    if (!out.begin(text, holder, 0)) return 0;
    const char* p = text;
    const char* start = nullptr;  // NULL until the element's first character
    int depth = 0;
    while (*p) {
        char c = *p;
        if (depth == 0) {
            if (c == '\n' || (c == '\r' && p[1] == '\n') || c == '{') {
                if (start && !add_rtrimmed(out, start, p)) return out.finish();
                start = nullptr;
                if (c == '{') depth = 1;
                p += c == '\r' ? 2 : 1;
                continue;
            }
        } else if (c == '}' && depth == 1) {
            if (start && !add_rtrimmed(out, start, p)) return out.finish();
            start = nullptr;
            depth = 0;
            p++;
            continue;
        }
        if (!start) {
            if (is_blank(c)) {
                p++;
                continue;
            }
            start = p;
        }
        if (depth > 0) {
            if (c == '{')
                depth++;
            else if (c == '}')
                depth--;
        }
        p++;
    }
    if (start) add_rtrimmed(out, start, p);
    return out.finish();
}
