// The value of an expression of a few operators on plain variables and
// decimals, worked out without the expression plan's run.
#include "interp/eval/directexprsteps.h"

#include <cstring>
#include <new>
#include <string>

#include "interp/cmdtable.h"
#include "interp/directrun.h"
#include "interp/eval/core.h"
#include "interp/eval/scriptcode.h"
#include "interp/expr.h"
#include "interp/expr/exprplan.h"
#include "interp/expr/exprscan.h"
#include "interp/intops.h"
#include "interp/numread.h"
#include "interp/vars/records.h"
#include "interp/vars/varslot.h"

namespace {

// A token of the joined words.
struct PairToken {
    enum Kind : uint8_t { kNumber, kVariable, kOperator, kOpen, kClose, kBracket } kind;
    OxlinVarSlot* var;  // kVariable: its slot
    int64_t number;     // kNumber: its value; kBracket: its word's index
    uint8_t op;         // kOperator: the operator
};

constexpr int kMostTokens = 3 * OXLIN_STEPS_WORDS;

inline bool pair_op_char(char c) { return strchr("+-*/%<>=!", c) != nullptr && c != 0; }

// The tokens of the words: false for a character no token takes, a number
// with a sign or a leading zero or of more than 18 digits, or an operator
// word that is not one of the eleven.
bool pair_tokens(const OxlinExprStepWord* words, int count, PairToken* tokens, int* n) {
    *n = 0;
    for (int w = 0; w < count; w++) {
        const OxlinExprStepWord& word = words[w];
        if (*n + 1 >= kMostTokens) return false;
        if (word.var) {
            tokens[(*n)++] = PairToken{PairToken::kVariable, word.var, 0, 0};
            continue;
        }
        if (word.bracket) {
            tokens[(*n)++] = PairToken{PairToken::kBracket, nullptr, w, 0};
            continue;
        }
        if (!word.text) return false;
        const char* p = word.text;
        const char* end = p + word.length;
        while (p < end) {
            if (*n + 1 >= kMostTokens) return false;
            char c = *p;
            if (c == ' ') {
                p++;
            } else if (c == '(' || c == ')') {
                tokens[(*n)++] = PairToken{c == '(' ? PairToken::kOpen : PairToken::kClose, nullptr, 0, 0};
                p++;
            } else if (c >= '0' && c <= '9') {
                const char* start = p;
                while (p < end && *p >= '0' && *p <= '9') p++;
                size_t digits = (size_t)(p - start);
                if (digits > 18 || (digits > 1 && *start == '0')) return false;
                int64_t v = 0;
                for (const char* q = start; q < p; q++) v = v * 10 + (*q - '0');
                tokens[(*n)++] = PairToken{PairToken::kNumber, nullptr, v, 0};
            } else if (pair_op_char(c)) {
                const char* start = p;
                while (p < end && pair_op_char(*p)) p++;
                if (p - start > 2) return false;
                std::string op_word(start, (size_t)(p - start));
                uint8_t op = oxlinOperatorOf(op_word.c_str());
                if (op > OXLIN_OP_NE) return false;
                tokens[(*n)++] = PairToken{PairToken::kOperator, nullptr, 0, op};
            } else {
                return false;
            }
        }
    }
    return true;
}

// Reads the tokens as operators on terms, a term an operand or such a group
// in parentheses, each group's operators applied left to right as the
// rewrite of expr binds them: a run of products ("*", "/") right after a "+"
// or "-" binds first (a + b * c is a + (b * c)); a group that holds a
// product holds no other operator than these four. The steps go in the
// order the plan runs them (a group's first).
struct PairParse {
    const PairToken* tokens;  // the tokens
    int n;                    // how many
    int at = 0;               // the next one
    OxlinExprSteps& pair;      // where the steps go

    static bool product(uint8_t op) { return op == OXLIN_OP_MUL || op == OXLIN_OP_DIV; }
    static bool additive(uint8_t op) { return op == OXLIN_OP_ADD || op == OXLIN_OP_SUB; }
    bool term(OxlinPairOperand* o) {
        if (at >= n) return false;
        const PairToken& t = tokens[at];
        if (t.kind == PairToken::kNumber || t.kind == PairToken::kVariable) {
            *o = OxlinPairOperand{t.var, t.number, -1};
            at++;
            return true;
        }
        if (t.kind == PairToken::kBracket) {
            *o = OxlinPairOperand{nullptr, 0, -1, (int8_t)t.number};
            pair.brackets |= 1u << t.number;
            at++;
            return true;
        }
        if (t.kind != PairToken::kOpen) return false;
        at++;
        if (!binary(o)) return false;
        if (at >= n || tokens[at].kind != PairToken::kClose) return false;
        at++;
        return true;
    }
    bool step(uint8_t op, const OxlinPairOperand& a, const OxlinPairOperand& b, OxlinPairOperand* result) {
        if (pair.count >= OXLIN_PAIR_STEPS) return false;
        pair.steps[pair.count] = OxlinPairStep{op, a, b};
        *result = OxlinPairOperand{nullptr, 0, (int8_t)pair.count++};
        return true;
    }
    bool binary(OxlinPairOperand* result) {
        OxlinPairOperand a;
        if (!term(&a) || at >= n || tokens[at].kind != PairToken::kOperator) return false;
        bool products = false, others = false;  // the group's operators
        while (at < n && tokens[at].kind == PairToken::kOperator) {
            uint8_t op = tokens[at++].op;
            OxlinPairOperand b;
            if (!term(&b)) return false;
            if (additive(op)) {
                while (at < n && tokens[at].kind == PairToken::kOperator && product(tokens[at].op)) {
                    uint8_t times = tokens[at++].op;
                    OxlinPairOperand c;
                    if (!term(&c) || !step(times, b, c, &b)) return false;
                    products = true;
                }
            } else if (product(op)) {
                products = true;
            } else {
                others = true;
            }
            if (!step(op, a, b, &a)) return false;
        }
        *result = a;
        return !(products && others);
    }
};

// An operand's number: a step's result, a number, or a variable's when it
// holds a decimal without a sign or a leading zero and the operator command
// reads it as the plan reads it (a plain variable, or a link read where its
// own copy stands; no constant or pointer).
[[gnu::always_inline]] inline bool pair_number(OxlinInterp* interp, const OxlinPairOperand& o, const int64_t* results,
                                            const int64_t* numbers, int64_t* value) {
    if (o.step >= 0) {
        *value = results[o.step];
        return true;
    }
    if (o.piece >= 0) {
        *value = numbers[o.piece];
        return true;
    }
    if (!o.var) {
        *value = o.number;
        return true;
    }
    OxlinVar* v = oxlinSlotFindVar(interp, o.var);
    if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || v->is_constant ||
        (v->parent && v->level != interp->callframe->level) || !v->val || v->val[0] < '0' || v->val[0] > '9' ||
        (v->val[0] == '0' && v->val[1] != 0))
        return false;
    // The kept integer first, as oxlinVarPlainDecimal reads it.
    if (v->number_stamp == v->generation + 1 && v->number_stamp != 0) {
        oxlinCheckNumber(v);
        *value = v->number;
    } else if (!oxlinVarPlainDecimal(v, value)) {
        return false;
    }
    return *value >= 0;
}

}  // namespace

OxlinExprSteps* oxlinMakeExprSteps(const OxlinExprStepWord* words, int count) {
    PairToken tokens[kMostTokens];
    int n = 0;
    if (count < 1 || count > OXLIN_STEPS_WORDS || !pair_tokens(words, count, tokens, &n)) return nullptr;
    OxlinExprSteps pair{};
    PairParse parse{tokens, n, 0, pair};
    OxlinPairOperand value;
    if (!parse.binary(&value) || parse.at != n) return nullptr;
    return new (std::nothrow) OxlinExprSteps(pair);
}

void oxlinFreeExprSteps(OxlinExprSteps* pair) { delete pair; }

bool oxlinExprStepsValue(OxlinInterp* interp, OxlinExprSteps& pair, int64_t* value, const int64_t* numbers) {
    if (pair.brackets && !numbers) return false;
    // A scan may read a variable a number names, once one was made.
    if (_numbered_var_made || oxlinExprNesting() + 2 > OXLIN_MAX_EXPR_NESTING) return false;
    uint64_t epoch = interp->core->command_epoch;
    if (pair.stands != epoch) {
        for (int k = 0; k < pair.count; k++)
            if (!oxlinOperatorStands(interp, pair.steps[k].op)) return false;
        pair.stands = epoch;
    }
    int64_t results[OXLIN_PAIR_STEPS];
    for (int k = 0; k < pair.count; k++) {
        const OxlinPairStep& step = pair.steps[k];
        int64_t a, b;
        if (!pair_number(interp, step.a, results, numbers, &a) || !pair_number(interp, step.b, results, numbers, &b) ||
            oxlinIntOperator(step.op, a, b, &results[k]) != OXLIN_INT_DONE)
            return false;
    }
    *value = results[pair.count - 1];
    return true;
}
