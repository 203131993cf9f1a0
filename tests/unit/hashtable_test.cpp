/*
 * Tests a chained hash table against a small model of its rules. A key's bucket comes from folding
 * the MD5 hex text of the key. A new key goes second in its chain unless the bucket was empty.
 * Tables of 200 or more buckets grow by 100, or halve, as their load changes. The listing and
 * shape helpers read the buckets, chains and counters so that whole tables can be compared. Other
 * tests cover value storage, removal, clearing, NULL and binary values, trimming, searching,
 * statistics and dumps that a waiting Esc key stops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/encodings.h"
#include "incw/hashtable.h"
#include "incw/strings.h"
#include "platform/keyboard.h"
#include "tests/unit/capture.h"

namespace {

// The walk order of a table: buckets in index order, each chain from its first node.
std::vector<std::string> listing(const hash_table& t) {
    std::vector<std::string> keys;
    for (int32_t i = 0; i < t.size(); i++)
        for (hash_node* n = t.table()[i]; n; n = n->next) keys.push_back(n->key);
    return keys;
}

std::string joined(const std::vector<std::string>& keys) {
    std::string s;
    // Keys are joined with newlines and no trailing one, so an empty list gives an empty string.
    for (size_t i = 0; i < keys.size(); i++) s += (i ? "\n" : "") + keys[i];
    return s;
}

std::string md5(const std::string& s) {
    // MD5String writes the digest as 32 hex characters plus a terminator, so 33 bytes hold it.
    char out[33];
    MD5String(out, s.data(), (uint32_t)s.size());
    return out;
}

// A model of the table written from its rules alone: fold of the digest text,
// the chain rule, the resize decision and steps, and a used-bucket counter that
// a rebuild leaves alone. It only adds keys.
struct Model {
    // There is one vector per bucket, kept in chain order, so keys() reproduces the table's walk.
    std::vector<std::vector<std::string>> buckets;
    // used counts buckets that became non-empty and total counts added keys; since the model never
    // removes, neither one ever drops.
    int32_t used = 0, total = 0;
    explicit Model(int32_t size) : buckets((size_t)size) {}
    static uint32_t fold(const std::string& key) {
        uint32_t h = 0;
        // Each hex character of the digest is xored into the running value after doubling it, and
        // overflow wraps as unsigned arithmetic does.
        for (char c : md5(key)) h = h * 2u ^ (unsigned char)c;
        return h;
    }
    std::vector<std::string>& chain(const std::string& key) {
        return buckets[fold(key) % (uint32_t)buckets.size()];
    }
    bool place(const std::string& key) {  // true when the bucket was empty
        auto& c = chain(key);
        // An empty chain takes the key as its head; otherwise the key goes right after the head,
        // so a, b, c, d in one bucket read a, d, c, b.
        c.insert(c.empty() ? c.end() : c.begin() + 1, key);
        return c.size() == 1;
    }
    void add(const std::string& key) {
        int32_t size = (int32_t)buckets.size();
        // The check runs before the duplicate test, so a key that is already present can still
        // trigger a rebuild. At 250 buckets it needs more than 125 used buckets.
        if (size >= 200 && used > 0 && size < 2 * used) {
            double load = (double)total / used;
            // For example, size 250 with load 3.0 grows to 350. Size 150 with load 0.5 would halve
            // to 75 but is held at 100. A load between 1.0 and 2.5 keeps the size.
            int32_t next = load > 2.5 ? size + 100 : load < 1.0 ? std::max(size / 2, 100) : size;
            if (next != size) {
                auto old = std::move(buckets);
                // Old keys are placed again bucket by bucket through place, so their order can
                // differ from the old chains, and used and total stay as they were.
                buckets.assign((size_t)next, {});
                for (auto& c : old)
                    for (auto& k : c) place(k);
            }
        }
        // A key already present changes nothing further, just as a set that replaces a value
        // leaves the counts alone.
        for (auto& k : chain(key))
            if (k == key) return;
        if (place(key)) used++;
        total++;
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> all;
        for (auto& c : buckets) all.insert(all.end(), c.begin(), c.end());
        return all;
    }
};

TEST(HashTable, KeyFoldOfDigestText) {
    // Computed apart from this code, by folding the digest texts by hand:
    // "" -> d41d8cd9..., "a" -> 0cc175b9..., "abc" -> 90015098...
    EXPECT_EQ(hash_table::keyfold(""), 3728067171u);
    EXPECT_EQ(hash_table::keyfold("a"), 276387269u);
    EXPECT_EQ(hash_table::keyfold("abc"), 3155677900u);
    EXPECT_EQ(Model::fold("abc"), 3155677900u);
    hash_table t(1000, 0);
    // hashkey reduces the fold by the table size: 3155677900 % 1000 is 900, and 276387269 % 1000
    // is 269.
    EXPECT_EQ(t.hashkey("abc"), 900u);
    EXPECT_EQ(t.hashkey("a"), 269u);
}

TEST(HashTable, FourKeysFoldAtOnceAsEachAlone) {
    // Every length one block holds, its edges, and longer keys among them.
    std::vector<std::string> keys = {"", "a", "abc", "k0", std::string(55, 'x'), std::string(56, 'y'),
                                     std::string(54, 'z') + "\xff", "tab\there", std::string(120, 'q')};
    for (int n = 1; n <= 64; n++) keys.push_back(std::string((size_t)n, (char)('A' + n % 26)) + std::to_string(n));
    // The window slides by one, so most keys pass through each of the four lanes of keyfolds, and
    // every lane must agree with keyfold.
    for (size_t i = 0; i + 4 <= keys.size(); i++) {
        const char* four[4] = {keys[i].c_str(), keys[i + 1].c_str(), keys[i + 2].c_str(), keys[i + 3].c_str()};
        uint32_t folds[4];
        hash_table::keyfolds(four, folds);
        for (int k = 0; k < 4; k++) EXPECT_EQ(folds[k], hash_table::keyfold(four[k])) << four[k];
    }
}

TEST(HashTable, ChainKeepsOldestFirstThenNewestFirst) {
    // A single bucket forces every key onto one chain.
    hash_table t(1, 0);
    for (const char* k : {"a", "b", "c", "d"}) ASSERT_EQ(t.set(k, "v"), 1);
    EXPECT_EQ(joined(listing(t)), "a\nd\nc\nb");
    // The head node carries the chain's length in its count field.
    EXPECT_EQ(t.table()[0]->count, 4);
    EXPECT_EQ(t.max_depth, 4);
    EXPECT_EQ(t.used_buckets, 1);
}

TEST(HashTable, SmallTablesWalkInBucketOrder) {
    struct Case {
        int32_t size;
        std::vector<std::string> keys;
        const char* order;  // derived by hand from the buckets 4 4 1 0 0 4 1 0 and 0 0 0 1 2
    } cases[] = {
        {5, {"a", "b", "c", "d", "e", "f", "g", "h"}, "d\nh\ne\nc\ng\na\nf\nb"},
        {3, {"alpha", "beta", "gamma", "delta", "epsilon"}, "alpha\ngamma\nbeta\ndelta\nepsilon"},
    };
    // Both sizes are below 200, so neither the table nor the model resizes, and order depends only
    // on the buckets and the chain rule. For size 5, bucket 0 gets d, e, h and reads d, h, e;
    // bucket 1 reads c, g; bucket 4 reads a, f, b.
    for (auto& c : cases) {
        hash_table t(c.size, 0);
        Model m(c.size);
        for (auto& k : c.keys) {
            t.set(k.c_str(), "x");
            m.add(k);
        }
        EXPECT_EQ(joined(listing(t)), c.order) << c.size;
        EXPECT_EQ(joined(m.keys()), c.order) << c.size;
        EXPECT_EQ(t.count(), (int32_t)c.keys.size());
    }
}

TEST(HashTable, TwoThousandKeysGrowInSteps) {
    hash_table t;
    // The model starts at 250, the size of a table built by default.
    Model m(250);
    std::vector<int32_t> sizes;
    for (int i = 0; i < 2000; i++) {
        std::string k = "key" + std::to_string(i);
        ASSERT_EQ(t.set(k.c_str(), k.c_str()), 1);
        m.add(k);
        if (sizes.empty() || sizes.back() != t.size()) sizes.push_back(t.size());
    }
    // Worked out apart from this code from the same rules.
    EXPECT_EQ(sizes, (std::vector<int32_t>{250, 350, 450, 550, 650, 750, 850, 950, 1050, 1150}));
    EXPECT_EQ(t.size(), 1150);
    EXPECT_EQ(t.count(), 2000);
    EXPECT_EQ(t.total_nodes, 2000);
    // 575 used buckets against 1150 sit exactly on the limit: 1150 is not below 2 * 575, so there
    // was no further step.
    EXPECT_EQ(t.used_buckets, 575);
    std::vector<std::string> keys = listing(t);
    EXPECT_EQ(md5(joined(keys)), "b98272807951905eae92e9c62d6a7a43");
    // Besides the digest of the listing, the model must give the very same order.
    EXPECT_EQ(keys, m.keys());
    EXPECT_EQ((std::vector<std::string>(keys.begin(), keys.begin() + 3)),
              (std::vector<std::string>{"key306", "key1391", "key1531"}));
    // Every 97th key is looked up, to show that values followed their keys through each rebuild.
    for (int i = 0; i < 2000; i += 97) {
        std::string k = "key" + std::to_string(i);
        char* v = nullptr;
        ASSERT_EQ(t.get(k.c_str(), &v), 1);
        EXPECT_STREQ(v, k.c_str());
    }
}

TEST(HashTable, SmallTablesNeverResize) {
    // Below 200 buckets the resize rule never applies, however long the chains get.
    hash_table t(100, 0);
    for (int i = 0; i < 2000; i++) t.set(("key" + std::to_string(i)).c_str(), "v");
    EXPECT_EQ(t.size(), 100);
    EXPECT_EQ(t.count(), 2000);
    EXPECT_EQ(t.shouldresize(), 0);
}

TEST(HashTable, DefaultTableGrowsOnceHalfUsedAndLoaded) {
    hash_table t;
    int i = 0;
    while (t.size() == 250) {
        int32_t used = t.used_buckets, total = t.total_nodes;
        t.set(("g" + std::to_string(i++)).c_str(), "v");
        if (t.size() != 250) {
            // Growth waits until more than half of the 250 buckets are used and the mean chain
            // length of the used buckets exceeds 2.5.
            EXPECT_GT(used, 125);
            EXPECT_GT((double)total / used, 2.5);
        }
    }
    EXPECT_EQ(t.size(), 350);
    // The 567th key is the one that grows the table.
    EXPECT_EQ(i, 567);
}

TEST(HashTable, ShrinkHalvesButNotBelowGrowStep) {
    // Halving gives 125 and 105; 150 would give 75, which is held at 100.
    for (auto [from, to] : {std::pair{250, 125}, {210, 105}, {150, 100}}) {
        hash_table t(from, 0);
        for (int i = 0; i < 40; i++) t.set(("s" + std::to_string(i)).c_str(), "v");
        // A negative step shrinks whatever the load is, and all 40 keys survive.
        EXPECT_EQ(t.resize(-1, 0), 1);
        EXPECT_EQ(t.size(), to);
        EXPECT_EQ(t.count(), 40);
        // A zero step answers 0.
        EXPECT_EQ(t.resize(0, 0), 0);
    }
}

TEST(HashTable, RebuildKeepsUsedBucketCount) {
    hash_table t(10, 0);
    for (int i = 0; i < 30; i++) t.set(("r" + std::to_string(i)).c_str(), "v");
    int32_t used = t.used_buckets;
    // A positive step adds 100 buckets, here taking 10 to 110, even though the table is below 200.
    t.resize(1, 0);
    EXPECT_EQ(t.size(), 110);
    // used_buckets is not recounted after the rebuild, although the 30 keys now spread over 110
    // buckets.
    EXPECT_EQ(t.used_buckets, used);
    EXPECT_EQ(t.entries, 30);
    EXPECT_EQ(t.total_nodes, 30);
}

TEST(HashTable, NullValueInEmptyBucketStaysNull) {
    hash_table t(1, 0);
    // The first node in an empty bucket keeps the NULL exactly as given.
    ASSERT_EQ(t.set("first", nullptr), 1);
    ASSERT_EQ(t.set("second", nullptr), 1);  // a chained node gets the empty text
    char* v = (char*)"x";
    EXPECT_EQ(t.get("first", &v), 1);
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(t.get("second", &v), 1);
    EXPECT_STREQ(v, "");
    int32_t n = -1;
    // keys, values and lists leave out the node whose value is NULL, so each of them sees only
    // second.
    char** keys = t.keys(&n);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(keys[0], "second");
    strarrayfree(&keys, n);
    char** values = t.values(&n);
    EXPECT_EQ(n, 1);
    strarrayfree(&values, n);
    char **k = nullptr, **vs = nullptr;
    EXPECT_EQ(t.lists(&k, &vs), 1);
    EXPECT_STREQ(k[0], "second");
    EXPECT_STREQ(vs[0], "");
    strarrayfree(&k, 1);
    strarrayfree(&vs, 1);
}

TEST(HashTable, SetReplacesAndCountStays) {
    hash_table t;
    t.set("k", "one");
    t.set("k", "two");
    // Setting NULL on an existing key stores the empty text instead.
    t.set("k", nullptr);
    EXPECT_EQ(t.count(), 1);
    char* v = nullptr;
    EXPECT_EQ(t.get("k", &v), 1);
    EXPECT_STREQ(v, "");
    t.set("k", "three");
    t.get("k", &v);
    // The node's own value is passed back in, and it must survive being replaced by itself.
    t.set("k", v);  // its own text
    t.get("k", &v);
    EXPECT_STREQ(v, "three");
}

TEST(HashTable, ValuesMoveBetweenTheNodeAndTheHeap) {
    // A value lives in its node while it fits the room it was made with; a
    // new value may be a part of the old one.
    hash_table t;
    ASSERT_EQ(t.add("k", "abc"), 1);
    std::string longer(100, 'x');
    struct Step {
        const char* value;  // NULL: the current value from its skip-th byte
        size_t skip;
        std::string expect;
    } steps[] = {
        {"abcdefg", 0, "abcdefg"},      // still fits
        {longer.c_str(), 0, longer},    // to the heap
        {nullptr, 3, longer.substr(3)}, // a part of a heap value
        {"ab", 0, "ab"},                // back into the room
        {nullptr, 1, "b"},              // a part of a value in the room
        {nullptr, 0, "b"},              // its own text
    };
    char* v = nullptr;
    for (auto& st : steps) {
        ASSERT_EQ(t.get("k", &v), 1);
        // A NULL step passes a pointer into the current value, so set has to read its source
        // before it moves or reuses the storage.
        ASSERT_EQ(t.set("k", st.value ? st.value : v + st.skip), 1);
        ASSERT_EQ(t.get("k", &v), 1);
        EXPECT_EQ(std::string(v), st.expect);
    }
    // A node created with a NULL value still takes a later value.
    t.set("n", nullptr);
    t.set("n", "now");
    ASSERT_EQ(t.get("n", &v), 1);
    EXPECT_STREQ(v, "now");
}

TEST(HashTable, LongKeysAndValuesOutgrowThePool) {
    // Nodes too large for the pool's pieces, heap values, and both kinds
    // removed, cleared and destroyed (the leak checker watches the rest).
    hash_table t;
    std::string big_key(300, 'k'), big_value(400, 'v');
    for (int i = 0; i < 20; i++) {
        std::string k = (i % 2 ? big_key : "k") + std::to_string(i);
        // Keys with i divisible by 3 go through set with the big value and the rest through add
        // with a short one; every fourth key is then set big again.
        ASSERT_EQ(i % 3 ? t.add(k.c_str(), "short") : t.set(k.c_str(), big_value.c_str()), 1);
        if (i % 4 == 0) {
            ASSERT_EQ(t.set(k.c_str(), big_value.c_str()), 1);
        }
    }
    // Removing one long key and one short key leaves 18 of the 20.
    EXPECT_EQ(t.remove((big_key + "1").c_str()), 1);
    EXPECT_EQ(t.remove("k0"), 1);
    char* v = nullptr;
    ASSERT_EQ(t.get((big_key + "5").c_str(), &v), 1);
    EXPECT_STREQ(v, "short");
    ASSERT_EQ(t.get("k4", &v), 1);
    EXPECT_EQ(std::string(v), big_value);
    EXPECT_EQ(t.count(), 18);
    // After clear the table is still usable for adds before destroy.
    t.clear();
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.get("k4", &v), 0);
    t.add((big_key + "x").c_str(), big_value.c_str());
    t.add("y", "z");
    t.destroy();
}

TEST(HashTable, KeysDifferingInCaseNeverReachEachOther) {
    // One bucket, so every key shares a chain.
    hash_table t(1, 0);
    t.set("Ab", "upper");
    t.set("ab", "lower");
    char* v = nullptr;
    // Lookup compares case exactly, so AB finds neither key even though all keys share one chain.
    EXPECT_EQ(t.get("AB", &v), 0);
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(t.get("Ab", &v), 1);
    EXPECT_STREQ(v, "upper");
    EXPECT_EQ(t.get("ab", &v), 1);
    EXPECT_STREQ(v, "lower");
    EXPECT_EQ(t.remove("AB"), 0);
    EXPECT_EQ(t.remove("ab"), 1);
    EXPECT_EQ(t.get("Ab", &v), 1);
    EXPECT_STREQ(v, "upper");
    EXPECT_EQ(t.count(), 1);
    // The linear scan is the one way to match without regard to case.
    EXPECT_EQ(t.findlinear("aB", &v, 1), 1);
    EXPECT_STREQ(v, "upper");
    EXPECT_EQ(t.findlinear("aB", &v, 0), 0);
}

TEST(HashTable, RemoveKeepsChainsAndCounts) {
    hash_table t(1, 0);
    for (const char* k : {"a", "b", "c", "d"}) t.set(k, k);
    EXPECT_EQ(t.remove("a"), 1);  // the first node: the next one leads
    EXPECT_EQ(joined(listing(t)), "d\nc\nb");
    // The chain length moves to the new head, d.
    EXPECT_EQ(t.table()[0]->count, 3);
    EXPECT_EQ(t.remove("c"), 1);
    EXPECT_EQ(t.table()[0]->count, 2);
    EXPECT_EQ(t.remove("zz"), 0);
    EXPECT_EQ(t.remove(nullptr), 0);
    t.remove("d");
    t.remove("b");
    // Removing the last node empties the bucket and brings used_buckets back to 0.
    EXPECT_EQ(t.table()[0], nullptr);
    EXPECT_EQ(t.used_buckets, 0);
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.total_nodes, 0);
}

TEST(HashTable, ClearDestroyAndNulls) {
    hash_table t;
    for (int i = 0; i < 50; i++) t.set(("c" + std::to_string(i)).c_str(), "v");
    // clear keeps all 250 buckets and zeroes the counters.
    EXPECT_EQ(t.clear(), 1);
    EXPECT_EQ(t.size(), 250);
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.used_buckets, 0);
    EXPECT_TRUE(listing(t).empty());
    EXPECT_EQ(t.set(nullptr, "v"), 0);
    EXPECT_EQ(t.findnode(nullptr), nullptr);
    t.set("x", "1");
    // After destroy, each call on the table answers 0 or NULL until resize builds it again.
    t.destroy();
    EXPECT_EQ(t.table(), nullptr);
    EXPECT_EQ(t.size(), 0);
    EXPECT_EQ(t.node_size, 0);
    EXPECT_EQ(t.set("x", "1"), 0);
    EXPECT_EQ(t.get("x", nullptr), 0);
    // With 20 as its second argument, resize rebuilds the destroyed table at 20 buckets.
    EXPECT_EQ(t.resize(1, 20), 1);  // built again
    EXPECT_EQ(t.size(), 20);
    EXPECT_EQ(t.set("x", "1"), 1);
    EXPECT_EQ(hash_table::freechains(nullptr, 5, 0), 0);
}

TEST(HashTable, FindValueMatchesByLengthAndNumber) {
    hash_table t(1, 0);
    t.set("k1", "apple");
    t.set("k2", "Apricot");
    t.set("k3", "apple");
    // chain order: k1, k3, k2
    EXPECT_STREQ(t.findvalue("apple", 0, 0, 0), "k1");
    EXPECT_STREQ(t.findvalue("apple", 0, 0, 2), "k3");
    EXPECT_EQ(t.findvalue("apple", 0, 0, 3), nullptr);
    // Comparing two characters without case, the matches in chain order are apple, apple and
    // Apricot, so the third is k2; with exact case, AP matches nothing.
    EXPECT_STREQ(t.findvalue("AP", 1, 2, 3), "k2");
    EXPECT_EQ(t.findvalue("AP", 0, 2, 0), nullptr);
    EXPECT_EQ(t.findvalue("", 0, 0, 0), nullptr);
    EXPECT_EQ(t.findvalue(nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(t.findlinear("", nullptr, 0), 0);
}

TEST(HashTable, TrimValuesByMode) {
    struct Case {
        const char* chars;
        int mode;
        const char* want;
    } cases[] = {{nullptr, 0, "a b"}, {"", 1, "a b \t"}, {" \t", 2, "\t a b"}, {"\t a", 0, "b"}};
    for (auto& c : cases) {
        hash_table t;
        t.set("k", "\t a b \t");
        EXPECT_EQ(t.trimvalues(c.chars, c.mode), 0);
        char* v = nullptr;
        t.get("k", &v);
        EXPECT_STREQ(v, c.want) << c.mode;
    }
}

TEST(HashTable, BinaryTablesRefuseWalks) {
    hash_table t(10, 1);
    // A binary table stores the pointer it is given, so get hands back the same address.
    static char payload[] = "p";
    t.set("k", payload);
    char* v = nullptr;
    EXPECT_EQ(t.get("k", &v), 1);
    EXPECT_EQ(v, payload);
    int32_t n = 5;
    // The listing walks refuse a binary table and set the count to zero.
    EXPECT_EQ(t.keys(&n), nullptr);
    EXPECT_EQ(n, 0);
    char **k = nullptr, **vs = nullptr;
    EXPECT_EQ(t.lists(&k, &vs), 0);
    EXPECT_EQ(t.findlinear("k", &v, 0), 0);
}

TEST(HashTable, ListsNeedEmptyHolders) {
    hash_table t;
    t.set("a", "1");
    char* held = strdup("x");
    char** k = &held;
    char** v = nullptr;
    // k already points at a held value, so lists refuses and leaves v untouched.
    EXPECT_EQ(t.lists(&k, &v), 0);
    EXPECT_EQ(v, nullptr);
    free(held);
}

TEST(HashTable, StatisticsOfEmptyAndFilledTables) {
    hash_table t;
    std::string out = capture_stdout([&] { t.statistics(); });
    EXPECT_NE(out.find("0 entries in table, 250 bucket(s) (0.00% use)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Buckets with  0 or more entries: 250\t(Total: 0)\n"), std::string::npos);
    EXPECT_NE(out.find("Mean search distance per entry: 0.00\n"), std::string::npos);

    hash_table one(1, 0);
    for (int i = 0; i < 12; i++) one.set(("s" + std::to_string(i)).c_str(), "v");
    out = capture_stdout([&] { one.statistics(); });
    // The single bucket holds all 12 keys, which places it in the band of 10 or more.
    EXPECT_NE(out.find("12 entries in table, 1 bucket(s) (100.00% use)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Buckets with 10 or more entries: 1\t(Total: 12)\n"), std::string::npos);
    EXPECT_NE(out.find("Mean search distance per entry: 12.00\n"), std::string::npos);
}

// Keys that are no Esc, so a dump runs to its end.
struct KeysWaiting {
    // keyboard_test_begin queues the given keys for the dump to read; by default they are 100 x
    // characters and no Esc.
    explicit KeysWaiting(const std::string& keys = std::string(100, 'x')) { keyboard_test_begin(keys, false); }
    ~KeysWaiting() { keyboard_test_end(); }
};

TEST(HashTable, DumpShowsEveryBucketAndNoMore) {
    KeysWaiting keys;
    hash_table t(3, 0);
    for (const char* k : {"alpha", "beta", "gamma", "delta", "epsilon"}) t.set(k, "v");
    // The first argument limits the buckets shown: 10 covers all three, while 1 shows only bucket
    // 0 with alpha, gamma and beta.
    std::string plain = capture_stdout([&] { t.dump(10, 0, 1); });
    EXPECT_EQ(plain, "alpha v\ngamma v\nbeta v\ndelta v\nepsilon v\n");
    std::string first = capture_stdout([&] { t.dump(1, 0, 1); });
    EXPECT_EQ(first, "alpha v\ngamma v\nbeta v\n");
    std::string html = capture_stdout([&] { t.dump(0, 1, 0); });
    EXPECT_EQ(html.rfind("<pre>\n", 0), 0u);
    EXPECT_NE(html.find("chained nodes:3\n"), std::string::npos);
    EXPECT_NE(html.find("key:'alpha' => 'v'\n"), std::string::npos);
    // Found:3 of Root size:3 means every bucket is used, and Max depth:3 is the length of bucket
    // 0's chain.
    EXPECT_NE(html.find("Root size:3 Found:3 (100.00%) Max depth:3 Nodes:5\n"), std::string::npos) << html;
    EXPECT_EQ(html.substr(html.size() - 7), "</pre>\n");

    hash_table longv(1, 0);
    longv.set("k", "abcdefghijklmnopqrstuvwxyz0123456789");
    // Values too long for the dump are cut to 30 characters followed by dots.
    std::string cut = capture_stdout([&] { longv.dump(0, 0, 0); });
    EXPECT_NE(cut.find("=> 'abcdefghijklmnopqrstuvwxyz0123...'\n"), std::string::npos) << cut;
}

TEST(HashTable, EscStopsDump) {
    hash_table t(3, 0);
    for (const char* k : {"alpha", "beta", "gamma", "delta", "epsilon"}) t.set(k, "v");
    {
        KeysWaiting keys("x\x1b");
        // With an Esc waiting as the second key, only bucket 0's chain is printed.
        EXPECT_EQ(capture_stdout([&] { t.dump(0, 0, 1); }), "alpha v\ngamma v\nbeta v\n");
    }
    KeysWaiting keys("\x1b");
    std::string out = capture_stdout([&] { t.dump(0, 0, 0); });
    // With an Esc waiting first, the report stops before any bucket is counted.
    EXPECT_NE(out.find("Root size:3 Found:0 (0.00%)"), std::string::npos) << out;
}

TEST(HashTable, PrintFields) {
    hash_table t(2, 0);
    t.set("a", "1");
    std::string out = capture_stdout([&] { t.printfields(5); });
    // bucket_count is 1 because only one of the two buckets holds a key.
    EXPECT_NE(out.find("table size:\t2\nbucket_count:\t1\ntotal nodes:\t1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("is_binary:\tFalse\nignore_case:\tTrue\n"), std::string::npos);
    EXPECT_EQ(out.find("root node: 2"), std::string::npos);
    // Key a lands in bucket 1 because its fold, 276387269, is odd.
    EXPECT_NE(out.find("root node: 1->"), std::string::npos);
    t.destroy();
    out = capture_stdout([&] { t.printfields(5); });
    // A destroyed table prints only its NULL table and a size of 0.
    EXPECT_EQ(out, "table:\t\tNULL\ntable size:\t0\n");
}

// Everything that a walk or a report can see of a table.
std::string shape(const hash_table& t) {
    // After the key order, the shape adds the counters and each used bucket's head count.
    std::string s = joined(listing(t));
    s += "|size " + std::to_string(t.size()) + " count " + std::to_string(t.count()) + " entries " +
         std::to_string(t.entries) + " used " + std::to_string(t.used_buckets) + " total " +
         std::to_string(t.total_nodes) + " depth " + std::to_string(t.max_depth) + " counts";
    for (int32_t i = 0; i < t.size(); i++)
        if (t.table()[i]) s += " " + std::to_string(t.table()[i]->count);
    return s;
}

// A table filled by add ends as the same sets leave one, whatever came
// between: updates (whose resize checks count while keys wait), removals,
// clearing, lookups of waiting keys and walks that place them.
TEST(HashTable, AddEndsAsSetWould) {
    for (unsigned seed : {1u, 2u, 3u}) {
        hash_table a, b, c;  // c: update in place of add for a key it holds
        std::vector<std::string> keys;
        uint32_t r = seed;
        // A fixed linear congruential generator makes each seed's run repeatable, and the bits
        // above the low 8 choose the value.
        auto next = [&r](uint32_t n) {
            r = r * 1103515245u + 12345u;
            return (r >> 8) % n;
        };
        for (int step = 0; step < 6000; step++) {
            // Out of 100: 55 are new keys, 30 updates, 7 lookups, 5 removals and 2 full
            // comparisons, and the last slot clears all three tables one time in 20.
            uint32_t op = next(100);
            std::string value = "v" + std::to_string(step);
            if (op < 55 || keys.empty()) {
                // Keys are drawn from 4000 names, so the list can hold the same key twice or a key
                // that was already removed.
                std::string k = "k" + std::to_string(next(4000));
                a.set(k.c_str(), value.c_str());
                ASSERT_EQ(b.add(k.c_str(), value.c_str()), 1);
                ASSERT_EQ(c.add(k.c_str(), value.c_str()), 1);
                keys.push_back(k);
            } else if (op < 85) {
                const std::string& k = keys[next((uint32_t)keys.size())];
                a.set(k.c_str(), value.c_str());
                ASSERT_EQ(b.add(k.c_str(), value.c_str()), 1);
                hash_node* node = c.findnode(k.c_str());
                // c updates a found node in place, so its counters, changes included, must still
                // match b's adds.
                ASSERT_EQ(node ? c.update(node, value.c_str()) : c.add(k.c_str(), value.c_str()), 1);
            } else if (op < 92) {
                const std::string& k = keys[next((uint32_t)keys.size())];
                char *va = nullptr, *vb = nullptr;
                ASSERT_EQ(a.get(k.c_str(), &va), b.get(k.c_str(), &vb)) << k;
                if (va) {
                    EXPECT_STREQ(va, vb);
                }
                EXPECT_EQ(a.count(), b.count());
            } else if (op < 97) {
                std::string k = keys[next((uint32_t)keys.size())];
                EXPECT_EQ(a.remove(k.c_str()), b.remove(k.c_str())) << k;
                c.remove(k.c_str());
            } else if (op < 99) {
                ASSERT_EQ(shape(a), shape(b)) << "seed " << seed << " step " << step;
                ASSERT_EQ(shape(b), shape(c)) << "seed " << seed << " step " << step;
                ASSERT_EQ(b.changes, c.changes);
            } else if (next(20) == 0) {
                a.clear();
                b.clear();
                c.clear();
                keys.clear();
            }
        }
        EXPECT_EQ(shape(a), shape(b)) << seed;
        EXPECT_EQ(shape(b), shape(c)) << seed;
        // Each seed must have grown past the default 250 buckets, so the resize path has run.
        EXPECT_GT(a.size(), 250) << seed;
    }
}

TEST(HashTable, ChecksOfUpdatesWhileKeysWaitResizeAsSetsDo) {
    // 566 keys fill a default table to the edge of its first growth (see
    // above); the checks of the updates after them grow it, twice.
    hash_table a, b;
    // After 566 keys the table already meets the growth rule, so the next set or add grows it,
    // even for a key that is already present.
    for (int i = 0; i < 566; i++) {
        std::string k = "g" + std::to_string(i);
        a.set(k.c_str(), "v");
        b.add(k.c_str(), "v");
    }
    EXPECT_EQ(b.count(), 566);
    for (int i = 0; i < 3; i++) {
        a.set("g0", "w");
        b.add("g0", "w");
    }
    EXPECT_GT(a.size(), 350);
    EXPECT_EQ(shape(a), shape(b));
    for (int i = 0; i < 200; i++) {
        std::string k = "late" + std::to_string(i);
        a.set(k.c_str(), "x");
        b.add(k.c_str(), "x");
        // Updating g1 between new keys runs the resize check on each update as well.
        a.set("g1", k.c_str());
        b.add("g1", k.c_str());
    }
    EXPECT_EQ(shape(a), shape(b));
    char* v = nullptr;
    EXPECT_EQ(b.get("g0", &v), 1);
    EXPECT_STREQ(v, "w");
    // A NULL value takes set's road: its node depends on its bucket.
    hash_table c(1, 0);
    ASSERT_EQ(c.add("a", "1"), 1);
    ASSERT_EQ(c.add("b", nullptr), 1);
    EXPECT_EQ(joined(listing(c)), "a\nb");
    EXPECT_EQ(c.get("b", &v), 1);
    EXPECT_STREQ(v, "");
}

TEST(HashTable, DeleteAndPutHelpers) {
    hash_table* t = new hash_table();
    // hash_table_put answers 1 on success and 0 for a NULL table, and hash_table_delete is also
    // called with NULL.
    EXPECT_EQ(hash_table_put(t, "k", "v"), 1);
    EXPECT_EQ(hash_table_put(nullptr, "k", "v"), 0);
    hash_table_delete(t);
    hash_table_delete(nullptr);
}

}  // namespace
