// What the list commands share, and the list sorting under them: a split
// result that is freed on every way out, the writing of one element into list
// text, and the storing of an edited list into a plain variable.
#pragma once
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/listtext.h"

// The elements of one split (empty ones NULL) and their count.
struct ListItems {
    char** items = nullptr;  // the string array the splitter filled, or NULL
    int count = 0;           // the splitter's answer: entries in items
    char* block = nullptr;   // the one heap block the elements lie in (parse), or NULL: each its own
    ListItems() = default;
    ListItems(const ListItems&) = delete;
    ListItems& operator=(const ListItems&) = delete;
    ~ListItems() {
        if (block) {
            free(items);
            free(block);
        } else {
            strarrayfree(&items, count);
        }
    }
    // Splits text with the index-access splitter (oxlinParseList) into one
    // block; the items may be reordered but not freed or replaced.
    void parse(const char* text, int* quotereport, int16_t keepempty) {
        count = oxlinParseListBlock(text, &items, &block, quotereport, keepempty);
    }
    // Splits text with the general splitter (oxlinSplitList) into one block.
    void split(const char* text) { count = oxlinSplitListBlock(text, &items, &block); }
    // Element i as a text; an empty element is "".
    const char* at(int i) const { return items && items[i] ? items[i] : ""; }
};

// Appends an element, between braces when it holds a character of set
// (" " or " \t").
inline void list_add_braced(std::string& out, const char* text, const char* set) {
    if (strpbrk(text, set)) {
        out += '{';
        out += text;
        out += '}';
    } else {
        out += text;
    }
}

// The inline rule: an empty element as "{}", one holding a blank or a tab
// braced, any other as it is.
inline void list_add_element(std::string& out, const char* text) {
    if (!*text) out += "{}";
    else list_add_braced(out, text, " \t");
}

// Makes a heap text the variable's own value (the old one is freed) and
// passes it along the variable's links, so a global or upvar name changes
// its target too.
inline void list_store(OxlinVar* v, char* text) {
    oxlinTakeValue(v, text, 0);
    v->size = (int32_t)strlen(text);
    oxlinUpdateLinks(v);
}
