// Texts added to the end of a variable's value: its buffer's growth and the
// append's end.
#include "interp/textappend.h"

#include <cstdint>
#include <cstdlib>

#include "interp/resultlend.h"
#include "platform/heapblock.h"

namespace {

// Clamps a heap block size to what a 32-bit room count holds; a larger block is recorded as
// UINT32_MAX, which only understates it.
inline uint32_t known_room(size_t room) { return (uint32_t)(room <= UINT32_MAX ? room : UINT32_MAX); }

}  // namespace

char* oxlinTextAppendRoom(OxlinVar* var, size_t total) {
    oxlinValueChanging(var);
    char* buffer = var->val;
    // total is the length after the append, plus one byte for the terminator; the recorded room is
    // tried before asking the heap for the block's real size.
    if (buffer && var->room >= total + 1) return buffer;
    if (buffer) {
        size_t room = heap_block_size(buffer);
        if (room >= total + 1) {
            var->room = known_room(room);
            return buffer;
        }
    }
    // Asks for a quarter more than needed, so repeated appends reallocate less often: total 100
    // asks for 126 bytes.
    buffer = (char*)realloc(var->val, total + 1 + total / 4);
    if (!buffer) return nullptr;
    var->val = buffer;
    var->room = known_room(heap_block_size(buffer));
    return buffer;
}

void oxlinTextAppendEnd(OxlinVar* var, char* buffer, size_t total) {
    buffer[total] = 0;
    // Read before oxlinTakeValue, which is told only total + 1 bytes, so the larger known room can
    // be put back after.
    uint32_t room = var->room;  // the buffer's, known
    oxlinTakeValue(var, buffer, (uint32_t)total + 1);
    if (room > var->room) var->room = room;
    oxlinKnowLength(var, total);
    oxlinUpdateLinks(var);
}
