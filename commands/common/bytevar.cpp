// Reading and storing the bytes of byte-string variables.
#include "commands/common/bytevar.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "incw/hashtable.h"
#include "interp/interp.h"

size_t oxlinVarByteCount(const OxlinVar* var) {
    if (!var || !var->val) return 0;
    // Only a plain non-pointer variable counts by size, so NUL bytes inside its value count. A
    // value "a\0b" with size 3 gives 3, while strlen would give 1.
    if (var->type == OXLIN_VAR_AUTO && !var->is_pointer && var->size >= 1) return (size_t)var->size;
    return strlen(var->val);
}

static char* copy_bytes(const char* bytes, size_t n) {
    char* copy = (char*)malloc(n + 1);
    if (!copy) return nullptr;
    if (n) memcpy(copy, bytes, n);
    copy[n] = 0;
    return copy;
}

static void take_bytes(OxlinVar* var, char* copy, size_t n) {
    // The length passed includes the trailing NUL written by copy_bytes.
    oxlinTakeValue(var, copy, (uint32_t)n + 1);
    var->size = (int32_t)n;
    var->changed = 1;
}

int oxlinStoreVarBytes(OxlinVar* var, const char* bytes, size_t n) {
    // The size field is 32-bit, so larger counts fail before anything changes.
    if (n > INT32_MAX) return 1;
    char* copy = copy_bytes(bytes, n);
    if (!copy) return 1;
    take_bytes(var, copy, n);
    if (var->parent && var->subscript && var->parent->type == OXLIN_VAR_ARRAY) {
        // An element link stores only the text up to the first NUL, and "{}" when that text is
        // empty. No further parents are written.
        if (var->parent->table) hash_table_put(var->parent->table, var->subscript, *copy ? copy : "{}");
        return 0;
    }
    // From the new value: bytes may have been the old one.
    for (OxlinVar* p = var->parent; p; p = p->parent) {
        // Each ancestor gets its own copy, since take_bytes gives the block to one variable.
        char* c = copy_bytes(copy, n);
        if (!c) return 1;
        take_bytes(p, c, n);
    }
    return 0;
}
