// The value of an expression of one operator on two operands, worked out
// without the expression plan's run.
#include "interp/eval/directexprpair.h"

#include <new>
#include <string>

#include "interp/cmdtable.h"
#include "interp/directrun.h"
#include "interp/eval/core.h"
#include "interp/eval/scriptcode.h"
#include "interp/expr.h"
#include "interp/expr/exprscan.h"
#include "interp/intops.h"
#include "interp/numread.h"
#include "interp/vars/records.h"
#include "interp/vars/varslot.h"

namespace {

// The words of the operators a pair takes, by operator.
const char* const k_pair_operator_words[] = {"+", "-", "*", "/", "%", ">", ">=", "<", "<=", "==", "!="};

// A decimal of at most 18 digits without a sign or a leading zero (but "0").
bool pair_digits(const char* text, size_t n) {
    if (n == 0 || n > 18 || (n > 1 && text[0] == '0')) return false;
    for (size_t i = 0; i < n; i++)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The operand's number: a variable's when it holds such a decimal and the
// operator command reads it as the plan reads it (a plain variable, or a
// link read where its own copy stands; no constant or pointer).
inline bool pair_number(OxlinInterp* interp, const OxlinExprPair& pair, int i, int64_t* value) {
    if (!pair.var[i]) {
        *value = pair.number[i];
        return true;
    }
    OxlinVar* v = oxlinSlotFindVar(interp, pair.var[i]);
    return v && v->type == OXLIN_VAR_AUTO && !v->is_pointer && !v->is_constant &&
           (!v->parent || v->level == interp->callframe->level) && v->val && v->val[0] >= '0' &&
           v->val[0] <= '9' && (v->val[0] != '0' || v->val[1] == 0) && oxlinVarPlainDecimal(v, value) &&
           *value >= 0;
}

}  // namespace

OxlinExprPair* oxlinMakeExprPair(const OxlinExprPairWord (&words)[3]) {
    if (!words[1].text || words[1].length > 2) return nullptr;
    std::string op_word(words[1].text, words[1].length);
    uint8_t op = oxlinOperatorOf(op_word.c_str());
    if (op > OXLIN_OP_NE) return nullptr;
    OxlinExprPair pair{op, {nullptr, nullptr}, {0, 0}, 0};
    for (int i = 0; i < 2; i++) {
        const OxlinExprPairWord& w = words[i ? 2 : 0];
        if (w.var) {
            pair.var[i] = w.var;
            continue;
        }
        if (!w.text || !pair_digits(w.text, w.length)) return nullptr;
        for (size_t k = 0; k < w.length; k++) pair.number[i] = pair.number[i] * 10 + (w.text[k] - '0');
    }
    if (!pair.var[0] && !pair.var[1]) return nullptr;
    return new (std::nothrow) OxlinExprPair(pair);
}

void oxlinFreeExprPair(OxlinExprPair* pair) { delete pair; }

bool oxlinExprPairValue(OxlinInterp* interp, OxlinExprPair& pair, int64_t* value) {
    // A scan may read a variable a number names, once one was made.
    if (_numbered_var_made || oxlinExprNesting() + 2 > OXLIN_MAX_EXPR_NESTING) return false;
    uint64_t epoch = interp->core->command_epoch;
    if (pair.stands != epoch) {
        OxlinCmdCall call;
        int family = oxlinIsRelation(pair.op) ? OXLIN_BUILTIN_RELATION : OXLIN_BUILTIN_ARITH;
        if (!oxlinLookupCommand(interp, k_pair_operator_words[pair.op], &call) || !call.handler ||
            call.handler != oxlinBuiltinOf(family))
            return false;
        pair.stands = epoch;
    }
    int64_t a, b;
    return pair_number(interp, pair, 0, &a) && pair_number(interp, pair, 1, &b) &&
           oxlinIntOperator(pair.op, a, b, value) == OXLIN_INT_DONE;
}
