// The block registry, the literal reader of setb, and the containers that
// outlive a scope: stacks shared by links, the store shared by interpreters.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/data/memory.h"
#include "incw/stack.h"
#include "interp/blocks.h"
#include "tests/unit/interp_fixture.h"

namespace {

struct Blocks : InterpTest {
    OxlinVar* make(const char* name, const char* value) {
        oxlinSetVar(&in, name, value, -1);
        return oxlinGetVar(&in, name, -1);
    }
};

TEST_F(Blocks, AddressesArePositiveDistinctAndStable) {
    OxlinVar* v = make("v", "hello");
    OxlinVar* w = make("w", "hello");
    // A variable has two addresses, one for its record and one for its value bytes, and a heap
    // block gets an address of its own.
    uint32_t rv = oxlinAddressOfVar(v), bv = oxlinAddressOfValue(v), bw = oxlinAddressOfValue(w);
    uint32_t heap = oxlinBlockAlloc(OXLIN_BLOCK_HEAP, 10);
    // Every address is above 0 and below INT32_MAX, so each one fits in a positive signed 32-bit
    // number.
    for (uint32_t a : {rv, bv, bw, heap}) {
        EXPECT_GT(a, 0u);
        EXPECT_LT(a, (uint32_t)INT32_MAX);
    }
    // Two variables with the same text still get distinct value blocks, and asking again for an
    // address returns the same number.
    EXPECT_NE(bv, bw);
    EXPECT_EQ(rv, oxlinAddressOfVar(v));
    EXPECT_EQ(bv, oxlinAddressOfValue(v));
    // Ranges never overlap, and a gap keeps "just past the end" naming nothing.
    OxlinSpan s;
    // "hello" and its zero byte take bv to bv+5, so bv+6 is just past the end and fails to resolve
    // even with length 0; the same holds for heap+10 on a 10-byte block.
    EXPECT_FALSE(oxlinBlockResolve((int64_t)bv + 6, 0, &s));
    EXPECT_FALSE(oxlinBlockResolve((int64_t)heap + 10, 0, &s));
    EXPECT_TRUE(oxlinBlockFree(heap, OXLIN_BLOCK_HEAP));
}

TEST_F(Blocks, RangesAreCheckedWholeAndIn64Bits) {
    OxlinVar* v = make("v", "abc");
    uint32_t a = oxlinAddressOfValue(v);
    OxlinSpan s;
    // "abc" with its terminator is 4 bytes: starting at a+1, a length of 3 covers b, c and the
    // zero byte, and room is the 3 bytes left from offset 1, so a length of 4 overruns.
    ASSERT_TRUE(oxlinBlockResolve(a + 1, 3, &s));
    EXPECT_EQ(s.kind, OXLIN_BLOCK_VALUE);
    EXPECT_EQ(s.offset, 1u);
    EXPECT_EQ(s.room, 3u);
    EXPECT_EQ(s.bytes[0], 'b');
    EXPECT_EQ(s.var, v);
    EXPECT_FALSE(oxlinBlockResolve(a + 1, 4, &s));
    // Resolution fails for a huge or negative length, for address 0, for a negative address, and
    // for a+2^32, which would land on a if it were cut to 32 bits; a failed resolve sets kind to
    // none.
    EXPECT_FALSE(oxlinBlockResolve(a, INT64_MAX, &s));
    EXPECT_FALSE(oxlinBlockResolve(a, -1, &s));
    EXPECT_FALSE(oxlinBlockResolve(0, 0, &s));
    EXPECT_FALSE(oxlinBlockResolve(-(int64_t)a, 0, &s));
    EXPECT_FALSE(oxlinBlockResolve((int64_t)a + (1LL << 32), 0, &s));
    EXPECT_EQ(s.kind, OXLIN_BLOCK_NONE);
    // A record has no bytes: only its own number, with no length, resolves.
    uint32_t r = oxlinAddressOfVar(v);
    ASSERT_TRUE(oxlinBlockResolve(r, 0, &s));
    EXPECT_EQ(s.kind, OXLIN_BLOCK_RECORD);
    EXPECT_EQ(s.bytes, nullptr);
    EXPECT_FALSE(oxlinBlockResolve(r, 1, &s));
}

TEST_F(Blocks, EveryNewValueEndsTheOldValuesAddresses) {
    OxlinVar* v = make("v", "abc");
    uint32_t a = oxlinAddressOfValue(v);
    OxlinSpan s;
    // A raw write is not a new value.
    ASSERT_TRUE(oxlinBlockResolve(a, 1, &s));
    // Writing through the span changes bytes in place and leaves the block's address valid.
    s.bytes[0] = 'x';
    EXPECT_TRUE(oxlinBlockResolve(a, 1, &s));
    // Every road that gives the variable a new text ends the block, also one
    // that rewrites the text inside its own buffer (incr).
    const char* roads[] = {"set v 5", "incr v", "= v [set v]", "store add x; store get -var v"};
    for (const char* road : roads) {
        // The address is read again on each pass because the previous command ended the old block.
        a = oxlinAddressOfValue(v);
        ASSERT_TRUE(oxlinBlockResolve(a, 1, &s)) << road;
        ASSERT_EQ(oxlinEval(&in, road), OXLIN_OK) << road;
        EXPECT_FALSE(oxlinBlockResolve(a, 0, &s)) << road;
        EXPECT_NE(oxlinAddressOfValue(v), a) << road;
    }
}

TEST_F(Blocks, AVariableTakesItsBlocksAlong) {
    OxlinVar* v = make("v", "abc");
    uint32_t r = oxlinAddressOfVar(v), a = oxlinAddressOfValue(v);
    // Unsetting the variable ends both its record address and its value address.
    ASSERT_EQ(oxlinEval(&in, "unset v"), OXLIN_OK);
    // A new record at the same place of the heap is another variable.
    OxlinVar* w = make("v", "abc");
    OxlinSpan s;
    EXPECT_FALSE(oxlinBlockResolve(r, 0, &s));
    EXPECT_FALSE(oxlinBlockResolve(a, 0, &s));
    EXPECT_NE(oxlinAddressOfVar(w), r);
}

TEST_F(Blocks, AValueKeepsAZeroByteAfterItsBlock) {
    OxlinVar* v = make("v", "abc");
    uint32_t a = oxlinAddressOfValue(v);
    OxlinSpan s;
    ASSERT_TRUE(oxlinBlockResolve(a, 4, &s));
    // All 4 bytes, including the terminator, can be written; v->val still reads as "xxxx" because
    // one more zero byte follows the block.
    memset(s.bytes, 'x', 4);  // over the terminator too
    EXPECT_EQ(std::string(v->val), "xxxx");
    // A buffer a command sized is reachable whole, text or no text.
    char* zeroed = (char*)calloc(9, 1);
    oxlinTakeValue(v, zeroed, 9);
    a = oxlinAddressOfValue(v);
    EXPECT_TRUE(oxlinBlockResolve(a, 9, &s));
    EXPECT_FALSE(oxlinBlockResolve(a, 10, &s));
}

TEST_F(Blocks, HeapBlocksAreFreedOnlyAtTheirStart) {
    // A new heap block is zero-filled.
    uint32_t a = oxlinBlockAlloc(OXLIN_BLOCK_HEAP, 5);
    OxlinSpan s;
    ASSERT_TRUE(oxlinBlockResolve(a, 5, &s));
    for (int i = 0; i < 5; i++) EXPECT_EQ(s.bytes[i], 0);
    // A free succeeds only at the block's first byte and only with the matching kind; a second
    // free fails, and the address no longer resolves.
    EXPECT_FALSE(oxlinBlockFree(a + 1, OXLIN_BLOCK_HEAP));
    EXPECT_FALSE(oxlinBlockFree(a, OXLIN_BLOCK_STRUCT));
    EXPECT_TRUE(oxlinBlockFree(a, OXLIN_BLOCK_HEAP));
    EXPECT_FALSE(oxlinBlockFree(a, OXLIN_BLOCK_HEAP));
    EXPECT_FALSE(oxlinBlockResolve(a, 0, &s));
    // A zero size or a value kind gets no block, and 0 is returned.
    EXPECT_EQ(oxlinBlockAlloc(OXLIN_BLOCK_HEAP, 0), 0u);
    EXPECT_EQ(oxlinBlockAlloc(OXLIN_BLOCK_VALUE, 4), 0u);
    uint32_t st = oxlinBlockAlloc(OXLIN_BLOCK_STRUCT, 12);
    // A 12-byte struct block resolves from inside it: offset 8 with length 4 reaches exactly its
    // end.
    ASSERT_TRUE(oxlinBlockResolve(st + 8, 4, &s));
    EXPECT_EQ(s.kind, OXLIN_BLOCK_STRUCT);
    EXPECT_TRUE(oxlinBlockFree(st, OXLIN_BLOCK_STRUCT));
}

TEST(SizedLiteral, KindsAndWidths) {
    struct Case {
        const char* text;
        int kind;
        int64_t value;
        int32_t width;
    } cases[] = {
        {"0x41", OXLIN_LITERAL_HEX, 65, 2},      // half of 2 digits is 1, not a multiple of 8
        {"0X4142", OXLIN_LITERAL_HEX, 0x4142, 3},
        {"&hF", OXLIN_LITERAL_HEX, 15, 0},       // one digit gives no width
        {"0x0102030405060708", OXLIN_LITERAL_HEX, 0x0102030405060708LL, 8},
        {"0b1", OXLIN_LITERAL_BIN, 1, 0},
        {"&B0000000100000001", OXLIN_LITERAL_BIN, 257, 3},
        {"0o17", OXLIN_LITERAL_OCTO, 15, 0},
        {"Oo777", OXLIN_LITERAL_OCTO, 511, 2},
        {"0777", OXLIN_LITERAL_OCT0, 511, 2},
        {"0", OXLIN_LITERAL_OCT0, 0, 0},
        {"65", OXLIN_LITERAL_DEC, 65, 0},
        {"-1.5", OXLIN_LITERAL_DEC, -1, 0},
        {"1.2.3", OXLIN_LITERAL_NONE, 0, 0},
        {"", OXLIN_LITERAL_NONE, 0, 0},
        {"+-", OXLIN_LITERAL_NONE, 0, 0},
        {"12a", OXLIN_LITERAL_NONE, 0, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at -99, so each case shows the parser wrote them; texts that fail to
        // parse leave 0 in both, and "-1.5" parses as decimal with value -1.
        int64_t value = -99;
        int32_t width = -99;
        EXPECT_EQ(oxlinParseSizedLiteral(c.text, &value, &width), c.kind) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
    }
}

TEST(RawBytes, LittleEndianSigned) {
    unsigned char b[8];
    // -2 in 2 bytes is fe ff with the low byte first, and reading it back restores the sign;
    // reading 1 byte of 0x01020304 gives the low byte, 4, and INT64_MIN survives a full 8-byte
    // round trip.
    oxlinWriteLittle(b, 2, -2);
    EXPECT_EQ(b[0], 0xfe);
    EXPECT_EQ(b[1], 0xff);
    EXPECT_EQ(oxlinReadLittle(b, 2), -2);
    oxlinWriteLittle(b, 4, 0x01020304);
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(oxlinReadLittle(b, 4), 0x01020304);
    EXPECT_EQ(oxlinReadLittle(b, 1), 4);
    oxlinWriteLittle(b, 8, INT64_MIN);
    EXPECT_EQ(oxlinReadLittle(b, 8), INT64_MIN);
}

// Links of a stack, made as upvar makes them.
struct StackLinks : InterpTest {
    OxlinVar* link(const char* name, OxlinVar* target) {
        // calloc zeroes the fields not set below; the link copies the target's value and type,
        // shares its stack, points parent at it, and is put at the head of the current frame's
        // variable list so lookups by name find it.
        OxlinVar* l = (OxlinVar*)calloc(1, sizeof(OxlinVar));
        l->name = strdup(name);
        l->val = strdup(target->val);
        l->parent = target;
        l->type = target->type;
        l->stack = target->stack;
        l->level = in.callframe->level;
        l->next = in.callframe->vars;
        in.callframe->vars = l;
        return l;
    }
};

TEST_F(StackLinks, UnsettingALinkLeavesTheTargetItsStack) {
    ASSERT_EQ(oxlinEval(&in, "stack create s 3; stack push s a b"), OXLIN_OK);
    OxlinVar* s = oxlinGetVar(&in, "s", -1);
    link("l", s);
    // The push goes through the link to the shared stack, which now holds 3 items.
    ASSERT_EQ(oxlinEval(&in, "stack push l c"), OXLIN_OK);
    EXPECT_EQ(result(), "3");
    // Unsetting the link removes only the link; the target keeps the stack, listed top first as c
    // b a.
    ASSERT_EQ(oxlinEval(&in, "stack unset l"), OXLIN_OK);
    EXPECT_EQ(var("l"), "<none>");
    ASSERT_EQ(oxlinEval(&in, "stack list s"), OXLIN_OK);
    EXPECT_EQ(result(), "c b a");
}

TEST_F(StackLinks, UnsettingTheTargetCutsItsLinksLoose) {
    ASSERT_EQ(oxlinEval(&in, "stack create s 3; stack push s a"), OXLIN_OK);
    OxlinVar* l = link("l", oxlinGetVar(&in, "s", -1));
    // Unsetting the target clears the link's stack pointer and resets its type, so stack commands
    // on the link then fail with a not-a-stack message on stdout.
    ASSERT_EQ(oxlinEval(&in, "stack unset s"), OXLIN_OK);
    EXPECT_EQ(l->stack, nullptr);
    EXPECT_EQ(l->type, OXLIN_VAR_AUTO);
    std::string out = capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "stack count l"), OXLIN_ERROR); });
    EXPECT_NE(out.find("'l' exists and is not a stack variable"), std::string::npos) << out;
}

struct Store : InterpTest {};

TEST_F(Store, BelongsToTheProcess) {
    OxlinInterp* main_interp = _pglobal_interp;
    OxlinInterp other;
    memset(&other, 0, sizeof other);
    oxlinInitInterp(&other);
    oxlinRegisterCoreCommands(&other, 0);
    // A value added by a second interpreter can still be read from the first after the second is
    // freed, which shows the store belongs to the process.
    EXPECT_EQ(oxlinEval(&other, "store add shared {from the other}"), OXLIN_OK);
    oxlinFreeInterp(&other);
    // Puts back the global interpreter pointer that was saved before the second interpreter was
    // set up.
    _pglobal_interp = main_interp;
    ASSERT_EQ(oxlinEval(&in, "store get shared"), OXLIN_OK);
    EXPECT_EQ(result(), "from the other");
    ASSERT_EQ(oxlinEval(&in, "store exists shared"), OXLIN_OK);
    EXPECT_EQ(result(), "0");
}

}  // namespace
