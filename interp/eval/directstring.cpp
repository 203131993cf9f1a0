// Direct runs of string index, range and length and of the string
// comparisons: the forms, worked out once from a command's codes, the texts
// a run reads, and what the handlers would give for them.
#include "interp/eval/directstring.h"

#include <strings.h>

#include <cstring>
#include <new>
#include <string>

#include "incw/numbers.h"
#include "interp/charclass.h"
#include "interp/eval/core.h"
#include "interp/eval/scriptcode.h"
#include "interp/strops.h"
#include "interp/vars/varslot.h"

namespace {

inline bool string_literal_piece(const OxlinCode& c) { return c.type == PT_ESC || c.type == PT_STR; }

// A plain variable reference (no subscript), with its slot made here.
bool string_variable_piece(OxlinScript* s, OxlinCode& c) {
    if (c.type != PT_VAR || !c.plain_name || c.has_subscript) return false;
    if (!c.var) {
        if (!(c.var = new (std::nothrow) OxlinVarSlot{})) return false;
        c.var->name.assign(s->text + c.start, (size_t)c.length);
    }
    return true;
}

// A literal word is an index word or a compared word as its text stands: no
// backslash in it.
bool string_literal_word(const OxlinScript* s, const OxlinCode& c) {
    return string_literal_piece(c) && !memchr(s->text + c.start, '\\', (size_t)c.length);
}

// An index word or a compared word the caller can make an operand of.
bool string_operand_word(OxlinScript* s, OxlinCode& c) {
    return string_literal_word(s, c) || string_variable_piece(s, c) || (c.type == PT_CMD && c.length > 0);
}

}  // namespace

OxlinStringForm* oxlinMakeStringForm(OxlinScript* s, OxlinCode& c, int32_t pieces) {
    if (!string_literal_piece(c)) return nullptr;
    OxlinCode* at = &c;
    std::string word(s->text + c.start, (size_t)c.length);
    OxlinStringForm f{};
    if (uint8_t cls = oxlinCharClassOf(word.c_str()); cls != OXLIN_CLASSES) {
        // A class test of one word, the class named as its handler reads its word.
        if (pieces != 2 || !string_operand_word(s, at[1])) return nullptr;
        f.sub = OXLIN_STRING_EQUAL;
        f.relation = (uint8_t)(cls + 1);
        f.first = &at[1];
        return new (std::nothrow) OxlinStringForm(f);
    }
    if (word != "string") {
        // A comparison of two words; the length forms (eqn, nen) take a third.
        char suffix;
        uint8_t rel = oxlinStrRelationOf(word.c_str(), &suffix);
        if (rel == OXLIN_STR_NONE || suffix == 'n' || pieces != 3) return nullptr;
        if (!string_operand_word(s, at[1]) || !string_operand_word(s, at[2])) return nullptr;
        f.sub = OXLIN_STRING_COMPARE;
        f.relation = rel;
        f.suffix = suffix;
        f.first = &at[1];
        f.last = &at[2];
        return new (std::nothrow) OxlinStringForm(f);
    }
    if (pieces < 3 || !string_literal_piece(at[1])) return nullptr;
    std::string sub(s->text + at[1].start, (size_t)at[1].length);
    // The ensemble matches the subcommand in any case; each takes exactly its words here.
    if (strcasecmp(sub.c_str(), "index") == 0 && pieces == 4) f.sub = OXLIN_STRING_INDEX;
    else if (strcasecmp(sub.c_str(), "range") == 0 && pieces == 5) f.sub = OXLIN_STRING_RANGE;
    else if (strcasecmp(sub.c_str(), "length") == 0 && pieces == 3) f.sub = OXLIN_STRING_LENGTH;
    else if (strcasecmp(sub.c_str(), "equal") == 0 && pieces == 4) f.sub = OXLIN_STRING_EQUAL;
    else return nullptr;
    if (f.sub == OXLIN_STRING_EQUAL) {
        if (!string_operand_word(s, at[2]) || !string_operand_word(s, at[3])) return nullptr;
        f.first = &at[2];
        f.last = &at[3];
        return new (std::nothrow) OxlinStringForm(f);
    }
    if (!string_variable_piece(s, at[2])) return nullptr;
    f.text = &at[2];
    if (f.sub != OXLIN_STRING_LENGTH) {
        f.first = &at[3];
        if (!string_operand_word(s, at[3])) return nullptr;
    }
    if (f.sub == OXLIN_STRING_RANGE) {
        f.last = &at[4];
        if (!string_operand_word(s, at[4])) return nullptr;
        f.last_end = string_literal_piece(at[4]) && at[4].length == 3 &&
                     strncasecmp(s->text + at[4].start, "end", 3) == 0;
    }
    return new (std::nothrow) OxlinStringForm(f);
}

void oxlinFreeStringForm(OxlinStringForm* form) { delete form; }

int32_t oxlinStringLiteralIndex(const OxlinScript* s, const OxlinCode& c) {
    std::string word(s->text + c.start, (size_t)c.length);
    return strtoint32(word.c_str());
}

void oxlinStringTextIndex(const char* t, int32_t* index, bool* end) {
    *index = strtoint32(t);
    if (end) *end = strcasecmp(t, "end") == 0;
}

bool oxlinStringPiece(const OxlinStringForm& form, const char* text, size_t length, int32_t first, bool last_end,
                      int32_t last, const char** piece, size_t* count, int64_t* number) {
    switch (form.sub) {
    case OXLIN_STRING_LENGTH:
        *number = (int32_t)length;  // as the handler gives it
        return true;
    case OXLIN_STRING_INDEX:
        if (first < 0 || (size_t)first >= length) return false;
        *piece = text + first;
        *count = 1;
        return true;
    default: {
        int32_t from = 0, n = 0;
        switch (oxlinStringRangeOf((int32_t)length, first, last_end, last, &from, &n)) {
        case OXLIN_RANGE_PIECE:
            *piece = text + from;
            *count = (size_t)n;
            return true;
        case OXLIN_RANGE_EMPTY:
            *piece = text;
            *count = 0;
            return true;
        default:
            return false;
        }
    }
    }
}

bool oxlinStringCompare(const OxlinStringForm& form, const char* a, size_t na, const char* b, size_t nb,
                        bool* answer) {
    if (form.sub == OXLIN_STRING_EQUAL) {
        *answer = form.relation ? oxlinTextInClass((uint8_t)(form.relation - 1), a, na)
                                : oxlinStrComparePieces(a, na, b, nb, false) == 0;
        return true;
    }
    bool fold = form.suffix == 'i';
    const char* words[2] = {a, b};
    size_t lengths[2] = {na, nb};
    bool nocase = false;
    for (int i = 0; i < 2; i++) {
        switch (oxlinStrWordRole(words[i], lengths[i])) {
        case OXLIN_STR_WORD_EMPTY: lengths[i] = 0; break;
        case OXLIN_STR_WORD_NOCASE: nocase = true; break;
        default: break;
        }
    }
    // "-nocase" beside a case-blind word is the handler's error.
    if (nocase && form.suffix) return false;
    *answer = oxlinStrRelationHolds(form.relation,
                                    oxlinStrComparePieces(words[0], lengths[0], words[1], lengths[1], fold || nocase));
    return true;
}
