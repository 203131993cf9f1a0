// hash_table: construction, the map operations and the rebuild.
#include "incw/hashtable.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "incw/encodings.h"

static const int32_t default_size = 250;

// With is_binary set, every value is the caller's pointer, kept as given and never copied or
// freed. Otherwise each value is copied into its node, or onto the heap once it outgrows the node.
hash_table::hash_table(int32_t size, int16_t binary)
    : buckets(nullptr), used_buckets(0), total_nodes(0), nbuckets(0), entries(0), max_depth(0),
      grow_by(100), node_size((int32_t)sizeof(hash_node)), max_load(2.5), ignore_case(1),
      is_binary(binary), lookup(nullptr), lookup_mask(0), waiting(nullptr), waiting_last(nullptr),
      waiting_checks(0), loose(0) {
    build(size > 0 ? size : default_size);
}

hash_table::hash_table() : hash_table(default_size, 0) {}

hash_table::~hash_table() { destroy(); }

// A build that cannot get its bucket array leaves a table without buckets.
void hash_table::build(int32_t size) { resize(1, size); }

// Counts a block the way new_node lays it out: the header, then room bytes for an inline value,
// then the key and its NUL. free_node hands this same size to pool.give.
size_t hash_node_bytes(const hash_node* node) { return sizeof(hash_node) + node->room + strlen(node->key) + 1; }

// Frees what belongs to a node apart from its pool: a heap value, and the
// node itself when no pool piece holds it.
static void drop_node(hash_node* node, int16_t binary) {
    // In text mode, a value outside the room is a heap copy made by replace_value; binary values
    // belong to the caller.
    if (!binary && node->value != hash_node_room(node)) free(node->value);
    // Only nodes larger than the pool's largest piece are freed here, one by one; all other nodes
    // are left to the pool.
    if (hash_node_bytes(node) > node_pool::largest) free(node);
}

int hash_table::freechains(hash_node** table, int32_t size, int16_t binary) {
    if (!table) return 0;
    for (int32_t i = 0; i < size; i++) {
        for (hash_node* node = table[i]; node;) {
            hash_node* next = node->next;
            drop_node(node, binary);
            node = next;
        }
    }
    free(table);
    return 1;
}

void hash_table::drop_nodes() {
    // loose counts heap values and oversized nodes. At 0, no node owns memory outside the pool, so
    // both walks are skipped.
    if (loose > 0) {
        for (int32_t i = 0; buckets && i < nbuckets; i++)
            for (hash_node* node = buckets[i]; node;) {
                hash_node* next = node->next;
                drop_node(node, is_binary);
                node = next;
            }
        for (hash_node* node = waiting; node;) {
            hash_node* next = node->next;
            drop_node(node, is_binary);
            node = next;
        }
    }
    if (buckets) memset(buckets, 0, (size_t)nbuckets * sizeof(hash_node*));
    waiting = waiting_last = nullptr;
    waiting_checks = 0;
    loose = 0;
    pool.release();
    if (lookup) memset(lookup, 0, ((size_t)lookup_mask + 1) * sizeof(hash_node*));
}

void hash_table::free_lookup() {
    free(lookup);
    lookup = nullptr;
    lookup_mask = 0;
}

void hash_table::destroy() {
    // Unlike clear, this frees the bucket array and the index and resets the settings. The table
    // is left without buckets, and set, add and remove then answer 0.
    changes++;
    drop_nodes();
    free(buckets);
    free_lookup();
    buckets = nullptr;
    used_buckets = total_nodes = nbuckets = entries = max_depth = 0;
    grow_by = 100;
    max_load = 2.5;
    ignore_case = 1;
    is_binary = 0;
    node_size = 0;
}

int hash_table::clear() {
    changes++;
    settle();
    drop_nodes();
    used_buckets = total_nodes = entries = max_depth = 0;
    return 1;
}

namespace {

// What the two hex digits of a byte add to a fold: (h * 2 ^ high) * 2 ^ low
// is h * 4 ^ (high * 2 ^ low).
struct FoldPairs {
    // Two fold steps done as one: ((h << 1) ^ c1) << 1 ^ c2 equals (h << 2) ^ (c1 << 1) ^ c2. step
    // holds the last two terms for a byte whose hex digits are c1 and c2. For 0x3a this is ('3' <<
    // 1) ^ 'a' = 0x66 ^ 0x61 = 0x07.
    uint32_t step[256];  // by byte value
    FoldPairs() {
        static const char hex[] = "0123456789abcdef";
        for (int b = 0; b < 256; b++)
            step[b] = ((uint32_t)(unsigned char)hex[b >> 4] << 1) ^ (unsigned char)hex[b & 15];
    }
};

}  // namespace

uint32_t hash_table::keyfold(const char* key) {
    size_t n = strlen(key);
    unsigned char digest[16];
    // 55 bytes is the longest key one 64-byte block holds: key, the 0x80 byte and the 8-byte bit
    // length make 55 + 1 + 8 = 64. Both branches give the standard MD5 digest.
    if (n <= 55) {
        // One block holds the key, its padding and its length in bits.
        unsigned char block[64] = {};
        memcpy(block, key, n);
        block[n] = 0x80;
        uint64_t bits = (uint64_t)n * 8;
        if constexpr (std::endian::native == std::endian::little) memcpy(block + 56, &bits, 8);
        else
            for (int i = 0; i < 8; i++) block[56 + i] = (unsigned char)(bits >> (8 * i));
        uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
        MD5Transform(state, block);
        MD5Encode(digest, state, 16);
    } else {
        MD5Context ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, (const unsigned char*)key, (uint32_t)n);
        MD5Final(digest, &ctx);
    }
    // The fold of the digest's text, two lower-case hex digits per byte:
    // each byte's pair of steps at once.
    static const FoldPairs pairs;
    uint32_t h = 0;
#pragma GCC unroll 16
    for (int i = 0; i < 16; i++) h = (h << 2) ^ pairs.step[digest[i]];
    return h;
}

// words[w][j] holds word w of key j's block, so MD5TransformFour hashes the four keys side by
// side; the fold that follows is the same one keyfold uses.
void hash_table::keyfolds(const char* const keys[4], uint32_t folds[4]) {
    // Each key's one block as its words, lowest byte first: the key, its
    // padding and its length in bits; a longer key has blocks of its own.
    alignas(16) uint32_t words[16][4] = {};
    for (int j = 0; j < 4; j++) {
        const unsigned char* key = (const unsigned char*)keys[j];
        size_t n = 0;
        for (; key[n]; n++) {
            // Reaching index 55 while a character is still there means the key has at least 56
            // bytes, more than one block holds. All four keys then go through keyfold, including
            // those already packed.
            if (n == 55) {
                for (int k = 0; k < 4; k++) folds[k] = keyfold(keys[k]);
                return;
            }
            words[n / 4][j] |= (uint32_t)key[n] << (8 * (n % 4));
        }
        words[n / 4][j] |= 0x80u << (8 * (n % 4));
        words[14][j] = (uint32_t)(n * 8);
    }
    static const uint32_t start[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    alignas(16) uint32_t state[4][4];
    for (int r = 0; r < 4; r++)
        for (int j = 0; j < 4; j++) state[r][j] = start[r];
    MD5TransformFour(state, words);
    static const FoldPairs pairs;
    for (int j = 0; j < 4; j++) {
        unsigned char digest[16];
        for (int r = 0; r < 4; r++) MD5Encode(digest + 4 * r, &state[r][j], 4);
        uint32_t h = 0;
#pragma GCC unroll 16
        for (int i = 0; i < 16; i++) h = (h << 2) ^ pairs.step[digest[i]];
        folds[j] = h;
    }
}

// The 32-bit FNV-1a hash of the key. It also answers the length, so set and add need no second
// strlen. This hash picks the lookup slot, while keyfold picks the bucket.
uint32_t hash_table::quickhash(const char* key, size_t* length) {
    uint32_t h = 2166136261u;
    const unsigned char* p = (const unsigned char*)key;
    for (; *p; p++) h = (h ^ *p) * 16777619u;
    if (length) *length = (size_t)(p - (const unsigned char*)key);
    return h;
}

// Searches the lookup index rather than the buckets. Nodes queued by add are already in that
// index, so a key is found as soon as it is added. quick is compared first, and strcmp runs only
// when it matches.
[[gnu::always_inline]] inline hash_node* hash_table::lookfor(const char* key, uint32_t quick) const {
    if (!lookup) return nullptr;
    for (hash_node* node = lookup[quick & lookup_mask]; node; node = node->also)
        if (node->quick == quick && strcmp(node->key, key) == 0) return node;
    return nullptr;
}

bool hash_table::index_node(hash_node* node) {
    static const uint32_t first_slots = 16;
    if (!lookup) {
        lookup = (hash_node**)calloc(first_slots, sizeof(hash_node*));
        if (!lookup) return false;
        lookup_mask = first_slots - 1;
    } else if ((uint32_t)entries > lookup_mask) {
        // Twice the slots; without the memory for them the chains grow longer.
        uint32_t slots = (lookup_mask + 1) * 2;
        hash_node** fresh = slots ? (hash_node**)calloc(slots, sizeof(hash_node*)) : nullptr;
        if (fresh) {
            for (uint32_t i = 0; i <= lookup_mask; i++) {
                for (hash_node* n = lookup[i]; n;) {
                    hash_node* also = n->also;
                    n->also = fresh[n->quick & (slots - 1)];
                    fresh[n->quick & (slots - 1)] = n;
                    n = also;
                }
            }
            free(lookup);
            lookup = fresh;
            lookup_mask = slots - 1;
        }
    }
    hash_node** slot = &lookup[node->quick & lookup_mask];
    node->also = *slot;
    *slot = node;
    return true;
}

void hash_table::unindex_node(hash_node* node) {
    if (!lookup) return;
    for (hash_node** at = &lookup[node->quick & lookup_mask]; *at; at = &(*at)->also) {
        if (*at != node) continue;
        *at = node->also;
        return;
    }
}

uint32_t hash_table::hashkey(const char* key) const {
    settle();
    return nbuckets > 0 ? keyfold(key) % (uint32_t)nbuckets : 0;
}

// Puts a node into a bucket by the chain rule: first node of an empty bucket,
// else directly after the first node.
void hash_table::link(hash_node* node, uint32_t index) {
    hash_node* first = buckets[index];
    // Only the first node's count holds the chain length; later nodes hold 0, and the first node
    // stays first. remove and the reports read a bucket's length from buckets[i]->count.
    if (!first) {
        node->next = nullptr;
        node->count = 1;
        buckets[index] = node;
    } else {
        node->next = first->next;
        node->count = 0;
        first->next = node;
        first->count++;
        if (first->count > max_depth) max_depth = first->count;
    }
}

[[gnu::always_inline]] inline hash_node* hash_table::new_node(const char* key, size_t length, uint32_t quick,
                                                             const char* value) {
    size_t n = is_binary || !value ? 0 : strlen(value);
    // Room for the value and a little more, in steps of 8 bytes.
    size_t room = is_binary || !value ? 0 : (n + 8) & ~(size_t)7;
    // (n + 8) & ~7 is always greater than n, so the value and its NUL fit: n = 5 gives room 8, and
    // n = 8 gives 16.
    size_t bytes = sizeof(hash_node) + room + length + 1;
    hash_node* node = (hash_node*)pool.take(bytes);
    if (!node) return nullptr;
    node->room = (uint32_t)room;
    node->key = hash_node_room(node) + room;
    memcpy(node->key, key, length + 1);
    node->quick = quick;
    node->fold = 0;
    if (room) {
        node->value = hash_node_room(node);
        memcpy(node->value, value, n + 1);
    } else {
        node->value = (char*)value;
    }
    if (bytes > node_pool::largest) loose++;
    return node;
}

// Undoes the counting of new_node and replace_value: loose drops by one for a heap value and by
// one for an oversized node.
void hash_table::free_node(hash_node* node) {
    if (!is_binary && node->value && node->value != hash_node_room(node)) {
        free(node->value);
        loose--;
    }
    size_t bytes = hash_node_bytes(node);
    if (bytes > node_pool::largest) loose--;
    pool.give(node, bytes);
}

// A value shorter than the room goes into the node, since n < room leaves space for the NUL; a
// longer value gets a heap copy. The answer is 0 only when that malloc fails, and the old value
// then stays.
int hash_table::replace_value(hash_node* node, const char* value) {
    if (value == node->value) return 1;
    char* room = hash_node_room(node);
    size_t n = strlen(value);
    // The value may be the node's own text, or a part of it: the copy comes first.
    bool heap = node->value && node->value != room;  // a heap value, counted in loose
    if (n < node->room) {
        memmove(room, value, n + 1);
        if (heap) {
            free(node->value);
            loose--;
        }
        node->value = room;
        return 1;
    }
    char* copy = (char*)malloc(n + 1);
    if (!copy) return 0;
    memcpy(copy, value, n + 1);
    // Moving from the room or from NULL onto the heap adds one loose allocation; moving from heap
    // to heap leaves the count unchanged.
    if (heap) free(node->value);
    else loose++;
    node->value = copy;
    return 1;
}

void hash_table::check_size() {
    int direction = resize_due();
    if (direction) rebuild(direction, 0);
}

// Puts a node queued by add into its bucket, using the fold that fold_chain gave it. entries was
// already counted by add, so only the bucket counts change here.
void hash_table::place(hash_node* node) {
    uint32_t index = index_of(node->fold);
    bool empty = buckets[index] == nullptr;
    link(node, index);
    if (empty) used_buckets++;
    total_nodes++;
}

// Every node of a chain through next gets its key's fold, four at a time.
static void fold_chain(hash_node* node) {
    while (node) {
        hash_node* group[4];
        const char* keys[4];
        int k = 0;
        for (; k < 4 && node; k++, node = node->next) {
            group[k] = node;
            keys[k] = node->key;
        }
        if (k < 4) {
            for (int i = 0; i < k; i++) group[i]->fold = hash_table::keyfold(keys[i]);
            return;
        }
        uint32_t folds[4];
        hash_table::keyfolds(keys, folds);
        for (int i = 0; i < 4; i++) {
#ifdef KESMOOR_CACHE_CHECK
            if (folds[i] != hash_table::keyfold(keys[i])) {
                fprintf(stderr, "hash_table: the fold of four keys at once gives %u for '%s', its own %u\n",
                        folds[i], keys[i], hash_table::keyfold(keys[i]));
                abort();
            }
#endif
            group[i]->fold = folds[i];
        }
    }
}

// Replays, for each queued node in add order, the resize checks set would have made: first the
// deferred checks stored in the node's count, then its own check, then the placement.
void hash_table::place_waiting() {
    hash_node* node = waiting;
    waiting = waiting_last = nullptr;
    fold_chain(node);
    while (node) {
        hash_node* next = node->next;
        // count must be read before place, because link overwrites it with the chain count.
        for (int32_t i = node->count; i > 0; i--) check_size();
        check_size();
        place(node);
        node = next;
    }
    for (; waiting_checks > 0; waiting_checks--) check_size();
}

int hash_table::set(const char* key, const char* value, int resize_first) {
    changes++;
    settle();
    // Answers 0 when there are no buckets (a failed build), for a null key, or when memory for the
    // node or the index fails.
    if (!buckets || !key) return 0;
    // The check comes before the lookup, so replacing an existing key also counts as a resize
    // check.
    if (resize_first) check_size();
    size_t length = 0;
    uint32_t quick = quickhash(key, &length);
    if (hash_node* node = lookfor(key, quick)) {
        // In binary mode only the pointer is swapped. In text mode a NULL value replaces the old
        // one as the empty text.
        if (is_binary) {
            node->value = (char*)value;
            return 1;
        }
        return replace_value(node, value ? value : "");
    }
    uint32_t fold = keyfold(key);
    uint32_t index = index_of(fold);
    bool empty = buckets[index] == nullptr;
    // A NULL value stays NULL in an empty bucket, and is an empty text elsewhere.
    const char* stored = value || is_binary || empty ? value : "";
    hash_node* node = new_node(key, length, quick, stored);
    if (!node) return 0;
    node->fold = fold;
    if (!index_node(node)) {
        free_node(node);
        return 0;
    }
    link(node, index);
    if (empty) used_buckets++;
    total_nodes++;
    entries++;
    return 1;
}

// Defers new keys that have text values: they join the waiting queue, where the lookup index
// already finds them, and are placed later together with their resize checks in the same order.
// Binary or NULL values go through set at once.
int hash_table::add(const char* key, const char* value) {
    changes++;
    if (!buckets || !key) return 0;
    if (is_binary || !value) return set(key, value, 1);
    size_t length = 0;
    uint32_t quick = quickhash(key, &length);
    hash_node* node = lookfor(key, quick);
    hash_node* fresh = node ? nullptr : new_node(key, length, quick, value);
    if (fresh && !index_node(fresh)) {
        free_node(fresh);
        fresh = nullptr;
    }
    if (!fresh) {
        // The resize check of this set: made now when nothing waits, else
        // counted for the settling.
        if (waiting) waiting_checks++;
        else check_size();
        return node ? replace_value(node, value) : 0;
    }
    // A new key's own check is made when it is placed; it keeps the count of
    // the checks before it.
    fresh->count = waiting_checks;
    waiting_checks = 0;
    fresh->next = nullptr;
    if (waiting_last) waiting_last->next = fresh;
    else waiting = fresh;
    waiting_last = fresh;
    // entries counts a queued key immediately; total_nodes and used_buckets change only when the
    // node is placed.
    entries++;
    return 1;
}

// Meant for a node the caller already holds, such as one from findnode. It makes the same resize
// check set would, and defers it while nodes are waiting.
int hash_table::update(hash_node* node, const char* value) {
    changes++;
    if (waiting) waiting_checks++;
    else check_size();
    return replace_value(node, value);
}

hash_node* hash_table::findnode(const char* key) {
    if (!buckets || !key) return nullptr;
    return lookfor(key, quickhash(key, nullptr));
}

int hash_table::get(const char* key, char** value) {
    hash_node* node = findnode(key);
    if (value) *value = node ? node->value : nullptr;
    return node ? 1 : 0;
}

int hash_table::remove(const char* key) {
    changes++;
    settle();
    if (!buckets || !key) return 0;
    hash_node* found = lookfor(key, quickhash(key, nullptr));
    if (!found) return 0;
    // The bucket comes from the stored fold, so no MD5 is computed.
    hash_node** slot = &buckets[index_of(found->fold)];
    hash_node* first = *slot;
    for (hash_node** link = slot; *link; link = &(*link)->next) {
        hash_node* node = *link;
        if (node != found) continue;
        *link = node->next;
        // Removing the first node makes the next node first, and it takes the chain length minus
        // one. A bucket left empty lowers used_buckets.
        if (node == first) {
            if (node->next) node->next->count = first->count - 1;
            else used_buckets--;
        } else {
            first->count--;
        }
        unindex_node(node);
        free_node(node);
        total_nodes--;
        entries--;
        return 1;
    }
    return 0;
}

int hash_table::shouldresize() {
    settle();
    return resize_due();
}

int hash_table::resize_due() const {
    // No resize happens below 200 buckets, or while at most half the buckets hold nodes. Load is
    // nodes per used bucket: 250 buckets with 150 used and 400 nodes give 2.67, above max_load
    // 2.5, so the table grows.
    if (nbuckets < 200 || !buckets || used_buckets <= 0 || nbuckets >= 2 * used_buckets) return 0;
    double load = (double)total_nodes / (double)used_buckets;
    if (load > max_load) return 1;
    if (load < 1.0) return -1;
    return 0;
}

int hash_table::resize(int direction, int32_t n) {
    changes++;
    settle();
    return rebuild(direction, n);
}

int hash_table::rebuild(int direction, int32_t n) {
    if (direction == 0) return 0;
    // Shrinking halves the size but never below grow_by. Growing adds grow_by, or doubles the size
    // when grow_by is below 1: 250 buckets with grow_by 100 become 350. If calloc fails, the old
    // array stays and the answer is still 1.
    int32_t newsize;
    if (!buckets)
        newsize = n < 1 ? default_size : n;
    else if (direction < 0)
        newsize = nbuckets / 2 < grow_by ? grow_by : nbuckets / 2;
    else
        newsize = grow_by < 1 ? nbuckets * 2 : nbuckets + grow_by;
    if (newsize < 1) return 1;
    hash_node** fresh = (hash_node**)calloc((size_t)newsize, sizeof(hash_node*));
    if (!fresh) return 1;
    hash_node** old = buckets;
    int32_t oldsize = nbuckets;
    max_depth = 0;
    buckets = fresh;
    nbuckets = newsize;
    for (int32_t i = 0; i < oldsize; i++) {
        for (hash_node* node = old[i]; node;) {
            hash_node* next = node->next;
            // Nodes move by their stored fold, so no key is hashed again; link rebuilds the chain
            // counts and max_depth.
            link(node, index_of(node->fold));
            node = next;
        }
    }
    free(old);
    return 1;
}

void hash_table_delete(hash_table* table) {
    if (!table) return;
    table->destroy();
    delete table;
}

int hash_table_put(hash_table* table, const char* key, const char* value) {
    return table ? table->set(key, value, 1) : 0;
}
