#include "incw/stack.h"

#include <cstdlib>
#include <cstring>

Stack::Stack(int32_t capacity, int16_t owns) {
    items = nullptr;
    default_used = capacity_ = top = 0;
    owns_strings = 0;
    init(capacity, owns);
}

Stack::~Stack() { release(); }

// A second init on a live stack first lets go of the old slots, so no stale
// count ever refers to slots that were never filled.
int Stack::init(int32_t capacity, int16_t owns) {
    if (items) release();
    if (capacity <= 0) {
        capacity = 100;
        default_used = 1;
    }
    items = (void**)malloc(sizeof(void*) * (size_t)capacity);
    if (!items) return 0;
    capacity_ = capacity;
    owns_strings = owns;
    return 1;
}

void Stack::release() {
    if (items && owns_strings)
        for (int32_t i = 0; i < top; i++) free(items[i]);
    free(items);
    items = nullptr;
    default_used = capacity_ = top = 0;
    owns_strings = 0;
}

int Stack::valid() const { return items && capacity_ > 0; }

void Stack::clear() {
    for (int32_t i = 0; i < top; i++) {
        if (owns_strings) free(items[i]);
        items[i] = nullptr;
    }
    top = 0;
}

int32_t Stack::push(void* p) {
    if (top >= capacity_) return -1;
    if (owns_strings) return -2;
    items[top] = p;
    return top++;
}

int32_t Stack::pushstr(const char* text) {
    if (!text || !*text || !owns_strings || top >= capacity_) return -1;
    char* copy = strdup(text);
    if (!copy) return -1;  // nothing stored: never look like a successful push
    items[top] = copy;
    return top++;
}

void* Stack::item(int32_t index) const {
    if (index < 0 || index >= top) return nullptr;
    return items[index];
}

// The slot keeps its pointer; on a string stack the caller now owns the text.
void* Stack::pop() {
    if (top <= 0) return nullptr;
    return items[--top];
}

char* Stack::popstr() {
    if (top <= 0) return nullptr;
    char* s = (char*)items[--top];
    items[top] = nullptr;
    return s;
}

void* Stack::peek() const { return top > 0 ? items[top - 1] : nullptr; }
