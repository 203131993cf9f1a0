// Heap block service: how many bytes a block from malloc may be read over.
#pragma once
#include <cstddef>

// The usable size of a block that malloc, calloc, realloc or strdup gave
// (at least the size asked for); 0 for NULL.
size_t heap_block_size(const void* block);
