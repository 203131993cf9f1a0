// Stack: a fixed-capacity stack of pointers or of owned strings. It never grows.
#pragma once
#include <cstdint>

struct Stack {
    void** items;
    int32_t default_used;
    int32_t capacity_;
    int32_t top;
    int16_t owns_strings;

    Stack(int32_t capacity, int16_t owns_strings);
    ~Stack();
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;

    int init(int32_t capacity, int16_t owns_strings);
    void release();
    int valid() const;
    void clear();
    // Both answer the index of the new top item, or a negative number when
    // nothing was stored: push -1 when full, -2 on a string stack; pushstr -1
    // for a NULL or empty text, a stack that owns no strings, a full stack or
    // a failed copy.
    int32_t push(void* p);
    int32_t pushstr(const char* text);
    void* item(int32_t index) const;
    void* pop();
    char* popstr();
    void* peek() const;
    int32_t capacity() const { return capacity_; }
    int empty() const { return top <= 0; }
    int32_t count() const { return top; }
};
