// Buffer and the caller-held chunk functions.
#include "incw/buffer.h"

#include <cstdlib>
#include <cstring>

#include "incw/format.h"
#include "incw/strings.h"

static const int32_t kDefaultChunk = 8192;

// Marked noreturn: a failed allocation ends in errexit.
[[noreturn]] static void buffer_alloc_failed() { errexit("FATAL: Malloc failed in ::Buffer()", 1); }

static void buffer_zero(Buffer* b) {
    b->buflen = b->len = 0;
    b->buf = b->str = b->strknown = nullptr;
    b->adds = b->flushes = 0;
    b->strused = 0;
}

// If malloc fails, buflen stays 0. addstr then stops the process, while addch, flush and detach do
// nothing.
Buffer::Buffer() {
    buffer_zero(this);
    buf = (char*)malloc((size_t)kDefaultChunk + 1);
    if (buf) buflen = kDefaultChunk;
}

// A size below 1, or a failed calloc, falls back to the default chunk, and failing that is fatal.
// The extra byte holds a terminator at buf[buflen].
Buffer::Buffer(int32_t size) {
    buffer_zero(this);
    if (size >= 1) {
        buf = (char*)calloc((size_t)size + 1, 1);
        if (buf) {
            buflen = size;
            return;
        }
    }
    buf = (char*)calloc((size_t)kDefaultChunk + 1, 1);
    if (!buf) buffer_alloc_failed();
    buflen = kDefaultChunk;
}

Buffer::~Buffer() { release(); }

void Buffer::release() {
    free(buf);
    buffer_zero(this);
}

// The text goes in chunk-sized pieces, and each full chunk is flushed into str. A NULL text or a
// zero buflen is fatal.
void Buffer::addstr(const char* text) {
    if (!text || buflen == 0) {
        std::string msg =
            formatstr("FATAL: Buffer::addstr() s:%s buflen:%li\n", text ? text : "(null)", buflen);
        errexit(msg.c_str(), 1);
    }
    adds++;
    size_t n = strlen(text);
    while (n > 0) {
        size_t room = (size_t)(buflen - len);
        size_t take = n < room ? n : room;
        memcpy(buf + len, text, take);
        len += (int32_t)take;
        text += take;
        n -= take;
        if (len >= buflen) {
            buf[len] = 0;
            flush();
        }
    }
}

void Buffer::addch(char c) {
    if (buflen == 0) return;
    adds++;
    buf[len++] = c;
    if (len >= buflen) {
        buf[len] = 0;
        flush();
    }
}

void Buffer::flush() {
    if (buflen == 0) return;
    // strknown is the str that the last flush set. If str has been changed since, its length is
    // counted again instead of trusting strused.
    if (str != strknown) strused = str ? (uint32_t)strlen(str) : 0;
    // strnlen stops at a NUL inside the chunk, such as one added by addch('\0'). Bytes after it
    // are lost.
    size_t add = strnlen(buf, (size_t)len);
    char* s = (char*)realloc(str, (size_t)strused + add + 1);
    if (!s) buffer_alloc_failed();
    memcpy(s + strused, buf, add);
    strused += (uint32_t)add;
    s[strused] = 0;
    str = strknown = s;
    // The chunk is cleared so that the next strnlen sees only new content.
    memset(buf, 0, (size_t)buflen);
    len = 0;
    flushes++;
}

// Flushes and hands the gathered string to the caller, leaving the buffer empty. Even with nothing
// added, the flush allocates and returns an empty string.
char* Buffer::detach() {
    if (buflen == 0) return nullptr;
    flush();
    char* s = str;
    str = strknown = nullptr;
    strused = 0;
    return s;
}

// *length is reset to 0 in every case. The result is 1 for a NULL or empty chunk and 0 otherwise;
// up to n bytes of the chunk are appended to *holder.
int flushbuf(char** holder, char* chunk, int* length) {
    int n = length ? *length : 0;
    if (length) *length = 0;
    if (!chunk || !*chunk) return 1;
    if (n <= 0 || !holder) return 0;
    size_t add = strnlen(chunk, (size_t)n);
    size_t have = *holder ? strlen(*holder) : 0;
    char* s = (char*)realloc(*holder, have + (size_t)n + 1);
    if (!s) buffer_alloc_failed();
    memcpy(s + have, chunk, add);
    s[have + add] = 0;
    *holder = s;
    memset(chunk, 0, (size_t)n);
    return 0;
}

// The chunk must hold size + 1 bytes, and *position is its fill. A negative fill restarts at 0,
// and a chunk already full is flushed before any text goes in.
void addbufstr(char** holder, const char* text, char* chunk, int* position, int size) {
    if (!text || !chunk || !position || size <= 0) return;
    if (*position < 0) *position = 0;
    if (*position >= size) {
        chunk[size] = 0;
        flushbuf(holder, chunk, position);
    }
    size_t n = strlen(text);
    while (n > 0) {
        size_t room = (size_t)(size - *position);
        size_t take = n < room ? n : room;
        memcpy(chunk + *position, text, take);
        *position += (int)take;
        text += take;
        n -= take;
        if (*position >= size) {
            chunk[size] = 0;
            flushbuf(holder, chunk, position);
        }
    }
}
