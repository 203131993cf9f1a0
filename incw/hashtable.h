// hash_table: chained hash table of string keys mapped to string values, both
// owned by the table as heap copies. Arrays, dictionaries and the command
// profile table are hash tables.
//
// The bucket of a key comes from its MD5 digest text folded to one integer
// (hashkey). A key that lands in an empty bucket becomes its first node; every
// later key of that bucket goes directly after the first node. Walks visit the
// buckets in index order and each chain from its first node, so the oldest key
// of a bucket comes first, then the others newest first. Scripts see this
// order, so it must not change.
//
// Tables of 200 buckets or more grow by grow_by buckets, or shrink to half,
// before a set when their used buckets' mean chain length leaves 1.0 .. 2.5.
//
// Finding a key does not digest it: beside the buckets, every node is also
// chained into a lookup index by a cheap hash of its key (quickhash), whose
// slot count is a power of two that grows with the nodes. The index has no
// say in any order; the digest is taken once, when a key is placed.
//
// A key stored with add may wait for its place: it is found at once through
// the index, but digested and put into its bucket only when something looks
// at the buckets or their counts through a member function (settle), after
// the resize checks that its set would have made (the waiting keys are
// digested first, four side by side). The buckets then are as the same sets
// would have left them. Code that reads the fields of a table
// filled by add calls settle first.
#pragma once
#include <cstddef>
#include <cstdint>

#include "incw/nodepool.h"

struct hash_node {
    hash_node* next;  // the next node of the same bucket
    hash_node* also;  // the next node of the same lookup slot
    char* key;        // the key's text, held in the node's own allocation after the value room
    char* value;      // may be NULL; not owned while is_binary; the room or a heap text
    int32_t count;    // chain length, kept in the first node of a bucket only
    uint32_t fold;    // the key's keyfold, kept so that a rebuild does not digest it again
    uint32_t quick;   // the key's quickhash, its lookup slot and a first test of equality
    uint32_t room;    // bytes for a value text in the node's allocation, right after the node (0: none)
};

// The value room of a node: the value is there, and not a heap text of its own, when it points here.
inline char* hash_node_room(hash_node* node) { return (char*)(node + 1); }
// The bytes of a node's allocation: the node, its value room and its key.
size_t hash_node_bytes(const hash_node* node);

struct hash_table {
    hash_node** buckets;   // the bucket array; NULL in a bucket means empty
    int32_t used_buckets;  // buckets that hold a chain (a rebuild keeps the count as it is)
    int32_t total_nodes;
    int32_t nbuckets;  // the bucket count
    int32_t entries;
    int32_t max_depth;  // longest chain seen since the last rebuild
    int32_t grow_by;
    int32_t node_size;
    double max_load;
    int16_t ignore_case;
    int16_t is_binary;  // values are not owned, printed as integers; walks refuse
    hash_node** lookup;    // the lookup index: slots of nodes chained through also; NULL before the first node
    uint32_t lookup_mask;  // the slot count less one (the count is a power of two)
    hash_node* waiting;       // nodes stored by add that wait for their bucket, oldest first,
                              // chained through next; a waiting node's count holds the resize
                              // checks made between it and the node before it
    hash_node* waiting_last;  // the newest waiting node
    int32_t waiting_checks;   // resize checks made since the newest waiting node
    node_pool pool;           // the memory of the nodes
    int32_t loose;            // heap values plus nodes larger than a pool piece: what freeing
                              // every node must free one by one (none: the pool goes whole)
    uint32_t changes = 0;     // counts the calls that may change the pairs or their order (set,
                              // add, remove, clear, trimvalues, resize, destroy): what a reader
                              // works out from the table holds while the count stands

    // size <= 0 builds 250 buckets.
    hash_table(int32_t size, int16_t is_binary);
    hash_table();  // 250 buckets, text values
    ~hash_table();
    hash_table(const hash_table&) = delete;
    hash_table& operator=(const hash_table&) = delete;

    // Frees the value (unless is_binary) of every node of the array, and the
    // nodes too large for a pool, then the array; 1, or 0 for a NULL array.
    // The other nodes go with their table's pool.
    static int freechains(hash_node** table, int32_t size, int16_t is_binary);
    // Frees everything and leaves an empty table without a bucket array.
    void destroy();
    // Empties every bucket; the bucket array and its size stay. Answers 1.
    int clear();

    // Stores a heap copy of value under key; 1 done, 0 no bucket array, NULL
    // key or no memory. Keys are compared byte for byte.
    int set(const char* key, const char* value, int resize_first = 1);
    // set(key, value, 1) for a value that is not NULL, whose new key's place
    // in the buckets may wait (see above).
    int add(const char* key, const char* value);
    // Places the waiting keys.
    void settle() const {
        if (waiting) const_cast<hash_table*>(this)->place_waiting();
    }
    hash_node* findnode(const char* key);
    // add(key, value) for the key of a node findnode just found, without
    // finding it again (value not NULL, the table not binary).
    int update(hash_node* node, const char* value);
    // 1 and the stored value (possibly NULL) through *value when given; else
    // NULL there and 0.
    int get(const char* key, char** value);
    // Deletes the node of key; 1 done, 0 when there is none.
    int remove(const char* key);
    int32_t count() const { return entries; }
    int32_t size() const {
        settle();
        return nbuckets;
    }
    hash_node** table() const {
        settle();
        return buckets;
    }

    // Whole-table walks, in bucket order, over the nodes whose value is not
    // NULL; they refuse a binary table (NULL or 0).
    char** values(int32_t* count);
    char** keys(int32_t* count);
    // Both holders must be NULL; answers the count.
    int32_t lists(char*** keys, char*** values);
    // The same walk without copies: visit(key, value) for each node whose
    // value is not NULL (none for a binary table); answers how many.
    template <typename Visit>
    int32_t each(Visit&& visit) const {
        settle();
        if (is_binary || !buckets) return 0;
        int32_t n = 0;
        for (int32_t i = 0; i < nbuckets; i++) {
            for (const hash_node* node = buckets[i]; node; node = node->next) {
                if (!node->value) continue;
                visit(node->key, node->value);
                n++;
            }
        }
        return n;
    }
    // Scans every bucket for key (byte for byte, or without regard to case);
    // 1 and its value through *value when given, else 0.
    int findlinear(const char* key, char** value, int16_t ignore_case);
    // The key (the table's own text) of the first or nth (from 1) node whose
    // value matches: its first n characters when n > 0, else the whole text.
    char* findvalue(const char* value, int16_t ignore_case, int32_t n, int32_t nth);
    // Trims every value in place: mode 0 both ends, 1 left, 2 right; the set
    // is tab and blank when chars is NULL or empty. Answers 0.
    int trimvalues(const char* chars, int mode);

    // Console reports.
    void statistics();
    void dump(int32_t limit, int16_t html, int16_t plain);
    void printfields(int32_t n);

    // +1 grow, -1 shrink, 0 keep.
    int shouldresize();
    // Rebuilds with a new size in the direction given (n is the size of the
    // first build of a table without buckets). 0 for direction 0, else 1.
    int resize(int direction, int32_t n);
    // The bucket index of a key: its keyfold modulo the bucket count.
    uint32_t hashkey(const char* key) const;
    uint32_t index_of(uint32_t fold) const { return nbuckets > 0 ? fold % (uint32_t)nbuckets : 0; }
    // The key's MD5 digest text folded into 32 bits: h = (h * 2) XOR c.
    static uint32_t keyfold(const char* key);
    // The keyfold of each of four keys, into folds, the four digests made
    // side by side.
    static void keyfolds(const char* const keys[4], uint32_t folds[4]);
    // The lookup index's hash of a key (FNV-1a), and through *length the
    // key's length when asked.
    static uint32_t quickhash(const char* key, size_t* length);

private:
    void build(int32_t size);
    void link(hash_node* node, uint32_t index);
    // The node of key in the lookup index, whose quickhash is quick; NULL when there is none.
    hash_node* lookfor(const char* key, uint32_t quick) const;
    // Chains a new node into the lookup index, first doubling the index when
    // it holds as many nodes as slots; false when there is no memory for it.
    bool index_node(hash_node* node);
    // Takes a node out of the lookup index.
    void unindex_node(hash_node* node);
    void free_lookup();
    // Stores a copy of value (not NULL) as the node's value, in its room when
    // it fits; 0 without memory.
    int replace_value(hash_node* node, const char* value);
    // A new node of key (length bytes) with a copy of value in its room, or
    // with no room and value itself when is_binary; NULL without memory.
    hash_node* new_node(const char* key, size_t length, uint32_t quick, const char* value);
    // Frees a node and the value it owns.
    void free_node(hash_node* node);
    // Frees every node and value, the waiting ones too, and empties the index.
    void drop_nodes();
    // The resize check of a set: rebuilds when shouldresize asks for it.
    void check_size();
    int resize_due() const;
    int rebuild(int direction, int32_t n);
    // Links a new node, its key's fold known, into its bucket.
    void place(hash_node* node);
    void place_waiting();
};

// Destroys the table and frees it; nothing for NULL.
void hash_table_delete(hash_table* table);

// Stores a heap copy of the value under the key (hash_table::set).
int hash_table_put(hash_table* table, const char* key, const char* value);
