/*
 * Tests four pieces. Stack is a fixed-size stack of pointers that can instead own copies of
 * strings. VariantList is a linked list of unique text or pointer keys, each holding a text or
 * integer value. Buffer builds a text in fixed chunks and appends each full chunk to a growing
 * heap string. addbufstr and flushbuf do the same over storage the caller owns. Strings handed out
 * by popstr, by pop on a string stack and by detach belong to the caller and are released with
 * free.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/containers.h"

// ---- Stack

TEST(Stack, DefaultCapacityIsFixedAndFullPushFails) {
    // A capacity of 0, or a negative one, falls back to 100 and sets default_used. push returns
    // the new index, returns -1 once the stack is full, and never grows the capacity.
    Stack s(0, 0);
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(s.capacity(), 100);
    EXPECT_EQ(s.default_used, 1);
    int marker;
    for (int i = 0; i < 100; i++) ASSERT_EQ(s.push(&marker), i);
    EXPECT_EQ(s.push(&marker), -1);
    EXPECT_EQ(s.count(), 100);
    EXPECT_EQ(s.capacity(), 100);

    Stack neg(-5, 0);
    EXPECT_EQ(neg.capacity(), 100);
    Stack two(2, 0);
    EXPECT_EQ(two.default_used, 0);
}

// With the string flag set, push of a raw pointer returns -2. pushstr refuses null and empty text
// with -1 and stores its own copy of anything else.
TEST(Stack, StringStackOwnsCopiesAndRefuses) {
    Stack s(2, 1);
    int marker;
    EXPECT_EQ(s.push(&marker), -2);
    EXPECT_EQ(s.pushstr(""), -1);
    EXPECT_EQ(s.pushstr(nullptr), -1);
    char text[] = "alpha";
    EXPECT_EQ(s.pushstr(text), 0);
    text[0] = 'X';  // the stack holds its own copy
    EXPECT_STREQ((char*)s.item(0), "alpha");
    EXPECT_EQ(s.pushstr("beta"), 1);
    EXPECT_EQ(s.pushstr("gamma"), -1);  // full
    EXPECT_EQ(s.count(), 2);

    // peek leaves the top in place. popstr hands its copy to the caller, who must free it. clear
    // empties the stack but leaves it usable.
    EXPECT_STREQ((char*)s.peek(), "beta");
    char* b = s.popstr();
    EXPECT_STREQ(b, "beta");
    free(b);
    EXPECT_EQ(s.count(), 1);
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(s.valid());
    EXPECT_EQ(s.pushstr("again"), 0);  // and the destructor frees it

    Stack plain(3, 0);
    EXPECT_EQ(plain.pushstr("x"), -1);  // not a string stack
}

// item accepts indexes 0 to count-1 and returns null outside them, including the index just past
// the top. pop on an empty stack returns null.
TEST(Stack, EmptyAndOutOfRange) {
    Stack s(3, 0);
    EXPECT_EQ(s.pop(), nullptr);
    EXPECT_EQ(s.popstr(), nullptr);
    EXPECT_EQ(s.peek(), nullptr);
    EXPECT_TRUE(s.empty());
    int a, b;
    s.push(&a);
    s.push(&b);
    EXPECT_EQ(s.item(-1), nullptr);
    EXPECT_EQ(s.item(2), nullptr);  // index top
    EXPECT_EQ(s.item(0), &a);
    EXPECT_EQ(s.pop(), &b);
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(s.item(1), nullptr);
}

// Once pop has handed the copy over, release frees only what is left. Afterwards the stack is
// invalid, with count and capacity 0, and it refuses every push.
TEST(Stack, PopOnStringStackHandsOverTheText) {
    Stack s(2, 1);
    s.pushstr("one");
    s.pushstr("two");
    char* t = (char*)s.pop();
    EXPECT_STREQ(t, "two");
    free(t);  // ours now: release must not free it again
    s.release();
    EXPECT_FALSE(s.valid());
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.capacity(), 0);
    EXPECT_EQ(s.pushstr("x"), -1);
}

// Calling init on a stack that is in use drops its old entries and applies the new capacity.
TEST(Stack, InitAgainStartsEmpty) {
    Stack s(2, 1);
    s.pushstr("a");
    s.pushstr("b");
    ASSERT_EQ(s.init(5, 1), 1);
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.capacity(), 5);
    EXPECT_EQ(s.item(0), nullptr);
    EXPECT_EQ(s.pushstr("c"), 0);
}

// ---- VariantList

TEST(VariantList, KeysAreUniqueAndKeepOrder) {
    // addkey returns the existing node for a duplicate key without counting it again, and refuses
    // null or empty keys. Entries keep insertion order for keyat, valueat and nodeat, which return
    // null out of range. setint keeps the integer in the value pointer, so it is read back through
    // intptr_t.
    VariantList l;
    VariantListNode* a = l.addkey("abc");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(l.addkey("abc"), a);
    EXPECT_EQ(l.count, 1);
    EXPECT_EQ(l.addkey(""), nullptr);
    EXPECT_EQ(l.addkey(nullptr), nullptr);
    l.setint("n", 42);
    l.setstr("s", "text");
    EXPECT_EQ(l.count, 3);
    EXPECT_STREQ((char*)l.keyat(0), "abc");
    EXPECT_STREQ((char*)l.keyat(2), "s");
    EXPECT_EQ(l.keyat(3), nullptr);
    EXPECT_EQ(l.valueat(0), nullptr);  // added without a value
    EXPECT_EQ((intptr_t)l.valueat(1), 42);
    EXPECT_STREQ((char*)l.valueat(2), "text");
    EXPECT_EQ(l.nodeat(-1), nullptr);
    EXPECT_EQ(l.head, a);
    EXPECT_EQ(l.tail, l.nodeat(2));
}

// getint does not convert text, so "12" reads as 0. The final count of 3 is "k", "new" and "t".
TEST(VariantList, ValuesReplaceAndRead) {
    VariantList l;
    EXPECT_EQ(l.setstr(nullptr, "x"), nullptr);
    EXPECT_EQ(l.setint(nullptr, 1), nullptr);
    ASSERT_NE(l.setstr("k", "first"), nullptr);
    ASSERT_NE(l.setstr("k", "second"), nullptr);
    EXPECT_STREQ(l.getstr("k"), "second");
    // An empty text leaves the value as it was.
    EXPECT_EQ(l.setstr("k", ""), nullptr);
    EXPECT_STREQ(l.getstr("k"), "second");
    // ... but the key is still added.
    EXPECT_EQ(l.setstr("new", nullptr), nullptr);
    EXPECT_NE(l.find("new", 0), nullptr);
    EXPECT_EQ(l.getstr("new"), nullptr);

    l.setint("k", 7);  // the text value goes, the integer takes its place
    EXPECT_EQ(l.getint("k"), 7);
    EXPECT_EQ(l.getstr("k"), nullptr);
    EXPECT_EQ(l.getint("missing"), 0);
    l.setstr("t", "12");
    EXPECT_EQ(l.getint("t"), 0);
    EXPECT_EQ(l.count, 3);
}

// With n of 0 the key must match exactly. A positive n compares that many leading characters,
// capped at the stored key's length, so "abq" with 2 matches "abc". Setting nocase also makes
// addkey treat "XYZ" as a duplicate of "xyz". clear puts nocase back to 0.
TEST(VariantList, FindByPrefixAndCase) {
    VariantList l;
    l.addkey("abc");
    l.addkey("xyz");
    EXPECT_EQ(l.find("ab", 0), nullptr);
    EXPECT_EQ(l.find("ab", 2), l.nodeat(0));
    EXPECT_EQ(l.find("abq", 2), l.nodeat(0));
    // n larger than the key: only the key's one character is compared.
    EXPECT_EQ(l.find("x", 2), l.nodeat(1));
    EXPECT_EQ(l.find("", 1), nullptr);
    EXPECT_EQ(l.find(nullptr, 0), nullptr);
    EXPECT_EQ(l.find("ABC", 0), nullptr);
    l.nocase = 1;
    EXPECT_EQ(l.find("ABC", 0), l.nodeat(0));
    EXPECT_EQ(l.addkey("XYZ"), l.nodeat(1));
    l.clear();
    EXPECT_EQ(l.nocase, 0);
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.head, nullptr);
    EXPECT_EQ(l.tail, nullptr);
}

// Pointer keys are unique by address, and findptr compares addresses only. release sets the
// released flag and empties the list.
TEST(VariantList, PointerKeys) {
    VariantList l;
    int a, b;
    VariantListNode* na = l.addptr(&a);
    ASSERT_NE(na, nullptr);
    EXPECT_EQ(l.addptr(&a), nullptr);
    l.addptr(&b);
    EXPECT_EQ(l.findptr(&b), l.nodeat(1));
    EXPECT_EQ(l.findptr(&l), nullptr);
    EXPECT_EQ(l.keyat(0), &a);
    // Pointer keys never match a text lookup and are never freed as texts.
    EXPECT_EQ(l.find("x", 0), nullptr);
    EXPECT_EQ(l.remove("x", 0), 0);
    l.release();
    EXPECT_EQ(l.released, 1);
    EXPECT_EQ(l.count, 0);
}

// remove returns 1 or 0 and uses the same n rule as find, so "bx" with 1 removes "bb". Removing
// the tail moves tail back and clears its next. Removing the last node clears both head and tail,
// and the next append sets both to the new node.
TEST(VariantList, RemoveRelinksHeadAndTail) {
    VariantList l;
    l.setstr("a", "1");
    l.setstr("bb", "2");
    l.setint("c", 3);
    EXPECT_EQ(l.remove(nullptr, 0), 0);
    EXPECT_EQ(l.remove("b", 0), 0);
    EXPECT_EQ(l.remove("c", 0), 1);  // the tail, with an integer value
    EXPECT_STREQ(l.tail->key.pszVal, "bb");
    EXPECT_EQ(l.tail->next, nullptr);
    EXPECT_EQ(l.remove("bx", 1), 1);  // first character only
    EXPECT_EQ(l.head, l.tail);
    EXPECT_EQ(l.count, 1);
    EXPECT_EQ(l.remove("a", 0), 1);
    EXPECT_EQ(l.head, nullptr);
    EXPECT_EQ(l.tail, nullptr);
    EXPECT_EQ(l.count, 0);
    l.setstr("d", "4");  // appending after emptying
    EXPECT_EQ(l.head, l.tail);
    EXPECT_EQ(l.count, 1);
}

// ---- Buffer

TEST(Buffer, FullChunksFlushIntoTheText) {
    // With 4-byte chunks, "abcdefghij" fills two chunks and appends them, counted in flushes, and
    // leaves "ij" in the chunk. A chunk is flushed as soon as addch fills it, so len drops to 0.
    // detach flushes what is left, hands over str and leaves the holder null.
    Buffer b(4);
    EXPECT_EQ(b.buflen, 4);
    b.addstr("abcdefghij");
    EXPECT_STREQ(b.str, "abcdefgh");
    EXPECT_EQ(b.len, 2);
    EXPECT_EQ(std::string(b.getbuf(), 2), "ij");
    EXPECT_EQ(b.flushes, 2);
    b.addch('k');
    b.addch('l');  // fills the chunk
    EXPECT_STREQ(b.str, "abcdefghijkl");
    EXPECT_EQ(b.len, 0);
    b.addstr("m");
    char* s = b.detach();
    EXPECT_STREQ(s, "abcdefghijklm");
    EXPECT_EQ(b.str, nullptr);
    free(s);
    // The builder goes on after a detach.
    b.addstr("new");
    s = b.detach();
    EXPECT_STREQ(s, "new");
    free(s);
}

// With the default 8192-byte chunk, detaching when nothing was added still returns an empty heap
// string, not null.
TEST(Buffer, DetachOfNothingIsAnEmptyText) {
    Buffer b;
    EXPECT_EQ(b.buflen, 8192);
    char* s = b.detach();
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "");
    free(s);
}

// The numbers take 23890 bytes and the letters 10000, 33890 in all. That is four full 8192-byte
// chunks and 1122 bytes left for detach to flush.
TEST(Buffer, LongTextAcrossManyChunks) {
    Buffer b;
    std::string want;
    for (int i = 0; i < 5000; i++) {
        std::string piece = std::to_string(i) + ",";
        b.addstr(piece.c_str());
        want += piece;
    }
    for (int i = 0; i < 10000; i++) {
        b.addch((char)('a' + i % 26));
        want += (char)('a' + i % 26);
    }
    char* s = b.detach();
    EXPECT_EQ(std::string(s), want);
    free(s);
}

// release drops the chunk and forgets str without freeing it, so the test holds and frees the text
// itself. Only the first full chunk had been flushed, so "89" is lost and kept reads "01234567".
TEST(Buffer, ReleaseForgetsTheText) {
    Buffer b(8);
    b.addstr("0123456789");
    char* kept = b.str;  // the owner takes it before releasing
    b.release();
    EXPECT_EQ(b.buflen, 0);
    EXPECT_EQ(b.str, nullptr);
    EXPECT_EQ(b.detach(), nullptr);
    b.addch('x');  // refused, no write through a missing chunk
    EXPECT_STREQ(kept, "01234567");
    free(kept);
}

// Each block runs in a child process. dup2 sends stdout to stderr so the FATAL line can be
// matched. Adding null, or adding after release, exits with code 1.
TEST(Buffer, FatalAddOfNull) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Buffer b;
            b.addstr(nullptr);
        },
        testing::ExitedWithCode(1), "FATAL: Buffer::addstr\\(\\) s:\\(null\\) buflen:8192");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Buffer b(4);
            b.release();
            b.addstr("abc");
        },
        testing::ExitedWithCode(1), "FATAL: Buffer::addstr\\(\\) s:abc buflen:0");
}

// addbufstr copies into the chunk and flushes into *text each time pos reaches the size, 4 here.
// flushbuf appends pos bytes, zeroes them, resets pos and returns 0. With null text or a null
// chunk, addbufstr changes nothing.
TEST(ChunkFunctions, AddAndFlush) {
    char* text = nullptr;
    char chunk[5] = {0};
    int pos = 0;
    addbufstr(&text, "abcdefghij", chunk, &pos, 4);
    EXPECT_STREQ(text, "abcdefgh");
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(flushbuf(&text, chunk, &pos), 0);
    EXPECT_STREQ(text, "abcdefghij");
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(chunk[0], 0);  // flushed bytes are zeroed
    EXPECT_EQ(chunk[1], 0);
    // Empty or missing chunk: 1, and the length is reset anyway.
    pos = 3;
    EXPECT_EQ(flushbuf(&text, chunk, &pos), 1);
    EXPECT_EQ(pos, 0);
    pos = 2;
    EXPECT_EQ(flushbuf(&text, nullptr, &pos), 1);
    EXPECT_EQ(pos, 0);
    addbufstr(&text, nullptr, chunk, &pos, 4);
    addbufstr(&text, "x", nullptr, &pos, 4);
    EXPECT_EQ(pos, 0);
    EXPECT_STREQ(text, "abcdefghij");
    free(text);

    // A first flush into an empty holder makes the text.
    char* fresh = nullptr;
    char c2[4] = "ab";
    int n = 2;
    EXPECT_EQ(flushbuf(&fresh, c2, &n), 0);
    EXPECT_STREQ(fresh, "ab");
    free(fresh);
}
