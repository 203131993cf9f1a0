// Variable records: their serials and the one setter of their value texts.
#include <cstdlib>
#include <cstring>

#include "interp/interp.h"

static uint32_t _last_serial = 0;

uint32_t oxlinNewVarSerial() { return ++_last_serial; }

void oxlinTakeValue(OxlinVar* var, char* owned, uint32_t bytes) {
    // The record takes owned over and frees its old text, unless owned is that same buffer.
    if (owned != var->val) free(var->val);
    var->val = owned;
    // Bytes 0 means the size is measured: "ab" gives capacity 3, and a null text gives 0.
    var->capacity = bytes ? bytes : (owned ? (uint32_t)strlen(owned) + 1 : 0);
    var->generation++;
}

int oxlinSetValue(OxlinVar* var, const char* text) {
    size_t len = text ? strlen(text) : 0;
    char* copy = (char*)malloc(len + 1);
    // A failed allocation answers 1 and leaves the old value untouched.
    if (!copy) return 1;
    if (len) memcpy(copy, text, len);
    copy[len] = 0;
    oxlinTakeValue(var, copy, (uint32_t)len + 1);
    return 0;
}
