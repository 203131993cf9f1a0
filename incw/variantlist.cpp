// VariantList: keyed nodes in a singly linked list.
#include "incw/variantlist.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Only a text is owned and freed; the type goes to VT_EMPTY and the whole 8-byte union is zeroed,
// so no stale pointer stays.
static void cell_free(VariantCell& c) {
    if (variant_type(c) == VT_LPSTR) free(c.pszVal);
    c.vt = VT_EMPTY;
    c.llVal = 0;
}

// Frees a node made by calloc together with the texts its cells own.
static void node_free(VariantListNode* node) {
    cell_free(node->key);
    cell_free(node->value);
    free(node);
}

// Only text keys with a pointer are compared; pointer keys are skipped by text lookups.
static bool is_text_key(const VariantListNode* node) {
    return variant_type(node->key) == VT_LPSTR && node->key.pszVal;
}

void VariantList::init() {
    count = 0;
    nocase = 0;
    tail = head = nullptr;
    released = 0;
}

// next is read before the node is freed.
void VariantList::clear() {
    VariantListNode* node = head;
    while (node) {
        VariantListNode* next = node->next;
        node_free(node);
        node = next;
    }
    head = tail = nullptr;
    count = 0;
    // nocase is reset as well, but released keeps its value.
    nocase = 0;
}

void VariantList::release() {
    clear();
    // Same as clear, with released then set to 1.
    released = 1;
}

// The tail pointer makes appending O(1); head is set only when the list was empty.
static void list_append(VariantList* list, VariantListNode* node) {
    if (list->tail)
        list->tail->next = node;
    else
        list->head = node;
    list->tail = node;
    list->count++;
}

VariantListNode* VariantList::addkey(const char* key) {
    if (!key || !*key) return nullptr;
    // Keys stay unique under find's comparison: with nocase set, "Abc" returns an existing "abc"
    // node unchanged.
    if (VariantListNode* found = find(key, 0)) return found;
    // calloc leaves the value cell VT_EMPTY and next NULL.
    VariantListNode* node = (VariantListNode*)calloc(1, sizeof(VariantListNode));
    if (!node) return nullptr;
    node->key.pszVal = strdup(key);
    if (!node->key.pszVal) {
        free(node);
        return nullptr;
    }
    // The type is set only after strdup succeeded, so the failure path frees a node that owns
    // nothing.
    node->key.vt = VT_LPSTR;
    list_append(this, node);
    return node;
}

VariantListNode* VariantList::addptr(void* p) {
    // A pointer already present gives NULL, whereas addkey returns the existing node.
    if (findptr(p)) return nullptr;
    VariantListNode* node = (VariantListNode*)calloc(1, sizeof(VariantListNode));
    if (!node) return nullptr;
    node->key.vt = VT_I4;
    // The pointer shares the union with lVal; VT_I4 marks the key as a pointer key.
    node->key.ptr = p;
    list_append(this, node);
    return node;
}

VariantListNode* VariantList::setint(const char* key, int32_t value) {
    VariantListNode* node = addkey(key);
    if (!node) return nullptr;
    // The old value is freed first, so changing a text value into an integer does not lose the
    // text's memory.
    cell_free(node->value);
    node->value.vt = VT_I4;
    node->value.lVal = value;
    return node;
}

VariantListNode* VariantList::setstr(const char* key, const char* text) {
    VariantListNode* node = addkey(key);
    // NULL or empty text gives NULL, but the key node added by addkey stays in the list with its
    // old value.
    if (!node || !text || !*text) return nullptr;
    char* copy = strdup(text);
    // The copy is made before the old value is freed, so a failed strdup leaves the old value in
    // place.
    if (!copy) return nullptr;
    cell_free(node->value);
    node->value.vt = VT_LPSTR;
    node->value.pszVal = copy;
    return node;
}

char* VariantList::getstr(const char* key) {
    VariantListNode* node = find(key, 0);
    // The text stays owned by the node and is valid until the value is replaced or the node is
    // removed.
    if (!node || variant_type(node->value) != VT_LPSTR) return nullptr;
    return node->value.pszVal;
}

// A text value has no integer reading: it answers 0 like a missing node.
int32_t VariantList::getint(const char* key) {
    VariantListNode* node = find(key, 0);
    if (!node || variant_type(node->value) != VT_I4) return 0;
    return node->value.lVal;
}

static bool key_matches(const char* nodekey, const char* key, size_t n, int16_t nocase) {
    // n of 0 means a comparison of the whole text.
    if (n == 0) return nocase ? strcasecmp(nodekey, key) == 0 : strcmp(nodekey, key) == 0;
    return nocase ? strncasecmp(nodekey, key, n) == 0 : strncmp(nodekey, key, n) == 0;
}

VariantListNode* VariantList::find(const char* key, int n) {
    if (!key || !*key) return nullptr;
    size_t m = 0;
    // E.g. find("abc", 10) compares 3 characters, so a node "abcdef" matches; n of 0 or less
    // compares whole texts.
    if (n >= 1) {
        m = strlen(key);
        if ((size_t)n < m) m = (size_t)n;
    }
    for (VariantListNode* node = head; node; node = node->next)
        if (is_text_key(node) && key_matches(node->key.pszVal, key, m, nocase)) return node;
    return nullptr;
}

VariantListNode* VariantList::findptr(void* p) {
    for (VariantListNode* node = head; node; node = node->next)
        if (variant_type(node->key) == VT_I4 && node->key.ptr == p) return node;
    return nullptr;
}

int VariantList::remove(const char* key, int n) {
    if (!key) return 0;
    VariantListNode* prev = nullptr;
    for (VariantListNode* node = head; node; prev = node, node = node->next) {
        // Unlike find, n is not cut to the key's length: with key "abc" and n 10, strncmp reaches
        // the key's end, so "abcdef" does not match.
        if (!is_text_key(node) || !key_matches(node->key.pszVal, key, n > 0 ? (size_t)n : 0, nocase))
            continue;
        if (prev)
            prev->next = node->next;
        else
            head = node->next;
        // Removing the last node moves tail back; removing the only node leaves head and tail
        // NULL.
        if (tail == node) tail = prev;
        count--;
        node_free(node);
        // Only the first match is removed.
        return 1;
    }
    return 0;
}

VariantListNode* VariantList::nodeat(int32_t index) {
    if (index < 0) return nullptr;
    VariantListNode* node = head;
    while (node && index-- > 0) node = node->next;
    return node;
}

void* VariantList::keyat(int32_t index) {
    VariantListNode* node = nodeat(index);
    // key.ptr is read whatever the key type; for a text key it shares the union with pszVal, so
    // the text pointer comes back.
    return node ? node->key.ptr : nullptr;
}

void* VariantList::valueat(int32_t index) {
    VariantListNode* node = nodeat(index);
    if (!node) return nullptr;
    switch (variant_type(node->value)) {
    case VT_LPSTR:
        return node->value.pszVal;
    case VT_I4:
        // The integer is widened into a pointer, so a value of 0 looks the same as no value.
        return (void*)(intptr_t)node->value.lVal;
    default:
        return nullptr;
    }
}
