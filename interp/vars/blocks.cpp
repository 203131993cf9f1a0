// The block registry: handing out address numbers and resolving them.
#include "interp/blocks.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

#include "interp/interp.h"
#include "interp/vars/records.h"
#include "interp/resultlend.h"

uint32_t _blocks_tracked = 0;

namespace {

// One block the registry knows.
struct Block {
    int kind;                          // OXLIN_BLOCK_*
    uint32_t size;                     // its bytes; 0 for a record
    uint32_t serial;                   // record and value: the variable record's serial
    uint32_t generation;               // value: the value generation it was made for
    std::unique_ptr<unsigned char[]> bytes;  // heap and struct: the bytes it owns
};

// The blocks of one variable record.
struct Tracked {
    OxlinVar* var;    // the record, alive while it is in the table
    uint32_t record;  // its record block's address, or 0
    uint32_t value;   // the address of its newest value block, or 0
};

// Everything the registry holds. It is made once and never destroyed, so
// records freed late in the process's end still find it.
struct Registry {
    std::map<uint32_t, Block> blocks;              // by first address
    std::unordered_map<uint32_t, Tracked> tracked;  // by record serial
    std::unordered_map<const void*, uint32_t> shown;  // report numbers of other records
    int64_t next = 0x10000;                         // the first number not yet handed out
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// Numbers between two blocks that name nothing.
constexpr int64_t GAP = 16;

// count fresh numbers; 0 when they ran out.
uint32_t take_numbers(int64_t count) {
    Registry& r = registry();
    if (count < 1 || r.next + count + GAP > INT32_MAX) return 0;
    uint32_t base = (uint32_t)r.next;
    r.next += count + GAP;
    return base;
}

Tracked& track(OxlinVar* var) {
    if (!var->serial) var->serial = oxlinNewVarSerial();
    auto& tracked = registry().tracked;
    Tracked& t = tracked.try_emplace(var->serial, Tracked{var, 0, 0}).first->second;
    _blocks_tracked = (uint32_t)tracked.size();
    return t;
}

// The block whose numbers hold address, or end().
std::map<uint32_t, Block>::iterator find_block(int64_t address) {
    auto& blocks = registry().blocks;
    if (address <= 0 || address > INT32_MAX || blocks.empty()) return blocks.end();
    auto it = blocks.upper_bound((uint32_t)address);
    if (it == blocks.begin()) return blocks.end();
    --it;
    int64_t end = (int64_t)it->first + (it->second.size ? it->second.size : 1);
    return address < end ? it : blocks.end();
}

// The record a block of its kind names, while it lives with that value.
OxlinVar* live_var(const Block& b) {
    auto& tracked = registry().tracked;
    auto t = tracked.find(b.serial);
    if (t == tracked.end()) return nullptr;
    OxlinVar* var = t->second.var;
    if (b.kind == OXLIN_BLOCK_VALUE && (var->generation != b.generation || !var->val)) return nullptr;
    return var;
}

}  // namespace

uint32_t oxlinAddressOfVar(OxlinVar* var) {
    if (!var) return 0;
    Tracked& t = track(var);
    if (t.record) return t.record;
    uint32_t base = take_numbers(1);
    if (!base) return 0;
    registry().blocks.emplace(base, Block{OXLIN_BLOCK_RECORD, 0, var->serial, 0, nullptr});
    t.record = base;
    return base;
}

uint32_t oxlinAddressOfValue(OxlinVar* var) {
    if (!var) return 0;
    if (!var->val && oxlinSetValue(var, "") != 0) return 0;
    Tracked& t = track(var);
    auto& blocks = registry().blocks;
    if (t.value) {
        auto it = blocks.find(t.value);
        if (it != blocks.end() && it->second.generation == var->generation) return t.value;
        if (it != blocks.end()) blocks.erase(it);
        t.value = 0;
    }
    // The capacity a command gave the buffer, never less than its text needs.
    uint32_t text = (uint32_t)strlen(var->val) + 1;
    uint32_t size = var->capacity > text ? var->capacity : text;
    // One zero byte more, outside the block.
    oxlinValueChanging(var);
    char* grown = (char*)realloc(var->val, (size_t)size + 1);
    if (!grown) return 0;
    grown[size] = 0;
    var->val = grown;
    var->capacity = size;
    var->room = size + 1;
    uint32_t base = take_numbers(size);
    if (!base) return 0;
    blocks.emplace(base, Block{OXLIN_BLOCK_VALUE, size, var->serial, var->generation, nullptr});
    t.value = base;
    return base;
}

uint32_t oxlinBlockAlloc(int kind, int64_t size) {
    if ((kind != OXLIN_BLOCK_HEAP && kind != OXLIN_BLOCK_STRUCT) || size < 1 || size > OXLIN_MAX_BLOCK + 1)
        return 0;
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[(size_t)size]());
    if (!bytes) return 0;
    uint32_t base = take_numbers(size);
    if (!base) return 0;
    registry().blocks.emplace(base, Block{kind, (uint32_t)size, 0, 0, std::move(bytes)});
    return base;
}

bool oxlinBlockFree(int64_t address, int kind) {
    auto it = find_block(address);
    if (it == registry().blocks.end() || it->first != address || it->second.kind != kind) return false;
    if (kind != OXLIN_BLOCK_HEAP && kind != OXLIN_BLOCK_STRUCT) return false;
    registry().blocks.erase(it);
    return true;
}

bool oxlinBlockResolve(int64_t address, int64_t length, OxlinSpan* span) {
    *span = OxlinSpan{OXLIN_BLOCK_NONE, nullptr, 0, 0, nullptr};
    if (length < 0) return false;
    auto it = find_block(address);
    if (it == registry().blocks.end()) return false;
    Block& b = it->second;
    int64_t offset = address - (int64_t)it->first;
    if (offset + length > (int64_t)b.size) return false;
    OxlinVar* var = nullptr;
    unsigned char* bytes = nullptr;
    if (b.kind == OXLIN_BLOCK_RECORD || b.kind == OXLIN_BLOCK_VALUE) {
        var = live_var(b);
        if (!var) {
            // A value block outlived its value: it names nothing any more.
            if (b.kind == OXLIN_BLOCK_VALUE) registry().blocks.erase(it);
            return false;
        }
        if (b.kind == OXLIN_BLOCK_VALUE) {
            oxlinValueChanging(var);  // the bytes may be written through the span
            bytes = (unsigned char*)var->val + offset;
            // A raw write through the address may change where the text ends.
            oxlinForgetLength(var);
        }
    } else {
        bytes = b.bytes.get() + offset;
    }
    *span = OxlinSpan{b.kind, bytes, (uint32_t)(b.size - offset), (uint32_t)offset, var};
    return true;
}

void oxlinBlocksForgetVar(OxlinVar* var) {
    Registry& r = registry();
    if (!var || !var->serial || r.tracked.empty()) return;
    auto t = r.tracked.find(var->serial);
    if (t == r.tracked.end()) return;
    if (t->second.record) r.blocks.erase(t->second.record);
    if (t->second.value) r.blocks.erase(t->second.value);
    r.tracked.erase(t);
    _blocks_tracked = (uint32_t)r.tracked.size();
}

uint32_t oxlinAddressOfRecord(const void* record) {
    if (!record) return 0;
    auto& shown = registry().shown;
    auto found = shown.find(record);
    if (found != shown.end()) return found->second;
    uint32_t n = take_numbers(1);
    if (n) shown.emplace(record, n);
    return n;
}
