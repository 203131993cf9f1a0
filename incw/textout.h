// A text built piece by piece in one heap buffer that doubles as it grows.
// Short pieces are copied inline (oxlinCopyBytes), so a text made of many
// small pieces costs no call per piece. Running out of memory throws
// std::bad_alloc, as the standard containers do.
#pragma once
#include <cstddef>
#include <cstdlib>
#include <new>

#include "incw/copybytes.h"

struct TextOut {
    char* data = nullptr;  // the text so far (heap; NUL-ended only by text()), NULL before any room
    size_t len = 0;        // its bytes
    size_t room = 0;       // the bytes data holds

    TextOut() = default;
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;
    ~TextOut() { free(data); }

    // Room for at least n bytes more and a NUL.
    void reserve(size_t n) {
        if (room - len > n) return;
        size_t want = room * 2;
        if (want < len + n + 1) want = len + n + 1;
        if (want < 64) want = 64;
        char* grown = (char*)realloc(data, want);
        if (!grown) throw std::bad_alloc();
        data = grown;
        room = want;
    }
    void put(const char* s, size_t n) {
        if (room - len <= n) reserve(n);
        oxlinCopyBytes(data + len, s, n);
        len += n;
    }
    void put(char c) {
        if (room - len <= 1) reserve(1);
        data[len++] = c;
    }
    // The text, NUL-ended; good until the next piece.
    const char* text() {
        if (room - len < 1) reserve(0);
        data[len] = 0;
        return data;
    }
};
