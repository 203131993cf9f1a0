// Character and key mappings: the commands map and replacechar.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "incw/hashtable.h"
#include "incw/strings.h"
#include "incw/textout.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/script.h"
#include "interp/varaccess.h"
#include "interp/wordloan.h"
#ifdef KESMOOR_CACHE_CHECK
#include "interp/checkstop.h"
#endif

namespace {

// A key of at most eight bytes as a word of its bytes and of the mask that
// keeps them, so that its place is tested with one comparison where eight
// bytes of the text are left.
struct ShortKey {
    uint64_t bytes;  // the key's bytes, the rest zero
    uint64_t mask;   // all ones over the key's bytes, the rest zero; 0 for a longer key (or a case-blind one)
};

ShortKey short_key(const char* key, size_t n) {
    ShortKey k{0, 0};
    if (n > 8) return k;
    const unsigned char ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    memcpy(&k.bytes, key, n);
    memcpy(&k.mask, ones, n);
    return k;
}

// One key of a mapping and the value that replaces it.
struct MapKey {
    uint32_t key;        // where its bytes begin in the mapping's text
    uint32_t key_len;    // and how many (never 0)
    uint32_t value;      // where the value's bytes begin there
    uint32_t value_len;  // and how many
    int32_t next;        // the next key (its index) that may start with the same character, or -1
    ShortKey bits;       // the key as one word, when it is short and case counts
};

// A mapping read from its list text: its keys and values, and the keys by
// the character they start with, each character's in the mapping's order,
// so that a place in the text is compared only with the keys that can match
// there.
struct Mapping {
    std::string text;          // every key's and value's bytes, one after another
    std::vector<MapKey> keys;  // the keys in the mapping's order
    int32_t first[256];        // per character: the first key (its index) it may start, or -1
    bool nocase = false;       // keys match without regard to ASCII case
};

// How a list text fails as a mapping.
enum MapFault { kMapGood, kMapUnpaired, kMapEmptyKey };

// Reads the list text as a mapping (its elements as oxlinParseList gives
// them, empty ones kept): kMapGood, or the fault, with *count the elements
// read (unpaired) or the word index of the first empty key.
MapFault read_mapping(const char* list, bool nocase, Mapping& m, int* count) {
    std::vector<std::pair<uint32_t, uint32_t>> words;  // each element's place in m.text and its length
    OxlinListScan scan(list, 1);
    const char* s;
    size_t n;
    while (scan.next(&s, &n)) {
        words.emplace_back((uint32_t)m.text.size(), (uint32_t)n);
        m.text.append(s, n);
    }
    *count = (int)words.size();
    if (words.empty() || words.size() % 2) return kMapUnpaired;
    for (size_t k = 0; k < words.size(); k += 2) {
        if (words[k].second == 0) {
            *count = (int)k;
            return kMapEmptyKey;
        }
    }
    m.nocase = nocase;
    m.keys.resize(words.size() / 2);
    int32_t last[256];  // per character: the key added last
    for (int i = 0; i < 256; i++) m.first[i] = last[i] = -1;
    for (size_t i = 0; i < m.keys.size(); i++) {
        MapKey& key = m.keys[i];
        key.key = words[2 * i].first;
        key.key_len = words[2 * i].second;
        key.value = words[2 * i + 1].first;
        key.value_len = words[2 * i + 1].second;
        key.next = -1;
        const char* bytes = m.text.data() + key.key;
        key.bits = nocase ? ShortKey{0, 0} : short_key(bytes, key.key_len);
        unsigned char c = (unsigned char)bytes[0];
        unsigned char starts[2] = {c, c};
        if (nocase) {
            starts[0] = (unsigned char)text_lower((char)c);
            starts[1] = (unsigned char)text_upper((char)c);
        }
        for (int j = 0; j < (starts[0] == starts[1] ? 1 : 2); j++) {
            unsigned char st = starts[j];
            if (last[st] < 0) m.first[st] = (int32_t)i;
            else m.keys[(size_t)last[st]].next = (int32_t)i;
            last[st] = (int32_t)i;
        }
    }
    return kMapGood;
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

// The mapping of a braced literal word, read once and kept with the word.
struct KeptMapping : OxlinWordForm {
    Mapping m;  // the mapping, read as the text road reads it
};
const char kept_mapping_kind = 0;  // marks the forms this file keeps

// The mapped text, built in a buffer of its own while it is short.
struct MapOut {
    char local[256];     // the text while it fits
    char* data = local;  // where the text is
    size_t len = 0;      // its bytes so far
    size_t room = sizeof local;
    std::unique_ptr<char[]> heap;  // a longer text's buffer, or NULL

    MapOut() = default;
    MapOut(const MapOut&) = delete;
    MapOut& operator=(const MapOut&) = delete;
    // Room for n bytes more and a NUL.
    void reserve(size_t n) {
        if (room - len > n) return;
        size_t want = room * 2 > len + n + 1 ? room * 2 : len + n + 1;
        std::unique_ptr<char[]> grown(new char[want]);
        memcpy(grown.get(), data, len);
        heap = std::move(grown);
        data = heap.get();
        room = want;
    }
    void put(const char* s, size_t n) {
        reserve(n);
        oxlinCopyBytes(data + len, s, n);
        len += n;
    }
};

// The text with each key found replaced by its value, the keys tried at
// each place in the mapping's order, the text after a key's place going on
// after it.
void map_into(const Mapping& m, const char* text, size_t length, MapOut& out) {
    const char* end = text + length;
    const char* bytes = m.text.data();
    out.reserve(length);
    const char* plain = text;  // the start of the text not yet put in
    for (const char* p = text; p < end;) {
        int32_t k = m.first[(unsigned char)*p];
        if (k < 0) {
            p++;
            continue;
        }
        if (end - p >= 8) {
            uint64_t here;
            memcpy(&here, p, 8);
            for (; k >= 0; k = m.keys[(size_t)k].next) {
                const MapKey& key = m.keys[(size_t)k];
                if (key.bits.mask ? (here & key.bits.mask) == key.bits.bytes
                                  : key_at(p, end, bytes + key.key, key.key_len, m.nocase))
                    break;
            }
        } else {
            while (k >= 0 && !key_at(p, end, bytes + m.keys[(size_t)k].key, m.keys[(size_t)k].key_len, m.nocase))
                k = m.keys[(size_t)k].next;
        }
        if (k < 0) {
            p++;
            continue;
        }
        // The text before the key and the key's value go in together.
        const MapKey& key = m.keys[(size_t)k];
        size_t before = (size_t)(p - plain), n = key.value_len;
        out.reserve(before + n);
        oxlinCopyBytes(out.data + out.len, plain, before);
        oxlinCopyBytes(out.data + out.len + before, bytes + key.value, n);
        out.len += before + n;
        p += key.key_len;
        plain = p;
    }
    out.put(plain, (size_t)(end - plain));
    out.data[out.len] = 0;
}

#ifdef KESMOOR_CACHE_CHECK
// The check build: a kept mapping is the one its text reads as now.
void check_kept_mapping(const Mapping& kept, const char* list) {
    Mapping fresh;
    int count = 0;
    bool same = read_mapping(list, kept.nocase, fresh, &count) == kMapGood && fresh.text == kept.text &&
                fresh.keys.size() == kept.keys.size() && memcmp(fresh.first, kept.first, sizeof fresh.first) == 0;
    for (size_t i = 0; same && i < kept.keys.size(); i++) {
        const MapKey &a = fresh.keys[i], &b = kept.keys[i];
        same = a.key == b.key && a.key_len == b.key_len && a.value == b.value && a.value_len == b.value_len &&
               a.next == b.next && a.bits.bytes == b.bits.bytes && a.bits.mask == b.bits.mask;
    }
    if (!same) oxlinCheckStop("string map's mapping read once and kept", list);
}
#endif

int map_text(OxlinInterp* interp, int argc, char** argv) {
    // A text that names a plain variable is that variable's value, which the
    // map replaces: the words lent to the command become its own first.
    OxlinVar* var = text_plainvar(interp, argv[argc - 1]);
    if (var) oxlinOwnWords(interp);
    bool nocase = text_eqi(argv[1], "-nocase");
    const char* list = nocase ? argv[2] : argv[1];
    const char* text = var ? (var->val ? var->val : "") : argv[argc - 1];
    size_t length = strlen(text);

    // A braced literal's mapping is read once and kept with it.
    const Mapping* m = nullptr;
    KeptMapping* kept = (KeptMapping*)oxlinWordForm(interp, list, &kept_mapping_kind);
    if (kept && kept->m.nocase == nocase) {
#ifdef KESMOOR_CACHE_CHECK
        check_kept_mapping(kept->m, list);
#endif
        m = &kept->m;
    }
    std::unique_ptr<KeptMapping> made;
    if (!m) {
        made.reset(new KeptMapping);
        made->kind = &kept_mapping_kind;
        int count = 0;
        switch (read_mapping(list, nocase, made->m, &count)) {
        case kMapUnpaired:
            oxlinReportError(interp, "%s: %s unpaired arglist: '%-0.25s...' argcount: %i\r\n", argv[0], "Error",
                             list, count);
            return 1;
        case kMapEmptyKey:
            oxlinReportError(interp, "%s: %s list lvalue %i is empty: {}\r\n", argv[0], "Error", count);
            return 1;
        default:
            break;
        }
        m = &made->m;
        if (!kept && oxlinKeepWordForm(interp, list, made.get())) made.release();
    }

    MapOut out;
    map_into(*m, text, length, out);
    if (var) {
        oxlinSetValueOf(var, out.data, out.len);
        text_changed(var, 1);
    }
    text_result(interp, out.data, out.len);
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
