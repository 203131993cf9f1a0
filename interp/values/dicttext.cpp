// Writing dictionaries as dictionary texts, and the text and item knowledge
// a dictionary variable keeps beside its table.
#include "interp/dicttext.h"

#include <cstdlib>
#include <cstring>

#include "incw/hashtable.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/wordloan.h"
#ifdef KESMOOR_CACHE_CHECK
#include "interp/eval/cachecheck.h"
#include "interp/eval/words.h"
#endif

namespace {

// The characters that decide how an item is written and whether the general
// splitter gives it back: the blanks that brace it, the braces, quotes,
// backslashes and line ends the splitter reads, and the terminator.
struct ItemMarks {
    bool of[256];
    constexpr ItemMarks() : of() {
        for (unsigned char c : {' ', '\t', '{', '}', '"', '\\', '\r', '\n', '\0'}) of[c] = true;
    }
};
constexpr ItemMarks item_marks;

// How one key or value is written, and whether it reads back.
struct ItemShape {
    size_t length;  // bytes of the item
    bool braced;    // it holds a blank or a tab: written between braces
    bool back;      // the general splitter gives the written item back whole as itself
};

// An empty item is written "{}" and reads back empty. A braced one reads back
// when its braces balance (no prefix closes more than it opens); a bare one
// when it begins with neither a quote nor a brace, holds no line end and
// does not end in an unpaired backslash (which would take the blank after it).
// The shape of an item that holds a marked character: start is its first
// byte, p the first marked one.
[[gnu::noinline]] ItemShape marked_shape(const unsigned char* start, const unsigned char* p) {
    bool blank = false, line_end = false, below = false, odd_tail = false;
    int64_t depth = 0;
    for (;;) {
        while (!item_marks.of[*p]) p++;
        unsigned char c = *p;
        if (c == 0) break;
        if (c == '\\') {
            const unsigned char* q = p;
            while (*q == '\\') q++;
            if (*q == 0 && ((q - p) & 1)) odd_tail = true;
            p = q;
            continue;
        }
        if (c == ' ' || c == '\t') blank = true;
        else if (c == '{') depth++;
        else if (c == '}' && --depth < 0) below = true;
        else if (c == '\r' || c == '\n') line_end = true;
        p++;
    }
    size_t length = (size_t)(p - start);
    if (length == 0) return ItemShape{0, false, true};
    bool back = blank ? depth == 0 && !below
                      : *start != '"' && *start != '{' && !line_end && !odd_tail;
    return ItemShape{length, blank, back};
}

inline ItemShape shape_of(const char* text) {
    const unsigned char* p = (const unsigned char*)(text ? text : "");
    const unsigned char* start = p;
    // Most items hold no marked character at all (nor begin with a quote or
    // a brace, which are marked): written bare, and they read back.
    while (!item_marks.of[*p]) p++;
    if (*p == 0) return ItemShape{(size_t)(p - start), false, true};
    return marked_shape(start, p);
}

// Every pair of the table whose value is not NULL, in walk order: fn(key, value).
template <typename Fn>
void each_pair(const hash_table* table, Fn&& fn) {
    table->settle();
    if (table->is_binary || !table->buckets) return;
    for (int32_t i = 0; i < table->nbuckets; i++)
        for (const hash_node* node = table->buckets[i]; node; node = node->next)
            if (node->value) fn(node->key, node->value);
}

// Writes one item as the dictionary text does.
template <typename Out>
void put_item(Out& out, const char* text, const ItemShape& shape) {
    if (shape.length == 0) out.append("{}", 2);
    else if (!shape.braced) out.append(text, shape.length);
    else {
        out.append("{", 1);
        out.append(text, shape.length);
        out.append("}", 1);
    }
}

// Writes the table's pairs, one blank before each element but the first of
// out (has_text: out holds something already); answers whether every item
// reads back.
template <typename Out>
bool put_pairs(Out& out, const hash_table* table, bool has_text) {
    bool back = true;
    each_pair(table, [&](const char* key, const char* value) {
        ItemShape k = shape_of(key), v = shape_of(value);
        if (has_text) out.append(" ", 1);
        put_item(out, key, k);
        out.append(" ", 1);
        put_item(out, value, v);
        has_text = true;
        back = back && k.back && v.back;
    });
    return back;
}

// A std::string as put_pairs' output.
struct StringOut {
    std::string& s;  // the text written to
    void append(const char* text, size_t n) { s.append(text, n); }
};

// The kept text's buffer as put_pairs' output, grown as it fills.
struct KeptOut {
    OxlinDictKept* kept;  // whose buffer
    size_t used = 0;      // bytes written
    bool failed = false;  // memory ran out
    void append(const char* text, size_t n) {
        if (failed) return;
        if (used + n + 1 > kept->room) {
            size_t want = (size_t)kept->room * 2;
            if (want < used + n + 1) want = used + n + 1;
            if (want < 64) want = 64;
            char* grown = want <= UINT32_MAX ? (char*)realloc(kept->text, want) : nullptr;
            if (!grown) {
                failed = true;
                return;
            }
            kept->text = grown;
            kept->room = (uint32_t)want;
        }
        memcpy(kept->text + used, text, n);
        used += n;
    }
};

// A record that owns a dictionary's table.
bool owns_dictionary(const OxlinVar* var) {
    return var && var->type == OXLIN_VAR_DICT && var->table && !var->parent;
}

// The record whose kept things describe var's table: the end of its link
// chain, when that holds the same table; else NULL.
OxlinVar* keeper_of(OxlinVar* var) {
    if (!var || !var->table) return nullptr;
    OxlinVar* owner = var;
    while (owner->parent) owner = owner->parent;
    return owner->table == var->table && owner->dict && owner->dict->table == var->table ? owner : nullptr;
}

}  // namespace

OxlinDictKept* oxlinDictKeeping(OxlinVar* var) {
    if (!owns_dictionary(var)) return nullptr;
    if (!var->dict && (var->dict = (OxlinDictKept*)calloc(1, sizeof(OxlinDictKept)))) var->dict->owner = var;
    return var->dict;
}

size_t oxlinPutPairWord(char* out, const char* text, size_t length) {
    if (length == 0) {
        memcpy(out, "{}", 2);
        return 2;
    }
    if (length <= 32) {
        // A short word copied as it is looked at: bare unless a blank turns up.
        size_t i = 0;
        while (i < length && text[i] != ' ') {
            out[i] = text[i];
            i++;
        }
        if (i == length) return length;
    } else if (!memchr(text, ' ', length)) {
        memcpy(out, text, length);
        return length;
    }
    out[0] = '{';
    memcpy(out + 1, text, length);
    out[length + 1] = '}';
    return length + 2;
}

void oxlinAppendDictItem(std::string& out, const char* text) {
    if (!text || !*text) out += "{}";
    else if (strpbrk(text, " \t")) out.append("{").append(text).append("}");
    else out += text;
}

void oxlinAppendDictPairs(std::string& out, hash_table* table) {
    StringOut to{out};
    put_pairs(to, table, !out.empty());
}

char* oxlinDictToList(OxlinInterp*, OxlinVar* var) {
    if (!var || var->type != OXLIN_VAR_DICT || !var->table) return nullptr;
    std::string text;
    oxlinAppendDictPairs(text, var->table);
    return strdup(text.c_str());
}

const char* oxlinDictKeptText(const OxlinVar* var, size_t* length) {
    if (!owns_dictionary(var)) return nullptr;
    const OxlinDictKept* k = var->dict;
    if (!k || !k->text || k->text_stamp != var->generation + 1 || k->text_stamp == 0 || k->table != var->table ||
        k->text_changes != var->table->changes)
        return nullptr;
    *length = k->length;
    return k->text;
}

const char* oxlinDictText(OxlinVar* var, size_t* length) {
    if (const char* kept = oxlinDictKeptText(var, length)) {
#ifdef KESMOOR_CACHE_CHECK
        oxlinDictCheckKept(var, nullptr);
#endif
        return kept;
    }
    OxlinDictKept* k = oxlinDictKeeping(var);
    if (!k) return nullptr;
    k->text_stamp = k->plain_stamp = 0;
    KeptOut out{k};
    bool back = put_pairs(out, var->table, false);  // settles the table first
    out.append("", 0);  // room for the terminator
    if (out.failed || !k->text) return nullptr;
    k->text[out.used] = 0;
    k->length = (uint32_t)out.used;
    k->table = var->table;
    k->plain = back;
    k->text_stamp = k->plain_stamp = var->generation + 1;
    k->text_changes = k->plain_changes = var->table->changes;
    *length = k->length;
    return k->text;
}

// What is known of the items holds now (and held just before the write that
// made the count one more, when one_write).
static bool plain_known(const OxlinVar* var, const OxlinDictKept* k, bool one_write) {
    return k->plain_stamp == var->generation + 1 && k->plain_stamp != 0 && k->table == var->table &&
           k->plain_changes + (one_write ? 1 : 0) == var->table->changes;
}

bool oxlinDictPlain(OxlinVar* var) {
    if (!owns_dictionary(var)) return false;
    const OxlinDictKept* k = var->dict;
    if (k && plain_known(var, k, false)) return k->plain;
    size_t length;
    return oxlinDictText(var, &length) && var->dict->plain;
}

// What the owner of var's table keeps, when what it knows of the items held
// just before the one write since; else NULL.
static OxlinDictKept* kept_before_write(OxlinVar* var) {
    OxlinVar* owner = keeper_of(var);
    return owner && plain_known(owner, owner->dict, true) ? owner->dict : nullptr;
}

void oxlinDictWrote(OxlinVar* var, const char* key, const char* value) {
    OxlinDictKept* k = kept_before_write(var);
    if (!k) return;
    k->plain = k->plain && shape_of(key).back && shape_of(value).back;
    k->plain_changes = var->table->changes;
}

// One item of a pair at out, by its shape: bare when it holds no blank
// (where oxlinPutPairWord finds none either), else as that writes it.
static size_t put_shaped_word(char* out, const char* text, size_t n, const ItemShape& shape) {
    if (n == 0 || shape.braced) return oxlinPutPairWord(out, text, n);
    memcpy(out, text, n);
    return n;
}

// The pair as oxlinPutPairWord writes its two items.
static size_t put_pair_words(char* out, const char* key, size_t nk, const char* value, size_t nv) {
    size_t n = oxlinPutPairWord(out, key, nk);
    out[n++] = ' ';
    return n + oxlinPutPairWord(out + n, value, nv);
}

// The pair by the items' shapes.
static size_t put_shaped_pair(char* out, const char* key, size_t nk, const ItemShape& ks, const char* value,
                              size_t nv, const ItemShape& vs) {
    size_t n = put_shaped_word(out, key, nk, ks);
    out[n++] = ' ';
    return n + put_shaped_word(out + n, value, nv, vs);
}

size_t oxlinDictWrotePair(OxlinVar* var, const char* key, size_t nk, const char* value, size_t nv, char* out) {
    OxlinDictKept* k = kept_before_write(var);
    if (!k) return put_pair_words(out, key, nk, value, nv);
    ItemShape ks = shape_of(key), vs = shape_of(value);
    k->plain = k->plain && ks.back && vs.back;
    k->plain_changes = var->table->changes;
    return put_shaped_pair(out, key, nk, ks, value, nv, vs);
}

void oxlinDictRemoved(OxlinVar* var) {
    // A pair less leaves every other one as it was.
    if (OxlinDictKept* k = kept_before_write(var)) k->plain_changes = var->table->changes;
}

void oxlinDictCleared(OxlinVar* var) {
    OxlinVar* owner = keeper_of(var);
    if (!owner) return;
    // No item is left that could fail to read back.
    OxlinDictKept* k = owner->dict;
    k->plain = true;
    k->plain_stamp = owner->generation + 1;
    k->plain_changes = owner->table->changes;
}

void oxlinDictForget(OxlinVar* var) {
    if (!var || !var->dict) return;
    free(var->dict->text);
    free(var->dict);
    var->dict = nullptr;
}

#ifdef KESMOOR_CACHE_CHECK
namespace {

// What the text road finds for key in a dictionary text: the value after the
// first non-empty key equal to it, split as dict get splits; false for none
// or a text of an odd count.
bool text_road_get(const char* text, const char* key, std::string& value) {
    char** items = nullptr;
    int n = oxlinSplitList(text, &items, 0, 0);
    bool found = false;
    if (n % 2 == 0) {
        for (int i = 0; i + 1 < n && !found; i += 2) {
            if (items[i] && strcmp(items[i], key) == 0) {
                value = items[i + 1] ? items[i + 1] : "";
                found = true;
            }
        }
    }
    for (int i = 0; i < n; i++) free(items[i]);
    free(items);
    return found;
}

}  // namespace

void oxlinDictCheckKept(OxlinVar* var, const char* command) {
    size_t length;
    const char* kept = oxlinDictKeptText(var, &length);
    if (!kept) return;
    char* fresh = oxlinDictToList(nullptr, var);
    bool same = fresh && strlen(fresh) == length && strcmp(fresh, kept) == 0;
    if (!same) {
        const OxlinWords* w = oxlinRunningWords();
        std::string where = command ? command : w && w->n ? oxlinWordsText((int)w->n, w->argv) : "";
        oxlinCacheMismatch(nullptr, "a dictionary's kept text", where,
                           "the text kept by %s (%u bytes) reads %s; its table makes %s", oxlinRecordText(var).c_str(),
                           (unsigned)length, oxlinQuotedText(kept).c_str(), oxlinQuotedText(fresh).c_str());
    }
    free(fresh);
}

void oxlinDictCheckPairWords(const char* key, size_t nk, const char* value, size_t nv, const char* command) {
    std::string shaped(nk + nv + 5, '\0'), plain(nk + nv + 5, '\0');
    shaped.resize(put_shaped_pair(&shaped[0], key, nk, shape_of(key), value, nv, shape_of(value)));
    plain.resize(put_pair_words(&plain[0], key, nk, value, nv));
    if (shaped != plain)
        oxlinCacheMismatch(nullptr, "a dict set pair by its items' shapes", command ? command : "",
                           "the shapes give %s; the pair words %s", oxlinQuotedText(shaped.c_str()).c_str(),
                           oxlinQuotedText(plain.c_str()).c_str());
}
#endif

int oxlinDictTableGet(OxlinInterp* interp, OxlinVar* d, const char* key, const char** value, const char* command) {
    if (!key || !*key || !oxlinDictPlain(d)) return 0;
    char* found = nullptr;
    bool has = d->table->get(key, &found) && found;
#ifdef KESMOOR_CACHE_CHECK
    const OxlinWords* w = oxlinRunningWords();
    std::string where = command ? command : w && w->n ? oxlinWordsText((int)w->n, w->argv) : "";
    oxlinDictCheckKept(d, where.c_str());
    char* fresh = oxlinDictToList(interp, d);
    std::string text_value;
    bool text_has = fresh && text_road_get(fresh, key, text_value);
    free(fresh);
    if (has != text_has || (has && text_value != found))
        oxlinCacheMismatch(interp, "a dictionary's table", where,
                           "key %s: the table of %s gives %s; its text gives %s", oxlinQuotedText(key).c_str(),
                           d->name ? d->name : "no name", has ? oxlinQuotedText(found).c_str() : "no value",
                           text_has ? oxlinQuotedText(text_value.c_str()).c_str() : "no value");
#else
    (void)interp;
    (void)command;
#endif
    if (!has) return 0;
    *value = found;
    return 1;
}

bool oxlinDictTableElements(OxlinVar* var, std::string& held, std::vector<size_t>& lengths) {
    if (!oxlinDictPlain(var)) return false;
#ifdef KESMOOR_CACHE_CHECK
    size_t first = lengths.size(), base = held.size();
#endif
    // The lengths first, then the texts into room made once.
    size_t at = held.size(), next = lengths.size(), total = at;
    lengths.reserve(next + 2 * (size_t)var->table->count());
    each_pair(var->table, [&](const char* key, const char* value) {
        size_t k = strlen(key), v = strlen(value);
        lengths.push_back(k);
        lengths.push_back(v);
        total += k + v + 2;
    });
    held.resize(total);
    each_pair(var->table, [&](const char* key, const char* value) {
        size_t k = lengths[next++], v = lengths[next++];
        memcpy(&held[at], key, k + 1);
        at += k + 1;
        memcpy(&held[at], value, v + 1);
        at += v + 1;
    });
#ifdef KESMOOR_CACHE_CHECK
    // The text road: the text made afresh and split.
    char* fresh = oxlinDictToList(nullptr, var);
    char** items = nullptr;
    int n = oxlinSplitList(fresh ? fresh : "", &items, 0, 0);
    size_t offset = base;
    bool same = n >= 0 && (size_t)n == lengths.size() - first;
    for (size_t i = 0; same && i < (size_t)n; i++) {
        const char* item = items[i] ? items[i] : "";
        size_t length = lengths[first + i];
        same = strlen(item) == length && memcmp(item, held.data() + offset, length) == 0;
        offset += length + 1;
    }
    for (int i = 0; i < n; i++) free(items[i]);
    free(items);
    if (!same) {
        const OxlinWords* w = oxlinRunningWords();
        oxlinCacheMismatch(nullptr, "a dictionary's elements from its table", w && w->n ? oxlinWordsText((int)w->n, w->argv) : "",
                           "the table of %s gives %zu elements; its text %s splits into %d",
                           oxlinRecordText(var).c_str(), lengths.size() - first, oxlinQuotedText(fresh).c_str(), n);
    }
    free(fresh);
#endif
    return true;
}

int oxlinDictWordGet(OxlinInterp* interp, int argc, char** argv, int i, const char* key, const char** value) {
    OxlinVar* d = oxlinWordDict(interp, argc, argv, i);
    return d ? oxlinDictTableGet(interp, d, key, value, nullptr) : 0;
}
