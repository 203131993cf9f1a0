// hash_table: walks over the whole table in bucket and chain order.
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "incw/hashtable.h"
#include "incw/strings.h"

// Counts the nodes that carry a value.
static int32_t valued_nodes(const hash_table* t) {
    // Nodes without a value are stored in the buckets but are left out of every walk, so this
    // count sizes the arrays of collect.
    int32_t n = 0;
    for (int32_t i = 0; i < t->nbuckets; i++)
        for (hash_node* node = t->buckets[i]; node; node = node->next)
            if (node->value) n++;
    return n;
}

static void free_array(char** a, int32_t n) {
    for (int32_t i = 0; i < n; i++) free(a[i]);
    free(a);
}

// A new array of copies of the keys (want_keys) or values of the valued nodes.
static char** collect(const hash_table* t, int32_t* count, bool want_keys) {
    // *count stays 0 on every early return and is set only once the whole array is built.
    if (count) *count = 0;
    // Settling first puts keys waiting from add into their buckets, so the copies come in the
    // order scripts see.
    t->settle();
    if (t->is_binary || !t->buckets) return nullptr;
    int32_t n = valued_nodes(t);
    if (n == 0) return nullptr;
    char** a = (char**)calloc((size_t)n, sizeof(char*));
    if (!a) return nullptr;
    int32_t k = 0;
    for (int32_t i = 0; i < t->nbuckets; i++) {
        for (hash_node* node = t->buckets[i]; node; node = node->next) {
            if (!node->value) continue;
            a[k] = strdup(want_keys ? node->key : node->value);
            if (!a[k]) {
                // When one copy fails, the copies already made and the array are freed, and the
                // caller sees NULL as if the table were empty.
                free_array(a, k);
                return nullptr;
            }
            k++;
        }
    }
    if (count) *count = n;
    return a;
}

char** hash_table::values(int32_t* count) { return collect(this, count, false); }

char** hash_table::keys(int32_t* count) { return collect(this, count, true); }

int32_t hash_table::lists(char*** keyholder, char*** valueholder) {
    // Either holder being non-NULL is refused, so a caller's earlier arrays are never overwritten.
    if (!keyholder || !valueholder || *keyholder || *valueholder) return 0;
    int32_t nk = 0, nv = 0;
    char** k = collect(this, &nk, true);
    if (!k) return 0;
    // Nothing changes the table between the two walks, so keys[i] and values[i] come from the same
    // node and both counts are equal.
    char** v = collect(this, &nv, false);
    if (!v) {
        free_array(k, nk);
        return 0;
    }
    *keyholder = k;
    *valueholder = v;
    return nk;
}

int hash_table::findlinear(const char* key, char** value, int16_t nocase) {
    if (value) *value = nullptr;
    settle();
    // An empty key is never found. Matching stops at the first node in bucket order, so with
    // nocase, "ABC" may find "abc" ahead of an exact "ABC" in a later bucket.
    if (is_binary || !buckets || !key || !*key) return 0;
    for (int32_t i = 0; i < nbuckets; i++) {
        for (hash_node* node = buckets[i]; node; node = node->next) {
            if ((nocase ? strcasecmp(node->key, key) : strcmp(node->key, key)) != 0) continue;
            if (value) *value = node->value;
            return 1;
        }
    }
    return 0;
}

char* hash_table::findvalue(const char* value, int16_t nocase, int32_t n, int32_t nth) {
    settle();
    if (is_binary || !buckets || !value || !*value) return nullptr;
    int32_t seen = 0;
    for (int32_t i = 0; i < nbuckets; i++) {
        for (hash_node* node = buckets[i]; node; node = node->next) {
            if (!node->value) continue;
            int diff;
            // With n > 0 only the first n characters are compared: n 3 and value "abc" match a
            // stored "abcdef".
            if (n > 0)
                diff = nocase ? strncasecmp(node->value, value, (size_t)n)
                              : strncmp(node->value, value, (size_t)n);
            else
                diff = nocase ? strcasecmp(node->value, value) : strcmp(node->value, value);
            if (diff != 0) continue;
            // nth counts matches from 1 in walk order: nth 2 skips the first match and answers the
            // second. nth <= 0 answers the first. The key returned is the table's own text and
            // lives as long as its node.
            if (nth <= 0 || ++seen == nth) return node->key;
        }
    }
    return nullptr;
}

int hash_table::trimvalues(const char* chars, int mode) {
    // The count is raised before the checks, so even a binary table or one without buckets counts
    // this as a change.
    changes++;
    // The values of a binary table are no texts.
    settle();
    if (is_binary || !buckets) return 0;
    const char* set = (chars && *chars) ? chars : "\t ";
    for (int32_t i = 0; i < nbuckets; i++) {
        for (hash_node* node = buckets[i]; node; node = node->next) {
            // Trimming happens in place and only shortens each value, so a value held in its
            // node's room still fits there.
            if (!node->value) continue;
            if (mode == 1)
                ltrimset(node->value, set);
            else if (mode == 2)
                rtrimset(node->value, set);
            else
                trimset(node->value, set);
        }
    }
    return 0;
}
