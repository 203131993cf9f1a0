// VariantList: a singly linked list of key/value pairs held in variant cells.
// Keys are texts (compared byte by byte, or ASCII case-insensitively while
// nocase is set) or pointers; values are texts or 32-bit integers. Text keys
// and text values are owned by their node. Nodes are appended at the tail.
#pragma once
#include <cstdint>

#include "incw/variant.h"

struct VariantListNode {
    VariantCell key;
    VariantCell value;
    VariantListNode* next;
};

struct VariantList {
    int32_t count;
    int16_t nocase;  // set by the owner after init; clear resets it
    VariantListNode* tail;
    VariantListNode* head;
    int16_t released;

    VariantList() { init(); }
    ~VariantList() { clear(); }
    VariantList(const VariantList&) = delete;
    VariantList& operator=(const VariantList&) = delete;

    void init();
    void clear();
    void release();

    VariantListNode* addkey(const char* key);
    VariantListNode* addptr(void* p);
    VariantListNode* setint(const char* key, int32_t value);
    VariantListNode* setstr(const char* key, const char* text);
    char* getstr(const char* key);
    int32_t getint(const char* key);
    // n >= 1 compares only the first min(n, length of key) characters.
    VariantListNode* find(const char* key, int n);
    VariantListNode* findptr(void* p);
    // n > 0 compares only the first n characters.
    int remove(const char* key, int n);
    VariantListNode* nodeat(int32_t index);
    void* keyat(int32_t index);    // the text pointer or the pointer key
    void* valueat(int32_t index);  // the text pointer or the integer; NULL without a value
};
