// Character and key mappings: the commands map and replacechar.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "incw/hashtable.h"
#include "incw/strings.h"
#include "incw/textout.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/varaccess.h"

namespace {

// The key/value words of a mapping; frees them on every way out.
struct Mapping {
    char** words = nullptr;
    int count = 0;
    ~Mapping() { strarrayfree(&words, count); }
};

// The keys of a mapping by the character they start with, each character's
// in the mapping's order, so that a place in the text is compared only with
// the keys that can match there.
struct KeysByStart {
    int32_t first[256];         // per character: the first key (its word index) it may start, or -1
    std::vector<int32_t> next;  // per key (word index / 2): the next key of the same start, or -1
};

// Sorts the keys (words 0, 2, ...; none empty) by their first characters,
// either case of a letter together when nocase.
void sort_keys(KeysByStart& by, char** words, int count, bool nocase) {
    int32_t last[256];  // per character: the key added last
    for (int i = 0; i < 256; i++) by.first[i] = last[i] = -1;
    by.next.assign((size_t)count / 2, -1);
    for (int k = 0; k < count; k += 2) {
        unsigned char c = (unsigned char)words[k][0];
        unsigned char starts[2] = {c, c};
        if (nocase) {
            starts[0] = (unsigned char)text_lower((char)c);
            starts[1] = (unsigned char)text_upper((char)c);
        }
        for (int i = 0; i < (starts[0] == starts[1] ? 1 : 2); i++) {
            unsigned char s = starts[i];
            if (last[s] < 0) by.first[s] = k;
            else by.next[(size_t)last[s] / 2] = k;
            last[s] = k;
        }
    }
}

// Whether the n characters of key stand at p, before end; the first is
// known to agree (as the key's start).
bool key_at(const char* p, const char* end, const char* key, size_t n, bool nocase) {
    if ((size_t)(end - p) < n) return false;
    if (!nocase) {
        for (size_t i = 1; i < n; i++)
            if (p[i] != key[i]) return false;
        return true;
    }
    for (size_t i = 1; i < n; i++)
        if (text_lower(p[i]) != text_lower(key[i])) return false;
    return true;
}

// A key of at most eight bytes as a word of its bytes and of the mask that
// keeps them, so that its place is tested with one comparison where eight
// bytes of the text are left.
struct ShortKey {
    uint64_t bytes;  // the key's bytes, the rest zero
    uint64_t mask;   // all ones over the key's bytes, the rest zero; 0 for a longer key
};

ShortKey short_key(const char* key, size_t n) {
    ShortKey k{0, 0};
    if (n > 8) return k;
    const unsigned char ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    memcpy(&k.bytes, key, n);
    memcpy(&k.mask, ones, n);
    return k;
}

int map_text(OxlinInterp* interp, int argc, char** argv) {
    bool nocase = text_eqi(argv[1], "-nocase");
    const char* mapping = nocase ? argv[2] : argv[1];
    const char* last = argv[argc - 1];
    OxlinVar* var = text_plainvar(interp, last);
    const char* text = var ? (var->val ? var->val : "") : last;

    Mapping m;
    m.count = oxlinParseList(mapping, &m.words, nullptr, 0, 1);
    if (m.count < 0) m.count = 0;
    if (m.count == 0 || m.count % 2) {
        oxlinReportError(interp, "%s: %s unpaired arglist: '%-0.25s...' argcount: %i\r\n", argv[0],
                         "Error", mapping, m.count);
        return 1;
    }
    std::vector<size_t> keylen((size_t)m.count / 2), valuelen((size_t)m.count / 2);
    for (int k = 0; k < m.count; k += 2) {
        if (!m.words[k] || !*m.words[k]) {
            oxlinReportError(interp, "%s: %s list lvalue %i is empty: {}\r\n", argv[0], "Error", k);
            return 1;
        }
        keylen[(size_t)k / 2] = strlen(m.words[k]);
        valuelen[(size_t)k / 2] = m.words[k + 1] ? strlen(m.words[k + 1]) : 0;
    }
    KeysByStart by;
    sort_keys(by, m.words, m.count, nocase);
    std::vector<ShortKey> shorts((size_t)m.count / 2);
    if (!nocase)
        for (int k = 0; k < m.count; k += 2) shorts[(size_t)k / 2] = short_key(m.words[k], keylen[(size_t)k / 2]);

    // The text up to a key's place goes in at once; each key found, its value.
    const char* end = text + strlen(text);
    TextOut out;
    out.reserve((size_t)(end - text));
    const char* plain = text;  // the start of the text not yet put in
    for (const char* p = text; p < end;) {
        int k = by.first[(unsigned char)*p];
        if (k < 0) {
            p++;
            continue;
        }
        if (end - p >= 8) {
            uint64_t here;
            memcpy(&here, p, 8);
            for (; k >= 0; k = by.next[(size_t)k / 2]) {
                const ShortKey& key = shorts[(size_t)k / 2];
                if (key.mask ? (here & key.mask) == key.bytes
                             : key_at(p, end, m.words[k], keylen[(size_t)k / 2], nocase))
                    break;
            }
        } else {
            while (k >= 0 && !key_at(p, end, m.words[k], keylen[(size_t)k / 2], nocase)) k = by.next[(size_t)k / 2];
        }
        if (k < 0) {
            p++;
            continue;
        }
        // The text before the key and the key's value go in together.
        size_t before = (size_t)(p - plain), n = valuelen[(size_t)k / 2];
        out.reserve(before + n);
        oxlinCopyBytes(out.data + out.len, plain, before);
        oxlinCopyBytes(out.data + out.len + before, m.words[k + 1] ? m.words[k + 1] : "", n);
        out.len += before + n;
        p += keylen[(size_t)k / 2];
        plain = p;
    }
    out.put(plain, (size_t)(end - plain));
    if (var) {
        oxlinSetValueOf(var, out.text(), out.len);
        text_changed(var, 1);
    }
    text_result(interp, out.text(), out.len);
    return 0;
}

// Replaces (or, for replacement 0, deletes) every character of value that
// the table marks; answers how many.
int32_t replace_chars(char* value, const bool* marked, char replacement) {
    if (!value) return 0;
    int32_t count = 0;
    char* w = value;
    for (char* r = value; *r; r++) {
        if (!marked[(unsigned char)*r]) {
            *w++ = *r;
            continue;
        }
        count++;
        if (replacement) *w++ = replacement;
    }
    *w = 0;
    return count;
}

}  // namespace

int oxlinCommandMap(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51075);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(oxlinGuardNote(argv[0], "Unhandled exception"), [&] { return map_text(interp, argc, argv); });
}

int oxlinCommandReplacechar(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51076);
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    const char* paren = strchr(name, '(');
    OxlinVar* v = (paren && paren > name) ? oxlinGetArrayVarText(interp, name)
                                          : oxlinGetVar(interp, name, -1);
    if (!v) {
        oxlinReportError(interp, "%s: '%s' not found\r\n", argv[0], name);
        return 1;
    }
    bool marked[256] = {};
    bool mask = argc >= 5 && strcmp(argv[4], "-mask") == 0;
    if (mask) {
        for (const char* s = argv[2]; *s; s++) marked[(unsigned char)*s] = true;
    } else if (argv[2][0]) {
        marked[(unsigned char)argv[2][0]] = true;
    }
    char replacement = argv[3][0];

    if (v->type == OXLIN_VAR_ARRAY) {
        char* value = nullptr;
        bool found = false;
        if (paren && v->table) {
            int32_t close = matchbracket(paren, '(', ')');
            if (close >= 2 && paren[close - 1] == ')') {
                // The key is read where it lies, its ")" cut off for the lookup.
                char* end = argv[1] + (paren - name) + close - 1;
                *end = 0;
                found = v->table->findlinear(paren + 1, &value, 0) != 0;
                *end = ')';
            }
        }
        if (!found) {
            text_result(interp, "0");
            oxlinReportError(interp, "%s: Error processing array element '%s'\r\n", argv[0], name);
            return 1;
        }
        oxlinSetIntResult(interp, replace_chars(value, marked, replacement));
        return 0;
    }
    if (v->type != OXLIN_VAR_AUTO) {
        oxlinReportError(interp, "%s: Variable '%s' is not a string\r\n", argv[0], name);
        return 1;
    }
    int32_t count = replace_chars(v->val, marked, replacement);
    text_changed(v, 1);
    oxlinSetIntResult(interp, count);
    return 0;
}
