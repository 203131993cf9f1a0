// Core only: direct runs of string index, range and length on a variable's
// text, of string equal and of the string comparisons (eq ne lt gt le ge,
// and with "i" blind to case) of two words.
//
// The form of `string index $NAME I`, `string range $NAME I J` and `string
// length $NAME`, `string equal A B` (the subcommand in any case, as the
// ensemble matches it; NAME a plain name; I and J index words) and of `eq A
// B` (any relation word of exactly three words) and of `is_digit A` (any
// class word of exactly two words, interp/charclass.h) is worked out once
// from its codes; the index
// words and the compared words are the direct form's own operands
// (interp/eval/direct.cpp): a literal, a plain variable, an operator bracket
// or (compared words, and the numbers of index words) a bracket of such a
// string command. A run reads the variable's text where it stands as the
// text road would make its word (a plain variable, or a link read where its
// copy stands), reads each index word as its handler does (interp/strops.h)
// and gives the piece, the length or the comparison without making a word
// or a result on the way. Whatever the handler would refuse (an index out of
// the text, a negative one, "-nocase" beside a case-blind word) is left to
// the text road, which runs the command and gives its error.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/vars/varslot.h"

struct OxlinScript;
struct OxlinCode;

// The commands a form runs.
enum : uint8_t {
    OXLIN_STRING_INDEX,    // string index $NAME I
    OXLIN_STRING_RANGE,    // string range $NAME I J
    OXLIN_STRING_LENGTH,   // string length $NAME
    OXLIN_STRING_EQUAL,    // string equal A B: the words' bytes alike
    OXLIN_STRING_COMPARE,  // a relation of two words
};

// Whether the form compares two words (a comparison or string equal, a
// class test among the latter), giving 1 or 0.
inline bool oxlinStringCompares(uint8_t sub) { return sub >= OXLIN_STRING_EQUAL; }

// The form of one string command or comparison.
struct OxlinStringForm {
    uint8_t sub;        // OXLIN_STRING_INDEX, _RANGE, _LENGTH, _EQUAL or _COMPARE
    uint8_t relation;   // compare: the relation (interp/strops.h); equal: 0, or for a class test of one
                        // word (is_alpha to is_xdigit) its class (interp/charclass.h) + 1
    char suffix;        // compare: 0, or 'i' for a comparison blind to case
    bool last_end;      // range: the last index word is the literal "end" in any case
    OxlinCode* text;    // index, range, length: the $NAME reference, whose slot finds the variable
    OxlinCode* first;   // index, range: the (first) index word's code; equal, compare: the first word's
                        // (a class test's word)
    OxlinCode* last;    // range: the last index word's code; equal, compare: the second word's (a class
                        // test has none: NULL, its second word the empty text)
};

// Whether the form is a class test of one word, which compares as string
// equal compares, its answer the class's.
inline bool oxlinStringClassTest(const OxlinStringForm& form) {
    return form.sub == OXLIN_STRING_EQUAL && form.relation != 0;
}

// The form of the command of first code c (its word "string", a relation
// word or a class word; pieces: its word count), or NULL for none. The index and compared
// words are left to the caller, which makes them operands.
OxlinStringForm* oxlinMakeStringForm(OxlinScript* script, OxlinCode& c, int32_t pieces);
void oxlinFreeStringForm(OxlinStringForm* form);

// A literal index word's index, as its handler reads the word.
int32_t oxlinStringLiteralIndex(const OxlinScript* script, const OxlinCode& c);

// The index a number's digits give as an index word: the number at the
// 32-bit bounds.
inline int32_t oxlinStringNumberIndex(int64_t value) {
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : (int32_t)value;
}

// The text of the variable the form's $NAME finds, as the text road makes the
// word, and its length: false when the text road must make it (no such
// variable, or one of another kind than a plain one or a link read where its
// copy stands).
// A variable whose text the text road makes the word as it stands: a plain
// one, or a link read in the frame of the level that made it (whose own
// copy is what a lookup gives there); no pointer's or composite's.
[[gnu::always_inline]] inline bool oxlinStringReadable(OxlinInterp* interp, const OxlinVar* v) {
    return v && v->type == OXLIN_VAR_AUTO && !v->is_pointer && (!v->parent || v->level == interp->callframe->level);
}

// The text of a plain variable word (its PT_VAR code), as the text road
// makes the word: false when it must make it.
[[gnu::always_inline]] inline bool oxlinStringWordText(OxlinInterp* interp, OxlinCode* code, const char** text,
                                                      size_t* length) {
    OxlinVar* v = oxlinSlotFindVar(interp, code->var);
    if (!oxlinStringReadable(interp, v)) return false;
    if (!v->val) {
        *text = "";
        *length = 0;
        return true;
    }
    *text = v->val;
    *length = oxlinValueLength(v);
    return true;
}
[[gnu::always_inline]] inline bool oxlinStringFormText(OxlinInterp* interp, const OxlinStringForm& form,
                                                      const char** text, size_t* length) {
    return oxlinStringWordText(interp, form.text, text, length);
}

// The index an index word that is a plain variable gives, and whether its
// text is "end" in any case (*end may be NULL when it does not matter):
// false when the text road must make the word.
// The index of a text that is no kept integer, for oxlinStringVarIndex.
void oxlinStringTextIndex(const char* text, int32_t* index, bool* end);
[[gnu::always_inline]] inline bool oxlinStringVarIndex(OxlinInterp* interp, OxlinCode* code, int32_t* index,
                                                      bool* end) {
    OxlinVar* v = oxlinSlotFindVar(interp, code->var);
    if (!oxlinStringReadable(interp, v)) return false;
    // A kept integer of a text too short to have wrapped around is the
    // number the leading integer reads (a text's kept length is never less
    // than the text's).
    if (v->val && v->number_stamp == v->generation + 1 && v->number_stamp != 0 &&
        (v->length_stamp == v->generation + 1 ? v->text_length <= 18 : oxlinValueLength(v) <= 18)) {
        oxlinCheckNumber(v);
        *index = oxlinStringNumberIndex(v->number);
        if (end) *end = false;
        return true;
    }
    oxlinStringTextIndex(v->val ? v->val : "", index, end);
    return true;
}

// string index, range or length of the text (length bytes) with the index
// words' indices: the piece (*piece, *count) or, for length, *number; false
// when the handler would report an error, which the text road then gives.
bool oxlinStringPiece(const OxlinStringForm& form, const char* text, size_t length, int32_t first, bool last_end,
                      int32_t last, const char** piece, size_t* count, int64_t* number);

// The comparison of two words' texts (no NUL among their bytes), as its
// handler makes it (string equal: the bytes alike, no word read otherwise;
// a class test: whether the first word belongs, the second unread):
// *answer; false when the handler would report an error.
bool oxlinStringCompare(const OxlinStringForm& form, const char* a, size_t na, const char* b, size_t nb,
                        bool* answer);
