// node_pool: blocks, pieces and the lists of pieces given back.
#include "incw/nodepool.h"

#include <cstdlib>
#include <cstring>

static const size_t first_block = 1024;
static const size_t last_block = 64 * 1024;

node_pool::node_pool() : blocks(nullptr), rest(nullptr), rest_bytes(0), next_block(first_block) {
    memset(spare, 0, sizeof spare);
}

// Starts a new block; whatever the previous block had left stays unused until release frees it.
void* node_pool::take_new(size_t n) {
    if (n > largest) return malloc(n);
    // Rounded up to a multiple of 16: n = 20 takes 32 bytes.
    size_t size = (n + step - 1) & ~(step - 1);
    // The block's first step holds the chain; the pieces follow it.
    char* block = (char*)malloc(next_block);
    if (!block) return nullptr;
    *(void**)block = blocks;
    blocks = block;
    rest = block + step;
    rest_bytes = next_block - step;
    // Block sizes go 1024, 2048, and so on up to 65536, and then stay there.
    if (next_block < last_block) next_block *= 2;
    void* p = rest;
    rest += size;
    rest_bytes -= size;
    return p;
}

void node_pool::give(void* p, size_t n) {
    if (!p) return;
    if (n > largest) {
        free(p);
        return;
    }
    size_t size = (n + step - 1) & ~(step - 1);
    *(void**)p = spare[size / step];
    spare[size / step] = p;
}

// Pieces above largest came from malloc and lie in no block; only give frees them.
void node_pool::release() {
    while (blocks) {
        void* older = *(void**)blocks;
        free(blocks);
        blocks = older;
    }
    rest = nullptr;
    rest_bytes = 0;
    next_block = first_block;
    memset(spare, 0, sizeof spare);
}
