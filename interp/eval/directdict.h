// Core only: direct runs of dict exists, get and set on a dictionary
// variable, answered from its table.
//
// The form of `dict exists NAME KEY`, `dict get $NAME KEY` and `dict set NAME
// KEY VALUE` (the subcommand in lower case, as most scripts write it; NAME a
// plain name; KEY one word of literal pieces without a backslash and of
// plain variable references) is worked out once from its codes; set's value
// word is the direct form's own operand (interp/eval/direct.cpp). A run finds
// the dictionary through its word's slot, as the handler would find it but
// only when it owns its table (a dictionary with a table, no link or
// pointer), makes the key as the text road makes the word, and answers from
// the table: exists whether the key is there, get the key's value when the
// table gives what the dictionary's text would (oxlinDictTableGet), set by
// storing the pair and telling it (oxlinDictWrote). Whatever else, the text
// road runs the command.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "interp/interp.h"
#include "interp/vars/varslot.h"

struct OxlinScript;
struct OxlinCode;

// The subcommands a form runs.
enum : uint8_t { OXLIN_DICT_EXISTS, OXLIN_DICT_GET, OXLIN_DICT_SET };

// The pieces a key word of a form may have.
constexpr int OXLIN_DICT_KEY_PIECES = 8;

// One piece of a key word: a literal or a plain variable's value.
struct OxlinDictPiece {
    const char* text;  // a literal: its characters in the script's text; else NULL
    int32_t length;    // and how many
    OxlinCode* code;   // a variable: its PT_VAR code, whose slot finds the record; else NULL
};

// The form of one dict command.
struct OxlinDictForm {
    uint8_t sub;        // OXLIN_DICT_EXISTS, _GET or _SET
    uint8_t pieces;     // the key word's pieces
    OxlinCode* dict;    // exists, set: the name word, whose named slot finds the dictionary; get: the
                        // $NAME reference, whose slot does
    OxlinCode* value;   // set: the value word's code; else NULL
    char* literal;      // a key of one literal piece: its own NUL-ended copy (owned), else NULL
    OxlinDictPiece key[OXLIN_DICT_KEY_PIECES];  // the key word's pieces, in order
};

// A key made for a run.
struct OxlinDictKey {
    const char* text;  // the key, NUL-ended: a variable's own text, the form's copy, or own
    size_t length;     // its bytes
    char own[128];     // a key of several pieces, when it fits
    std::string longer;  // else
};

// The form of the command of first code c (its word "dict"; pieces: the
// codes before its PT_EOL), or NULL for none.
OxlinDictForm* oxlinMakeDictForm(OxlinScript* script, OxlinCode& c, int32_t pieces);
void oxlinFreeDictForm(OxlinDictForm* form);

// The dictionary variable the form names, when it owns its table; NULL when
// the text road must run the command.
inline OxlinVar* oxlinDictFormVar(OxlinInterp* interp, const OxlinDictForm& form) {
    OxlinVar* v = oxlinSlotFindVar(interp, form.sub == OXLIN_DICT_GET ? form.dict->var : form.dict->named);
    return v && v->type == OXLIN_VAR_DICT && v->table && !v->parent && !v->is_pointer ? v : nullptr;
}

// A piece's variable whose text the text road reads as it stands: a plain
// one, or a link read in the frame of the level that made it (whose own copy
// is what a lookup gives there); no constant's, pointer's or composite's.
// NULL when there is none such.
inline const char* oxlinDictPieceText(OxlinInterp* interp, const OxlinDictPiece& p, size_t* n) {
    OxlinVar* v = oxlinSlotFindVar(interp, p.code->var);
    if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || (v->parent && v->level != interp->callframe->level))
        return nullptr;
    if (!v->val) {
        *n = 0;
        return "";
    }
    *n = oxlinValueLength(v);
    return v->val;
}

// The key of several pieces, joined as the text road joins them into the word.
bool oxlinDictJoinedKey(OxlinInterp* interp, const OxlinDictForm& form, OxlinDictKey& key);

// The key as the text road makes its word; false when it must make it (a
// variable that is missing or no plain one read where its copy stands).
inline bool oxlinDictFormKey(OxlinInterp* interp, const OxlinDictForm& form, OxlinDictKey& key) {
    if (form.pieces != 1) return oxlinDictJoinedKey(interp, form, key);
    if (form.literal) {
        key.text = form.literal;
        key.length = (size_t)form.key[0].length;
        return true;
    }
    key.text = oxlinDictPieceText(interp, form.key[0], &key.length);
    return key.text != nullptr;
}

// The bytes a pair result of a run may take: a longer pair is the text road's.
constexpr size_t OXLIN_DICT_PAIR_ROOM = 256;
