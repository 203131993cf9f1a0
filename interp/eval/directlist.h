// Core only: direct runs of llength and lindex on a list held in a plain
// variable, answered from the variable's kept list index; of split of a
// plain variable's text; and of list.
//
// The form of `llength $NAME` and `lindex $NAME INDEX` (NAME a plain name,
// INDEX one word: a literal number, "end" or "end-N", or a word whose number
// the direct form works out, a plain variable or an operator bracket) is
// worked out once from its codes. A run finds the variable through its
// reference's slot, only a plain one (no pointer or constant) with a value,
// or a link of a whole variable read where its own copy stands, takes the
// index it keeps of its text (interp/listindex.h), made now
// whatever the text's length when there is none (a direct run reads a list
// again and again), and answers what the handler answers from the same
// index: the count; the element at a number, or the empty text past the
// end; the element an end form picks. Whatever else (a number that is
// negative, a list of one element or none read at a number, no element at
// all for an end form, a closing quote before a line end, no memory), the
// text road runs the command and gives its errors.
//
// The form of `split $NAME SEPARATOR` (SEPARATOR a literal that is not
// empty and not "-literal") makes the list of the variable's text as the
// handler makes it; that of `list WORD...` (its words the direct form's
// operands) joins its words as the handler does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "interp/interp.h"

struct OxlinScript;
struct OxlinCode;
struct OxlinListIndex;

// The commands a form runs.
enum : uint8_t { OXLIN_LIST_LENGTH, OXLIN_LIST_INDEX, OXLIN_LIST_SPLIT, OXLIN_LIST_MAKE };

// How lindex's index word reads.
enum : uint8_t {
    OXLIN_LIST_AT,   // a literal number
    OXLIN_LIST_END,  // a literal "end" form
    OXLIN_LIST_WORD  // a word whose number the direct form works out
};

// What a character is to split.
enum : uint8_t { OXLIN_SPLIT_CUT = 1, OXLIN_SPLIT_BLANK = 2 };

// The form of one llength or lindex command.
struct OxlinListForm {
    uint8_t sub;      // OXLIN_LIST_LENGTH, OXLIN_LIST_INDEX, OXLIN_LIST_SPLIT or OXLIN_LIST_MAKE
    uint8_t by;       // lindex: OXLIN_LIST_AT, OXLIN_LIST_END or OXLIN_LIST_WORD
    int32_t at;       // OXLIN_LIST_AT: the index, as the handler reads the word (never negative);
                      // OXLIN_LIST_END: N of "end-N", as the handler reads it (a plain "end": 0)
    OxlinCode* list;  // the $NAME reference, whose slot finds the variable (list: NULL)
    OxlinCode* word;  // lindex: the index word's code; else NULL
    uint8_t cuts[256];  // split: what each character is to it: OXLIN_SPLIT_CUT (the separator's
                        // characters and the terminator), OXLIN_SPLIT_BLANK (a blank or tab that
                        // is none), else 0
};

// The longest element broken up by quotes, braces or tabs a run reads (a
// longer one is the text road's).
constexpr size_t OXLIN_LIST_HELD = 64;

// What a run read.
struct OxlinListRead {
    uint32_t count;              // the list's elements
    const char* text;            // lindex: the element's characters (in the list's text, or in held
                                 // and NUL-ended), not NUL-ended; NULL for the empty text past the
                                 // end; not to be read when length is 0
    size_t length;               // and how many
    char held[OXLIN_LIST_HELD];  // an element broken up by quotes, braces or tabs, put together
};

// The form of the command of first code c (its word "llength", "lindex",
// "split" or "list"; words: its word count), or NULL for none.
OxlinListForm* oxlinMakeListForm(OxlinScript* script, OxlinCode& c, int32_t words);
void oxlinFreeListForm(OxlinListForm* form);

// What the handler answers for the list the form names, at index when the
// index word is OXLIN_LIST_WORD (its number as the direct form found it:
// the word is that number's digits): true and out filled, or false when the
// text road must run the command (nothing changed).
bool oxlinListFormRead(OxlinInterp* interp, const OxlinListForm& form, int64_t index, OxlinListRead& out);

// A text a run makes: in the record's own bytes when it is short.
struct OxlinListMade {
    char own[192];         // a short text
    char* heap = nullptr;  // a longer one's buffer (malloc), or NULL
    char* text;            // the text, NUL-ended, once made
    size_t length;         // and its length

    OxlinListMade() = default;
    OxlinListMade(const OxlinListMade&) = delete;
    OxlinListMade& operator=(const OxlinListMade&) = delete;
    ~OxlinListMade() {
        if (heap) free(heap);
    }
    // Room for a new text of n bytes and a NUL; NULL when memory ran out.
    char* room(size_t n) {
        if (n < sizeof own) return text = own;
        char* grown = (char*)realloc(heap, n + 1);
        if (!grown) return nullptr;
        return text = heap = grown;
    }
    // The same keeping the first used bytes of the text.
    char* keep(size_t used, size_t n) {
        if (n < sizeof own && text == own) return text;
        char* grown = (char*)realloc(heap, n + 1);
        if (!grown) return nullptr;
        if (text == own) memcpy(grown, own, used);
        return text = heap = grown;
    }
};

// split: the list the handler makes of the variable's text, into out; false
// when the text road must make it (nothing changed).
bool oxlinListFormSplit(OxlinInterp* interp, const OxlinListForm& form, OxlinListMade& out);

// list: the n words (n at most 8; texts[i] of lengths[i] characters) joined
// as the handler joins them, into out; false when memory ran out.
bool oxlinListMerge(const char* const* texts, const size_t* lengths, int n, OxlinListMade& out);

// A plain variable's value text becomes the n characters of text (which may
// lie in its own value), as set writes a plain variable's, and the result:
// 0, or 1 when memory ran out (set's error, with no report).
int oxlinListSetPlain(OxlinInterp* interp, OxlinVar* var, const char* text, size_t n);

