// Conversions between arrays and texts or lists.
#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/data/arrayconv.h"
#include "incw/buffer.h"
#include "incw/format.h"
#include "incw/hashtable.h"
#include "incw/numbers.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/varaccess.h"

namespace {

// Key number arithmetic wraps at 32 bits, as every long of the system does.
inline int32_t key_number(int32_t a, int32_t b, int32_t c) {
    // With a = 2147483647 and b = 1, the result is -2147483648.
    return (int32_t)((uint32_t)a + (uint32_t)b + (uint32_t)c);
}

struct Words {
    char** items = nullptr;
    int32_t count = 0;
    // Exactly count entries are freed, so count must be set to the number filled before the object
    // leaves scope.
    ~Words() { strarrayfree(&items, count); }
};

int unknown_option(OxlinInterp* interp, char** argv, const char* word) {
    oxlinReportError(interp, "%s: Unknown option '%s'\r\n", argv[0], word);
    // The return value is 1, the failure code these commands return.
    return 1;
}

int store(OxlinInterp* interp, const char* array, int32_t number, const char* value) {
    char key[16];
    // 16 bytes hold any int32 in decimal; "-2147483648" is 11 characters.
    formatbuf(key, sizeof key, "%li", number);
    // A null value is stored as "".
    return oxlinSetArrayItem(interp, array, key, value ? value : "", 0, 0, 0);
}

// A text as an element of list text: braced when it holds a blank or a tab,
// "{}" when empty, so that every element keeps its place.
void add_element(std::string& out, const char* text) {
    if (!*text) {
        out += "{}";
    } else if (strpbrk(text, " \t")) {
        out += '{';
        out += text;
        out += '}';
    } else {
        out += text;
    }
}

int array_to_list(OxlinInterp* interp, int argc, char** argv) {
    bool values_only = false;
    const char* varname = nullptr;
    for (int i = 2; i < argc; i++) {
        // -values keeps only the values. The last word that does not begin with '-' names a
        // variable that also receives the text. Any other dash word is ignored.
        if (strcmp(argv[i], "-values") == 0) values_only = true;
        else if (argv[i][0] != '-') varname = argv[i];
    }
    const char* name = argv[1];
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) {
        oxlinReportError(interp, "%s: Array '%s' does not exist\r\n", argv[0], name);
        return 1;
    }
    // Only a variable of type ARRAY passes this check; an automatic one is refused.
    if (v->type != OXLIN_VAR_ARRAY) {
        oxlinReportError(interp, "%s: %s is not an array\r\n", argv[0], name);
        return 1;
    }
    if (!v->table) {
        oxlinReportError(interp, "%s: Array '%s' is empty\r\n", argv[0], name);
        return 1;
    }
    Words keys, values;
    int32_t n = v->table->lists(&keys.items, &values.items);
    // Both holders get the count, so keys and values are each freed.
    keys.count = values.count = n;
    if (n == 0) {
        oxlinSetResult(interp, "{}", 0);
        return 0;
    }
    std::string out;
    for (int32_t i = 0; i < n; i++) {
        const char* value = values.items[i] ? values.items[i] : "";
        if (i > 0) out += ' ';
        if (values_only) {
            add_element(out, value);
            continue;
        }
        // Keys a and b with values "1" and "x y" give "{a 1} {b {x y}}". With -values they give "1
        // {x y}".
        out += '{';
        add_element(out, keys.items[i] ? keys.items[i] : "");
        out += ' ';
        add_element(out, value);
        out += '}';
    }
    int code = 0;
    if (varname) {
        code = oxlinSetVar(interp, varname, out.c_str(), -1);
        // When setting the variable fails, the text is still the result and the failure code is
        // returned.
        if (code != 0)
            oxlinReportError(interp, "%s: Failed to set variable '%s'\r\n", argv[0], varname);
    }
    oxlinSetResult(interp, out.c_str(), 0);
    return code;
}

}  // namespace

int oxlinCommandStringToArray(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41080);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool chars = false, asc = false, append = false;
    char stopchar = 0;
    int32_t start = 0;
    // Options start at argv[3]. An unknown word, or an option whose value is missing, fails the
    // command.
    for (int i = 3; i < argc; i++) {
        const char* w = argv[i];
        if (strcmp(w, "-chars") == 0) chars = true;
        else if (strcmp(w, "-asc") == 0) asc = true;
        else if (strcmp(w, "-append") == 0) append = true;
        else if (strcmp(w, "-stopchar") == 0 && i + 1 < argc) stopchar = argv[++i][0];
        else if (strcmp(w, "-start") == 0 && i + 1 < argc) start = strtoint32(argv[++i]);
        else return unknown_option(interp, argv, w);
    }
    if (start < 0) start = 0;
    const char* text = argv[1];
    const char* name = argv[2];
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    int32_t base = 0;
    // -append requires the array to exist and numbers the new elements from its current count,
    // ignoring -start. Without -append the array must not exist yet.
    if (append) {
        if (!v) {
            oxlinReportError(interp, "%s: Array variable '%s' does not exist with -append\r\n",
                             argv[0], name);
            return 1;
        }
        start = 0;
        base = v->table ? v->table->count() : 0;
    } else if (v) {
        oxlinReportError(interp, "%s: Array variable '%s' exists\r\n", argv[0], name);
        return 1;
    }

    int32_t stored = 0;
    if (chars) {
        // Each byte up to the stop character becomes one element. With -asc it is stored as its
        // decimal code, so "A" is stored as "65"; value[8] holds up to "255".
        for (const char* p = text; *p && !(stopchar && *p == stopchar); p++) {
            char value[8];
            if (asc) formatbuf(value, sizeof value, "%i", (int)(unsigned char)*p);
            else value[0] = *p, value[1] = 0;
            int32_t number = key_number(base, start, stored);
            // Elements written before a failure remain in the array.
            if (store(interp, name, number, value) != 0) {
                oxlinReportError(interp, "%s: Failed to write %s(%li)\r\n", argv[0], name, number);
                oxlinSetResult(interp, "0", 0);
                return 1;
            }
            stored++;
        }
    } else {
        Words lines;
        // In line mode the text is split on CR and LF, and -stopchar and -asc have no effect.
        lines.count = tokenize(text, &lines.items, "\r\n");
        for (int32_t i = 0; i < lines.count; i++) {
            int32_t number = key_number(base, start, i);
            if (store(interp, name, number, lines.items[i]) != 0) {
                oxlinReportError(interp, "%s: Failed to write %s(%li)\r\n", argv[0], name, number);
                oxlinSetResult(interp, "", 0);
                return 1;
            }
            stored++;
        }
    }
    char count[16];
    formatbuf(count, sizeof count, "%li", stored);
    oxlinSetResult(interp, count, 0);
    return 0;
}

int oxlinCommandArrayToString(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41081);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* stopstr = nullptr;
    const char* join = nullptr;
    int32_t stop = 0, start = 0;
    bool nocase = false;
    for (int i = 2; i < argc; i++) {
        const char* w = argv[i];
        bool has_value = i + 1 < argc;
        if (strcmp(w, "-stopstr") == 0 && has_value) stopstr = argv[++i];
        else if (strcmp(w, "-stop") == 0 && has_value) stop = strtoint32(argv[++i]);
        else if (strcmp(w, "-start") == 0 && has_value) start = strtoint32(argv[++i]);
        else if (strcmp(w, "-join") == 0 && has_value) join = argv[++i];
        else if (strcmp(w, "-nocase") == 0) nocase = true;
        else return unknown_option(interp, argv, w);
    }
    if (stop < 0) stop = 0;
    if (start < 0) start = 0;
    const char* name = argv[1];
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v || v->type != OXLIN_VAR_ARRAY || !v->table) {
        oxlinReportError(interp, "%s: Error accessing array '%s'\r\n", argv[0], name);
        return 1;
    }
    // Only the keys "0" through count-1 in decimal are tried. A key outside that range, or one
    // that is not a number, is never read.
    int32_t n = v->table->count();
    if (n <= 0) {
        oxlinSetResult(interp, "", 0);
        return 0;
    }
    if (start > n - 1) start = n - 1;
    // -stop is an exclusive end only when it lies from 1 to n, and otherwise the end is n. With n
    // = 5, "-start 1 -stop 3 -join ," joins elements 1 and 2. A start of 9 is clamped to 4.
    int32_t end = (stop > 0 && stop <= n) ? stop : n;
    Buffer text;
    for (int32_t i = start; i < end; i++) {
        char key[16];
        formatbuf(key, sizeof key, "%li", i);
        char* value = nullptr;
        // Keys are compared byte for byte, so the bucket lookup finds what a
        // scan of every bucket would.
        if (!v->table->get(key, &value)) continue;
        const char* element = value ? value : "";
        // A matching element ends the scan before it is added.
        if (stopstr && (nocase ? strcasecmp(element, stopstr) : strcmp(element, stopstr)) == 0)
            break;
        // The separator goes before every element whose index is past start.
        if (join && i > start) text.addstr(join);
        text.addstr(element);
    }
    // The detached text is owned here and released with free. A null text gives "".
    char* joined = text.detach();
    oxlinSetResult(interp, joined ? joined : "", 0);
    free(joined);
    return 0;
}

int oxlinCommandListToArray(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41082);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    // A base word below 0 becomes 0. Splitting "a {b c} d" with base 1 stores "a", "b c" and "d"
    // under keys 1, 2 and 3.
    int32_t base = argc >= 4 ? strtoint32(argv[3]) : 0;
    if (base < 0) base = 0;
    Words items;
    items.count = oxlinSplitListSimple(argv[1], &items.items, 0);
    // A negative count from the splitter is treated as no items.
    if (items.count < 0) items.count = 0;
    const char* name = argv[2];
    for (int32_t i = 0; i < items.count; i++) {
        // An existing array is not checked, so elements are added or overwritten.
        if (store(interp, name, key_number(base, i, 0), items.items[i]) != 0) {
            oxlinReportError(interp, "%s: Failed to write %s(%li)\r\n", argv[0], name, i);
            oxlinSetResult(interp, "", 0);
            return 1;
        }
    }
    char count[16];
    formatbuf(count, sizeof count, "%li", items.count);
    oxlinSetResult(interp, count, 0);
    return 0;
}

int oxlinCommandArrayToList(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41083);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // The whole conversion runs inside oxlinGuarded, labeled with the command word and "Unhandled
    // exception".
    return oxlinGuarded(oxlinGuardNote(argv[0], "Unhandled exception"),
                        [&] { return array_to_list(interp, argc, argv); });
}
