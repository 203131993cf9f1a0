// The interpreter's cache of compiled texts, found by content: a text that is
// evaluated again (a condition, a loop body, a handler's script word) is
// compiled only once.
#include <cstring>
#include <new>
#include <vector>

#include "interp/interp.h"
#include "interp/eval/core.h"
#include "interp/eval/scriptcode.h"

// The cache of one interpreter.
struct OxlinScriptCache {
    std::vector<OxlinScript*> slots;  // chains of scripts by hash; a power of two of them
    size_t count = 0;                 // scripts held
    size_t bytes = 0;                 // text held, in bytes
};

namespace {

// Texts longer than this are compiled for their evaluation only.
constexpr size_t k_largest_kept = 256 * 1024;
// The cache lets go of everything once it holds more than this.
constexpr size_t k_most_bytes = 4 * 1024 * 1024;
constexpr size_t k_most_scripts = 8192;
constexpr size_t k_first_slots = 256;

inline uint64_t load64(const unsigned char* p) {
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

// A hash of the text, eight bytes at a time.
uint64_t text_hash(const char* text, size_t n) {
    const unsigned char* p = (const unsigned char*)text;
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        h = (h ^ load64(p)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        p += 8;
        n -= 8;
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < n; i++) tail |= (uint64_t)p[i] << (8 * i);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

void drop_all(OxlinScriptCache* cache) {
    for (OxlinScript*& head : cache->slots) {
        for (OxlinScript* s = head; s;) {
            OxlinScript* next = s->next;
            s->next = nullptr;
            oxlinReleaseScriptHere(s);
            s = next;
        }
        head = nullptr;
    }
    cache->count = 0;
    cache->bytes = 0;
}

void grow(OxlinScriptCache* cache) {
    std::vector<OxlinScript*> slots(cache->slots.size() * 2, nullptr);
    size_t mask = slots.size() - 1;
    for (OxlinScript* head : cache->slots) {
        for (OxlinScript* s = head; s;) {
            OxlinScript* next = s->next;
            s->next = slots[s->hash & mask];
            slots[s->hash & mask] = s;
            s = next;
        }
    }
    cache->slots.swap(slots);
}

}  // namespace

OxlinScript* oxlinCompile(OxlinInterp* interp, const char* text) {
    if (!text || !*text) return nullptr;
    size_t n = strlen(text);
    if (n > k_largest_kept) return oxlinCompileText(text, n);
    OxlinCore* core = interp->core;
    if (!core) return oxlinCompileText(text, n);
    OxlinScriptCache* cache = core->scripts;
    if (!cache) {
        cache = new (std::nothrow) OxlinScriptCache;
        if (!cache) return oxlinCompileText(text, n);
        core->scripts = cache;
    }
    if (cache->slots.empty()) cache->slots.assign(k_first_slots, nullptr);
    uint64_t h = text_hash(text, n);
    OxlinScript** slot = &cache->slots[h & (cache->slots.size() - 1)];
    for (OxlinScript* s = *slot; s; s = s->next) {
        if (s->hash == h && (size_t)s->length == n && memcmp(s->text, text, n) == 0) {
            oxlinHoldScriptHere(s);
            return s;
        }
    }
    OxlinScript* s = oxlinCompileText(text, n);
    if (!s) return nullptr;
    if (cache->count >= k_most_scripts || cache->bytes + n > k_most_bytes) drop_all(cache);
    if (cache->count >= cache->slots.size()) grow(cache);
    slot = &cache->slots[h & (cache->slots.size() - 1)];
    s->hash = h;
    s->next = *slot;
    *slot = s;
    oxlinHoldScriptHere(s);  // the cache's own reference
    cache->count++;
    cache->bytes += n;
    return s;
}

void oxlinFreeScriptCache(OxlinInterp* interp) {
    if (!interp || !interp->core || !interp->core->scripts) return;
    drop_all(interp->core->scripts);
    delete interp->core->scripts;
    interp->core->scripts = nullptr;
}
