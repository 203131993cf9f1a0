// node_pool: the memory of one hash table's nodes, cut from blocks that are
// freed together. A piece given back waits on the list of its size for the
// next node of that size; pieces above the largest size come from malloc.
#pragma once
#include <cstddef>

struct node_pool {
    static const size_t step = 16;      // piece sizes are rounded up to a multiple of this
    static const size_t largest = 256;  // the largest piece cut from a block

    void* blocks;        // the blocks, newest first, each chained through its first word
    char* rest;          // the unused end of the newest block
    size_t rest_bytes;   // its length
    size_t next_block;   // the size of the next block (they double up to a limit)
    void* spare[largest / step + 1];  // pieces given back, by size / step, chained through their first word

    node_pool();
    ~node_pool() { release(); }
    node_pool(const node_pool&) = delete;
    node_pool& operator=(const node_pool&) = delete;

    // A piece of n bytes (aligned for any node); NULL without memory.
    void* take(size_t n) {
        size_t size = (n + step - 1) & ~(step - 1);
        if (n <= largest) {
            void*& list = spare[size / step];
            if (list) {
                void* p = list;
                list = *(void**)p;
                return p;
            }
            if (rest_bytes >= size) {
                void* p = rest;
                rest += size;
                rest_bytes -= size;
                return p;
            }
        }
        return take_new(n);
    }
    // Gives back a piece that take(n) answered.
    void give(void* p, size_t n);
    // Frees every block; every piece is gone.
    void release();

private:
    // A piece that needs a new block, or malloc.
    void* take_new(size_t n);
};
