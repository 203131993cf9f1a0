// Compiling a text into its codes, the compiled forms of bracketed commands,
// and the references that keep scripts alive.
#include "interp/eval/scriptcode.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "incw/numbers.h"
#include "interp/eval/direct.h"

namespace {

bool is_numeric_piece(const char* w, size_t n) {
    if (n == 0) return false;
    char c = w[0];
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
    std::string word(w, n);
    return isnumber(word.c_str()) != 0;
}

// A piece the evaluator's short road takes: a literal, a bracketed command
// or a variable reference by a plain name (with or without a subscript),
// standing as a word of its own.
bool simple_piece(const OxlinCode& c) {
    if (!c.newword) return false;
    switch (c.type) {
    case PT_ESC:
    case PT_STR:
    case PT_CMD:
        return true;
    case PT_VAR:
        return c.plain_name;
    default:
        return false;
    }
}

// A literal piece of the script.
inline bool literal_piece(const OxlinCode& c) { return c.type == PT_ESC || c.type == PT_STR; }

// The piece count of a command of the shapes a direct run may take though
// its words are not one piece each, or 0: a name word of an element,
// "NAME(" "$sub" ")", between a command word and one more word (or, after
// incr, at the end; or after info and one word); set of an element whose
// key is a bracket, "NAME(" "[...]" ")", and one more word; or a command
// word, a word and "{*}" before a plain variable.
int32_t shaped_pieces(const OxlinScript* s, const std::vector<OxlinCode>& codes, size_t i) {
    size_t left = codes.size() - i;
    const OxlinCode* c = &codes[i];
    if (!literal_piece(c[0]) || !c[0].newword || left < 5) return 0;
    bool element = c[1].type == PT_ESC && c[1].newword && c[1].length > 1 && c[2].type == PT_VAR &&
                   !c[2].newword && c[2].plain_name && !c[2].has_subscript && literal_piece(c[3]) &&
                   !c[3].newword && c[3].length == 1;
    if (element && left >= 6 && simple_piece(c[4]) && c[5].type == PT_EOL) return 5;
    bool bracket_key = c[2].type == PT_CMD && !c[2].newword && c[1].type == PT_ESC && c[1].newword &&
                       c[1].length > 1 && literal_piece(c[3]) && !c[3].newword && c[3].length == 1 &&
                       c[0].length == 3 && memcmp(s->text + c[0].start, "set", 3) == 0;
    if (bracket_key && left >= 6 && simple_piece(c[4]) && c[5].type == PT_EOL) return 5;
    // incr of an element by one.
    if (element && c[4].type == PT_EOL && c[0].length == 4 && memcmp(s->text + c[0].start, "incr", 4) == 0)
        return 4;
    // info exists of an element.
    if (left >= 6 && c[0].length == 4 && memcmp(s->text + c[0].start, "info", 4) == 0 && literal_piece(c[1]) &&
        c[1].newword && c[2].type == PT_ESC && c[2].newword && c[2].length > 1 && c[3].type == PT_VAR &&
        !c[3].newword && c[3].plain_name && !c[3].has_subscript && literal_piece(c[4]) && !c[4].newword &&
        c[4].length == 1 && c[5].type == PT_EOL)
        return 5;
    if (literal_piece(c[1]) && c[1].newword && c[2].type == PT_EXPAND && c[2].newword && !c[2].before_quote &&
        c[3].type == PT_VAR && c[3].plain_name && !c[3].has_subscript && c[4].type == PT_EOL)
        return 4;
    return 0;
}

// The piece count of a dict, append or expr command (its word "dict",
// "append" or "expr") made of literals, plain variable references and
// brackets, with no expansion, up to its PT_EOL: the direct run of a dict
// form may take it (its key word joins pieces), of append and of expr (their
// words do); else 0.
int32_t dict_pieces(const OxlinScript* s, const std::vector<OxlinCode>& codes, size_t i) {
    constexpr size_t k_most = 24;  // pieces such a command may have
    const OxlinCode& c = codes[i];
    if (!literal_piece(c) || !c.newword ||
        !((c.length == 4 && memcmp(s->text + c.start, "dict", 4) == 0) ||
          (c.length == 4 && memcmp(s->text + c.start, "expr", 4) == 0) ||
          (c.length == 6 && memcmp(s->text + c.start, "append", 6) == 0)))
        return 0;
    for (size_t k = i + 1; k < codes.size() && k - i <= k_most; k++) {
        const OxlinCode& p = codes[k];
        if (p.type == PT_EOL) return (int32_t)(k - i);
        if (!literal_piece(p) && p.type != PT_CMD && !(p.type == PT_VAR && p.plain_name && !p.has_subscript)) return 0;
    }
    return 0;
}

// The piece count of lappend NAME WORD or set NAME WORD whose one value
// word joins two or more pieces (literals, plain variable references,
// brackets), up to its PT_EOL: the direct run of lappend or set may take it;
// else 0.
int32_t lappend_pieces(const OxlinScript* s, const std::vector<OxlinCode>& codes, size_t i) {
    constexpr size_t k_most = 10;  // pieces such a command may have: lappend, the name and eight
    const OxlinCode& c = codes[i];
    if (!literal_piece(c) || !c.newword ||
        !((c.length == 7 && memcmp(s->text + c.start, "lappend", 7) == 0) ||
          (c.length == 3 && memcmp(s->text + c.start, "set", 3) == 0)))
        return 0;
    if (codes.size() - i < 5 || !literal_piece(codes[i + 1]) || !codes[i + 1].newword || !codes[i + 2].newword)
        return 0;
    for (size_t k = i + 2; k < codes.size() && k - i <= k_most; k++) {
        const OxlinCode& p = codes[k];
        if (p.type == PT_EOL) return k - i >= 4 ? (int32_t)(k - i) : 0;
        if (k > i + 2 && p.newword) return 0;  // one value word only
        if (!literal_piece(p) && p.type != PT_CMD && !(p.type == PT_VAR && p.plain_name && !p.has_subscript)) return 0;
    }
    return 0;
}

// Marks the commands made only of such pieces, and the shaped ones.
void mark_simple(OxlinScript* s) {
    std::vector<OxlinCode>& codes = s->codes;
    size_t i = 0;
    while (i < codes.size()) {
        size_t k = i;
        while (k < codes.size() && simple_piece(codes[k])) k++;
        if (k > i && k < codes.size() && codes[k].type == PT_EOL && k - i <= 0xFFFF) codes[i].simple = (int32_t)(k - i);
        else if (i < codes.size() && !(codes[i].shaped = shaped_pieces(s, codes, i)) &&
                 !(codes[i].shaped = dict_pieces(s, codes, i)))
            codes[i].shaped = lappend_pieces(s, codes, i);
        // On to the next command.
        while (k < codes.size() && codes[k].type != PT_EOL) k++;
        i = k + 1;
    }
}

// Cuts the script's text into codes, as the evaluator meets the tokens.
void compile_codes(OxlinScript* s) {
    OxlinTokenizer t;
    oxlinTokenInitRange(&t, s->text, s->length, &s->outer->ends);
    int prev = PT_EOL;
    bool sep = false;
    for (;;) {
        OxlinCode c{};
        c.sep_before = sep;
        c.newword = prev == PT_SEP || prev == PT_EOL;
        if (oxlinNextToken(&t) != 0) {
            c.type = OXLIN_CODE_PARSE_ERROR;
            const char* at = t.p ? t.p : s->text;
            c.length = (int32_t)(at - s->text);
            s->codes.push_back(c);
            return;
        }
        int type = t.type;
        if (type == PT_SEP) {
            sep = true;
            prev = type;
            continue;
        }
        sep = false;
        c.type = (uint8_t)type;
        if (t.start) {
            c.start = (int32_t)(t.start - s->text);
            c.length = oxlinTokenLength(&t);
            if (c.length < 0) c.length = 0;
        }
        switch (type) {
        case PT_EOF:
            s->codes.push_back(c);
            return;
        case PT_EOL:
            prev = type;
            break;
        case PT_EXPAND:
            c.before_quote = t.p && t.remaining > 0 && *t.p == '"';
            // Before a quoted word the prefix is an empty piece of it.
            prev = c.before_quote ? PT_ESC : PT_SEP;
            break;
        case PT_VAR:
            c.has_subscript = t.has_subscript != 0;
            if (c.has_subscript) {
                c.sub_start = (int32_t)(t.sub_start - s->text);
                c.sub_length = t.sub_len;
            }
            c.plain_name = c.length > 0 && t.start[0] != '$' && t.start[0] != '{';
            prev = type;
            break;
        case PT_ESC:
        case PT_STR:
            c.numeric = is_numeric_piece(t.start, (size_t)c.length);
            c.is_set = c.length == 3 && memcmp(t.start, "set", 3) == 0;
            prev = type;
            break;
        default:
            prev = type;
            break;
        }
        s->codes.push_back(c);
    }
}

void compile(OxlinScript* s) {
    compile_codes(s);
    mark_simple(s);
}

// Frees a script and every inner script it made, without recursion: a deep
// nest of bracketed commands holds as many scripts inside each other.
void free_script(OxlinScript* s) {
    std::vector<OxlinScript*> pending{s};
    while (!pending.empty()) {
        OxlinScript* p = pending.back();
        pending.pop_back();
        for (OxlinCode& c : p->codes) {
            if (c.inner) pending.push_back(c.inner);
            if (c.type == PT_VAR) delete c.var;
            else if (c.type == PT_ESC || c.type == PT_STR) delete c.command;
            delete c.named;
            oxlinFreeDirect(c.direct);
        }
        delete p->form;
        delete p;
    }
}

}  // namespace

OxlinScript* oxlinCompileText(const char* text, size_t length) {
    OxlinScript* s = new (std::nothrow) OxlinScript{};
    if (!s) return nullptr;
    try {
        s->own.assign(text, length);
        s->text = s->own.data();
        s->length = (int32_t)length;
        s->outer = s;
        s->ends.base = s->text;
        s->ends.length = s->length;
        s->refs = 1;
        compile(s);
    } catch (...) {
        free_script(s);
        return nullptr;
    }
    return s;
}

OxlinScript* oxlinInnerScript(OxlinScript* script, OxlinCode& code) {
    if (code.inner) return code.inner;
    OxlinScript* s = new (std::nothrow) OxlinScript{};
    if (!s) return nullptr;
    s->text = script->text + code.start;
    s->length = code.length;
    s->outer = script->outer;
    try {
        compile(s);
    } catch (...) {
        free_script(s);
        return nullptr;
    }
    code.inner = s;
    return s;
}

void oxlinFreeScript(OxlinScript* script) { free_script(script); }

void oxlinScriptHold(OxlinScript* script) { oxlinHoldScriptHere(script); }

void oxlinScriptRelease(OxlinScript* script) { oxlinReleaseScriptHere(script); }
