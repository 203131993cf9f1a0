// Direct runs of dict exists, get and set: the forms, worked out once from a
// command's codes, the dictionary and the key a run reads, and set's result.
#include "interp/eval/directdict.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "interp/dicttext.h"
#include "interp/eval/core.h"
#include "interp/eval/scriptcode.h"
#include "interp/vars/varslot.h"

namespace {

inline bool dict_literal_piece(const OxlinCode& c) { return c.type == PT_ESC || c.type == PT_STR; }

// A name word the handler finds its variable by, as the direct forms of set
// and incr take one: a literal without "(" or a backslash, not "-"; its
// named slot is made here.
bool dict_name_word(OxlinScript* s, OxlinCode& c) {
    if (!dict_literal_piece(c) || c.length <= 0) return false;
    const char* t = s->text + c.start;
    size_t n = (size_t)c.length;
    if ((n == 1 && t[0] == '-') || memchr(t, '(', n) || memchr(t, '\\', n)) return false;
    if (!c.named && !(c.named = new (std::nothrow) OxlinVarSlot{})) return false;
    if (c.named->name.empty()) c.named->name.assign(t, n);
    return true;
}

// A plain variable reference (no subscript), with its slot made here.
bool variable_piece(OxlinScript* s, OxlinCode& c) {
    if (c.type != PT_VAR || !c.plain_name || c.has_subscript) return false;
    if (!c.var) {
        if (!(c.var = new (std::nothrow) OxlinVarSlot{})) return false;
        c.var->name.assign(s->text + c.start, (size_t)c.length);
    }
    return true;
}

}  // namespace

OxlinDictForm* oxlinMakeDictForm(OxlinScript* s, OxlinCode& c, int32_t pieces) {
    OxlinCode* at = &c;
    // dict, the subcommand and the name are one piece each.
    if (pieces < 4 || !dict_literal_piece(at[1]) || !at[1].newword || !at[2].newword || !at[3].newword) return nullptr;
    std::string sub(s->text + at[1].start, (size_t)at[1].length);
    OxlinDictForm f{};
    if (sub == "exists") f.sub = OXLIN_DICT_EXISTS;
    else if (sub == "get") f.sub = OXLIN_DICT_GET;
    else if (sub == "set") f.sub = OXLIN_DICT_SET;
    else return nullptr;
    f.dict = &at[2];
    if (f.sub == OXLIN_DICT_GET ? !variable_piece(s, at[2]) : !dict_name_word(s, at[2])) return nullptr;
    // The key word: its pieces up to the next word; set's value word after it.
    int32_t end = pieces;
    if (f.sub == OXLIN_DICT_SET) {
        end = pieces - 1;
        if (end < 4 || !at[end].newword) return nullptr;
        f.value = &at[end];
    }
    for (int32_t k = 3; k < end; k++) {
        OxlinCode& p = at[k];
        if (k > 3 && p.newword) return nullptr;  // one key word only
        if (f.pieces == OXLIN_DICT_KEY_PIECES) return nullptr;
        OxlinDictPiece& piece = f.key[f.pieces++];
        if (dict_literal_piece(p)) {
            piece.text = s->text + p.start;
            piece.length = p.length;
            if (memchr(piece.text, '\\', (size_t)p.length)) return nullptr;
        } else if (variable_piece(s, p)) {
            piece.code = &p;
        } else {
            return nullptr;
        }
    }
    if (f.pieces == 0) return nullptr;
    if (f.pieces == 1 && f.key[0].text) {
        if (!(f.literal = (char*)malloc((size_t)f.key[0].length + 1))) return nullptr;
        memcpy(f.literal, f.key[0].text, (size_t)f.key[0].length);
        f.literal[f.key[0].length] = 0;
    }
    OxlinDictForm* made = new (std::nothrow) OxlinDictForm(f);
    if (!made) free(f.literal);
    return made;
}

void oxlinFreeDictForm(OxlinDictForm* form) {
    if (!form) return;
    free(form->literal);
    delete form;
}

bool oxlinDictJoinedKey(OxlinInterp* interp, const OxlinDictForm& form, OxlinDictKey& key) {
    // The pieces joined, as the text road joins them into the word.
    size_t total = 0;
    const char* texts[OXLIN_DICT_KEY_PIECES];
    size_t lengths[OXLIN_DICT_KEY_PIECES];
    for (int i = 0; i < form.pieces; i++) {
        const OxlinDictPiece& p = form.key[i];
        if (p.text) {
            texts[i] = p.text;
            lengths[i] = (size_t)p.length;
        } else if (!(texts[i] = oxlinDictPieceText(interp, p, &lengths[i]))) {
            return false;
        }
        total += lengths[i];
    }
    char* out = key.own;
    if (total >= sizeof key.own) {
        try {
            key.longer.resize(total);
        } catch (...) {
            return false;
        }
        out = &key.longer[0];
    }
    size_t at = 0;
    for (int i = 0; i < form.pieces; i++) {
        memcpy(out + at, texts[i], lengths[i]);
        at += lengths[i];
    }
    out[total] = 0;
    // A word is read to its first NUL.
    key.length = strlen(out);
    key.text = out;
    return true;
}
