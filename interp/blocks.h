// The block registry: the numbers scripts hold as addresses.
//
// No machine address ever reaches a script. An address is a number of our
// own, positive and below 2^31, that names a byte of a block the registry
// knows; numbers are never handed out twice. A block's bytes are numbered one
// after another, so base + offset names the byte at that offset, and a gap of
// unused numbers lies between blocks, so an address just past a block names
// nothing. The registry belongs to the process (one thread).
//
// Kinds of block:
//   OXLIN_BLOCK_RECORD  a variable record (addressof): one number and no
//                       bytes; it names the record by its serial while the
//                       record lives.
//   OXLIN_BLOCK_VALUE   a variable's value buffer (addressofb, setb): the
//                       buffer's capacity in bytes. It dies with the next
//                       value text (every new value goes through
//                       oxlinTakeValue, which starts a new generation) and
//                       with the record. The buffer keeps one zero byte after
//                       the block, so a raw write over the text's terminator
//                       never leaves the value unterminated. Raw writes
//                       through an address are not a new value.
//   OXLIN_BLOCK_HEAP    malloc: zero-filled bytes the registry owns, until
//                       oxlinBlockFree.
//   OXLIN_BLOCK_STRUCT  a struct's zero-filled block, owned by the registry
//                       until oxlinBlockFree; its members' addresses are
//                       base + offset, and the struct layer keeps a member's
//                       writes inside the member's own size.
//
// Every user resolves an address together with the whole length it will
// read or write (oxlinBlockResolve) before it touches a byte; nothing relies
// on catching a fault.
#pragma once
#include <cstdint>

struct OxlinVar;

enum {
    OXLIN_BLOCK_NONE = 0,
    OXLIN_BLOCK_RECORD = 1,
    OXLIN_BLOCK_VALUE = 2,
    OXLIN_BLOCK_HEAP = 3,
    OXLIN_BLOCK_STRUCT = 4
};

// Where a resolved address leads.
struct OxlinSpan {
    int kind;              // OXLIN_BLOCK_*; OXLIN_BLOCK_NONE when nothing was resolved
    unsigned char* bytes;  // the addressed byte; NULL for a record
    uint32_t room;         // bytes from the addressed one to the end of the block
    uint32_t offset;       // the addressed byte's distance from the block's first
    OxlinVar* var;         // the variable of a record or value block, else NULL
};

// The most bytes malloc and memset on a variable may ask for (a heap block
// holds one byte more).
constexpr int64_t OXLIN_MAX_BLOCK = 64 * 1024 * 1024;

// The address of a variable record; the same number while the record lives.
// 0 when the numbers ran out.
uint32_t oxlinAddressOfVar(OxlinVar* var);
// The address of the first byte of the variable's current value buffer; the
// same number until the value changes. 0 when the numbers or memory ran out.
uint32_t oxlinAddressOfValue(OxlinVar* var);
// A new block of size zero bytes (size >= 1) owned by the registry, of kind
// OXLIN_BLOCK_HEAP or OXLIN_BLOCK_STRUCT; its first address, or 0 when the
// numbers or memory ran out.
uint32_t oxlinBlockAlloc(int kind, int64_t size);
// Releases the block of that kind that begins exactly at address; its
// addresses name nothing from now on. False when there is no such block.
bool oxlinBlockFree(int64_t address, int kind);
// Resolves address with the length of bytes that will be touched from it
// (0 for a record, or to ask only for the byte's block). True when the
// address names a live block and the whole range lies inside it; *span then
// says where it leads. All arithmetic is 64-bit.
bool oxlinBlockResolve(int64_t address, int64_t length, OxlinSpan* span);
// A variable record goes: its blocks go with it (oxlinFreeVar calls it).
void oxlinBlocksForgetVar(OxlinVar* var);
// Variable records the registry holds blocks of; while 0, no record has any.
extern uint32_t _blocks_tracked;

// The number reports print for a record of the system's own that is no
// variable (a hash table, its bucket array, a node): one from the same
// sequence as addresses, the same each time the record is shown, naming no
// block, so no command resolves it. Variables are shown by their addressof
// numbers (oxlinAddressOfVar). Every interpreter puts this numbering in
// place for the utility library's reports (incw/addrnumber.h).
uint32_t oxlinAddressOfRecord(const void* record);
