#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "incw/nodepool.h"

namespace {

TEST(NodePool, PiecesOfOneSizeComeBackAndNeverOverlap) {
    node_pool pool;
    // 40 and 48 bytes round to the same size; 49 does not.
    char* a = (char*)pool.take(40);
    char* b = (char*)pool.take(48);
    ASSERT_TRUE(a && b);
    EXPECT_EQ((uintptr_t)a % 16, 0u);
    EXPECT_EQ(b - a, 48);
    pool.give(a, 40);
    EXPECT_EQ(pool.take(49), (void*)(b + 48));  // another size: a new piece
    EXPECT_EQ(pool.take(48), (void*)a);         // the one given back
    // Thousands of pieces across growing blocks, each written whole.
    std::set<char*> seen;
    for (int i = 0; i < 5000; i++) {
        size_t n = 16 + (size_t)(i % 15) * 16;
        char* p = (char*)pool.take(n);
        ASSERT_NE(p, nullptr);
        memset(p, i & 0xff, n);
        EXPECT_TRUE(seen.insert(p).second);
    }
    pool.release();
    EXPECT_EQ(pool.blocks, nullptr);
    EXPECT_NE(pool.take(32), nullptr);  // usable again
}

TEST(NodePool, LargePiecesAreTheirOwn) {
    node_pool pool;
    void* big = pool.take(node_pool::largest + 1);
    ASSERT_NE(big, nullptr);
    memset(big, 1, node_pool::largest + 1);
    EXPECT_EQ(pool.blocks, nullptr);  // no block was cut for it
    pool.give(big, node_pool::largest + 1);  // freed at once (the leak checker would see it otherwise)
    pool.give(nullptr, 8);
}

}  // namespace
