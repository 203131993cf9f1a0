/*
 * Usable heap block size via malloc_usable_size, with 0 for NULL.
 */
#include "platform/heapblock.h"

#include <malloc.h>

size_t heap_block_size(const void* block) {
    return block ? malloc_usable_size(const_cast<void*>(block)) : 0;
}
