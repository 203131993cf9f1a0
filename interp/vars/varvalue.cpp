// Variable records: their serials and the one setter of their value texts.
#include <cstdlib>
#include <cstring>

#include "incw/copybytes.h"
#include "interp/eval/cachecheck.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/vars/records.h"
#include "interp/resultlend.h"
#include "platform/heapblock.h"

uint32_t _last_var_serial = 0;
uint64_t _last_frame_serial = 0;

void oxlinTakeValue(OxlinVar* var, char* owned, uint32_t bytes) {
    oxlinValueChanging(var);
    if (owned != var->val) free(var->val);
    var->val = owned;
    var->capacity = bytes ? bytes : (owned ? (uint32_t)strlen(owned) + 1 : 0);
    var->room = var->capacity;
    var->generation++;
}

int oxlinSetValue(OxlinVar* var, const char* text) { return oxlinSetValueOf(var, text, text ? strlen(text) : 0); }

int oxlinSetValueOf(OxlinVar* var, const char* text, size_t len) {
    oxlinValueChanging(var);
    // The buffer serves again when the text fits and it is not much too
    // large: the value is new all the same (a new generation), only the
    // allocation is spared. A value that grows gets some room to spare.
    // The allocator is asked only when the room known for the buffer is not
    // enough to tell.
    size_t room = var->room;
    if (!var->val || len + 1 > room || (room > 64 && len + 1 < room / 4)) room = heap_block_size(var->val);
    if (var->val && len + 1 <= room && (room <= 64 || len + 1 >= room / 4)) {
        var->room = (uint32_t)(room <= UINT32_MAX ? room : UINT32_MAX);
        oxlinMoveBytes(var->val, text ? text : "", len + 1);
        var->capacity = (uint32_t)len + 1;
        var->generation++;
        oxlinKnowLength(var, len);
        return 0;
    }
    size_t want = len + 1 + (room ? len / 4 : 0);
    char* copy = (char*)malloc(want);
    if (!copy) return 1;
    oxlinCopyBytes(copy, text, len);
    copy[len] = 0;
    oxlinTakeValue(var, copy, (uint32_t)len + 1);
    var->room = (uint32_t)(want <= UINT32_MAX ? want : UINT32_MAX);
    oxlinKnowLength(var, len);
    return 0;
}

#ifdef KESMOOR_CACHE_CHECK
void oxlinCheckNumber(const OxlinVar* var) {
    int64_t value;
    if (!var->val || !oxlinPlainDecimal(var->val, &value) || value != var->number)
        oxlinCacheMismatch(nullptr, "a kept integer", std::string("the value of ") + (var->name ? var->name : "a record"),
                           "the kept integer is %lld (generation %llu); the text %s reads %s", (long long)var->number,
                           (unsigned long long)var->generation, oxlinQuotedText(var->val).c_str(),
                           var->val && oxlinPlainDecimal(var->val, &value) ? std::to_string(value).c_str()
                                                                            : "as no plain decimal");
}
#endif
