// Struct and member locations, resolved through the block registry.
#include "interp/members.h"

#include <cstdlib>
#include <cstring>

#include "interp/blocks.h"
#include "interp/interp.h"
#include "interp/numread.h"

static bool has_location(const OxlinVar* v) {
    return (v->type == OXLIN_VAR_STRUCT || v->type == OXLIN_VAR_FIELD) && v->block != 0;
}

const OxlinVar* oxlinLocated(const OxlinVar* v) {
    // A chain is short; the bound only guards against a cycle.
    for (int steps = 0; v && steps < 1000; v = v->parent, steps++)
        if (has_location(v)) return v;
    return nullptr;
}

int64_t oxlinVarAddress(const OxlinVar* v) {
    if (!v) return 0;
    if (v->type != OXLIN_VAR_STRUCT && v->type != OXLIN_VAR_FIELD) return v->val ? oxlinLeadingWide(v->val) : 0;
    const OxlinVar* at = oxlinLocated(v);
    return at ? (int64_t)at->block + at->offset : 0;
}

bool oxlinLocatedBytes(const OxlinVar* v, OxlinSpan* span) {
    const OxlinVar* at = oxlinLocated(v);
    if (!at || at->size < 1) return false;
    if (!oxlinBlockResolve((int64_t)at->block + at->offset, 0, span) || !span->bytes) return false;
    // Never past the block, whatever the size field came to say.
    if ((uint32_t)at->size < span->room) span->room = (uint32_t)at->size;
    return true;
}

char* oxlinMemberText(const OxlinVar* member) {
    OxlinSpan span;
    if (!oxlinLocatedBytes(member, &span)) return strdup("");
    const void* end = memchr(span.bytes, 0, span.room);
    size_t n = end ? (size_t)((const unsigned char*)end - span.bytes) : span.room;
    char* text = (char*)malloc(n + 1);
    if (!text) return nullptr;
    memcpy(text, span.bytes, n);
    text[n] = 0;
    return text;
}
