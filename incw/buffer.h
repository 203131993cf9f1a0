// Buffer: a chunked string builder. Characters gather in a fixed chunk; each
// full chunk is appended to a growing heap string, so a long text costs one
// reallocation per chunk rather than one per character.
//
// flushbuf and addbufstr do the same over a chunk that the caller holds.
#pragma once
#include <cstdint>

struct Buffer {
    int32_t buflen;   // chunk capacity; 0 after a failed allocation (then refuses work)
    int32_t len;      // characters now in the chunk
    char* buf;        // the chunk, buflen + 1 bytes
    char* str;        // the accumulated heap text, NULL until the first flush
    int32_t adds;     // addstr and addch calls
    int32_t flushes;  // chunk flushes
    // Length of str as flush last left it, so a long text is not measured
    // again at every flush; trusted only while str is still that pointer.
    char* strknown;
    uint32_t strused;

    Buffer();                        // 8192-character chunk
    explicit Buffer(int32_t size);   // zeroed chunk of size characters
    ~Buffer();  // release
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void release();  // frees the chunk; str is forgotten, not freed
    void addstr(const char* text);
    void addch(char c);
    char* getbuf() { return buf; }
    void flush();
    char* detach();  // the whole text, owned by the caller; NULL when buflen is 0
};

// Appends the first *length characters of chunk to the heap string in *holder
// and zeroes them; *length becomes 0. Answers 1 when the chunk was NULL or
// empty, else 0.
int flushbuf(char** holder, char* chunk, int* length);

// Stores text at *position in chunk (size + 1 bytes), flushing into *holder
// whenever the chunk fills.
void addbufstr(char** holder, const char* text, char* chunk, int* position, int size);
