// The conditions of a direct if in expression mode (interp/eval/directifexpr.h).
#include "interp/eval/directifexpr.h"

#include <cstring>
#include <new>

#include "incw/chars.h"
#include "interp/eval/scriptcode.h"
#include "interp/expr/exprplan.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/vars/varslot.h"

namespace {

// A byte of a plain condition text that stands as it is: a digit, an
// operator's character or a parenthesis.
inline bool condition_byte(char c) { return is_digit(c) || (c && strchr("+-*/%<>=!&|^~()", c)); }
inline bool condition_blank(char c) { return c == ' ' || c == '\t'; }
inline bool reference_byte(char c) { return is_alnum(c) || c == '_'; }
// What the handler trims from the first condition's ends.
inline bool condition_edge(char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; }

// The first condition's pieces, read as the handler's substitution reads
// them; false when it is no plain text.
bool read_first(OxlinIfExprs& e, const char* text, size_t n) {
    const char* from = text;
    const char* to = text + n;
    while (from < to && condition_edge(*from)) from++;
    while (to > from && condition_edge(to[-1])) to--;
    std::string cond;
    for (const char* p = from; p < to; p++)
        if (*p != '\r' && *p != '\n') cond += *p;
    std::string joined;  // the literal bytes with a mark for each reference, for the count of parentheses
    size_t i = 0;
    auto literal = [&](char c) {
        if (e.pieces.empty() || e.pieces.back().var)
            e.pieces.push_back(OxlinIfPiece{(uint32_t)e.literal.size(), 0, nullptr});
        e.literal += c;
        e.pieces.back().length++;
        joined += c;
    };
    while (i < cond.size()) {
        while (i < cond.size() && condition_blank(cond[i])) i++;
        if (i == cond.size()) break;
        if (!e.literal.empty() || !e.pieces.empty()) literal(' ');
        while (i < cond.size() && !condition_blank(cond[i])) {
            char c = cond[i];
            if (c != '$') {
                if (!condition_byte(c)) return false;
                literal(c);
                i++;
                continue;
            }
            size_t name = ++i;
            while (i < cond.size() && reference_byte(cond[i])) i++;
            if (i == name || (i < cond.size() && strchr(".:($", cond[i]))) return false;
            OxlinVarSlot* slot = new (std::nothrow) OxlinVarSlot{};
            if (!slot) return false;
            slot->name.assign(cond, name, i - name);
            e.pieces.push_back(OxlinIfPiece{0, 0, slot});
            joined += '0';
        }
    }
    return !e.pieces.empty() && (int)e.pieces.size() <= OXLIN_EXPR_PIECES && oxlinParenthesesBalance(joined);
}

// An elseif condition as the engine reads it; false when it is no plain text.
bool read_other(OxlinIfExprs& e, const char* text, size_t n) {
    std::string cond(text, n);
    bool any = false;
    for (size_t i = 0; i < n; i++) {
        char c = cond[i];
        if (c == '$') {
            size_t name = i + 1;
            while (name < n && reference_byte(cond[name])) name++;
            if (name == i + 1) return false;
            i = name - 1;
            any = true;
        } else if (condition_byte(c)) {
            any = true;
        } else if (!condition_blank(c)) {
            return false;
        }
    }
    if (!any || !oxlinParenthesesBalance(cond)) return false;
    e.texts.push_back(std::move(cond));
    e.hints.push_back(OxlinScanHint{});
    return true;
}

// The value a reference's substitution puts in: a plain variable's text,
// neither empty nor holding a blank, as oxlinSubstitutePlain takes it.
bool reference_piece(OxlinInterp* interp, OxlinVarSlot* slot, OxlinExprPiece& piece) {
    OxlinVar* v = oxlinSlotFindVar(interp, slot);
    if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || (v->parent && v->level != interp->callframe->level) ||
        !v->val || !*v->val)
        return false;
    piece.text = v->val;
    piece.length = oxlinValueLength(v);
    if (memchr(piece.text, ' ', piece.length)) return false;
    piece.literal = false;
    piece.known = v->number_stamp == v->generation + 1 && v->number_stamp != 0;
    if (piece.known) {
        oxlinCheckNumber(v);
        piece.number = v->number;
    }
    return true;
}

}  // namespace

OxlinIfExprs::~OxlinIfExprs() {
    for (OxlinIfPiece& p : pieces) delete p.var;
}

OxlinIfExprs* oxlinMakeIfExprs(const OxlinScript* s, const OxlinCode* c, int count) {
    OxlinIfExprs* e = new (std::nothrow) OxlinIfExprs{};
    if (!e) return nullptr;
    try {
        const OxlinCode& first = c[1];
        e->refused = !read_first(*e, s->text + first.start, (size_t)first.length);
        for (int k = 1; k <= count && !e->refused; k++) {
            const OxlinCode& cond = c[1 + 3 * k];
            e->refused = !read_other(*e, s->text + cond.start, (size_t)cond.length);
        }
        e->pairs.resize((size_t)count + 1, OxlinExprPair{});
    } catch (...) {
        e->refused = true;
    }
    return e;
}

namespace {

// The digits a reference's substitution puts in, as a number: a plain
// variable's text of digits alone (no sign), as the pair's piece stands.
inline bool reference_digits(OxlinInterp* interp, OxlinVarSlot* slot, int64_t* number) {
    OxlinVar* v = oxlinSlotFindVar(interp, slot);
    if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || (v->parent && v->level != interp->callframe->level) ||
        !v->val || !is_digit(*v->val))
        return false;
    if (v->number_stamp == v->generation + 1 && v->number_stamp != 0) {
        oxlinCheckNumber(v);
        *number = v->number;
        return true;
    }
    if (!oxlinPlainDecimal(v->val, number)) return false;
    oxlinKnowNumber(v, *number);
    return true;
}

// The answer of a condition whose plan is one operator, by its pair.
bool pair_answer(OxlinInterp* interp, const OxlinIfExprs& e, const OxlinExprPair& pair, OxlinExprAnswer& out,
                 bool* truth) {
    int64_t given[2];
    for (int j = 0; j < 2; j++)
        if (pair.kind[j] == OXLIN_PAIR_GIVEN && !reference_digits(interp, e.pieces[pair.index[j]].var, &given[j]))
            return false;
    int64_t value;
    if (!oxlinPairValue(interp, pair, given, &value)) return false;
    out.applies = 1;
    out.last_op = pair.op;
    out.last = value;
    *truth = value != 0;
    return true;
}

}  // namespace

bool oxlinIfExprAnswer(OxlinInterp* interp, OxlinIfExprs& e, int arm, OxlinExprAnswer& out, bool* truth) {
    OxlinExprPair& pair = e.pairs[arm];
    if (pair.generation != 0 && pair_answer(interp, e, pair, out, truth)) return true;
    if (arm > 0) {
        OxlinScanHint& hint = e.hints[arm - 1];
        if (!oxlinScanTextAnswer(interp, e.texts[arm - 1].c_str(), hint, out)) return false;
        oxlinScanHintPair(interp, hint, pair);
        *truth = oxlinPlainTextTrue(out.text, out.length);
        return true;
    }
    OxlinExprPiece pieces[OXLIN_EXPR_PIECES];
    int count = (int)e.pieces.size();
    for (int i = 0; i < count; i++) {
        const OxlinIfPiece& p = e.pieces[i];
        if (p.var) {
            if (!reference_piece(interp, p.var, pieces[i])) return false;
            continue;
        }
        pieces[i].text = e.literal.data() + p.at;
        pieces[i].length = p.length;
        pieces[i].literal = true;
        pieces[i].known = false;
    }
    if (!oxlinScanPiecesAnswer(interp, e.hint, pieces, count, out)) return false;
    oxlinPiecesHintPair(interp, e.hint, count, pair);
    *truth = oxlinPlainTextTrue(out.text, out.length);
    return true;
}

bool oxlinIfPairsAnswer(OxlinInterp* interp, OxlinIfExprs& e, int count, int32_t* arm, int32_t* commands,
                        OxlinExprAnswer& out) {
    const OxlinExprPair& first = e.pairs[0];
    if (first.generation == 0) return false;
    int64_t given[2];
    for (int j = 0; j < 2; j++)
        if (first.kind[j] == OXLIN_PAIR_GIVEN && !reference_digits(interp, e.pieces[first.index[j]].var, &given[j]))
            return false;
    int64_t value;
    int k = oxlinPairsValue(interp, e.pairs.data(), count + 1, given, &value);
    if (k < 0) return false;
    int last = k <= count ? k : count;
    *arm = k;
    *commands = last + 1;
    out.applies = 1;
    out.last_op = e.pairs[last].op;
    out.last = value;
    return true;
}
