// The operator commands of the scan on two numbers, run without a text to
// compile (interp/expr/exprscan.h).
#include <cstring>
#include <string>

#include "interp/cmdtable.h"
#include "interp/directrun.h"
#include "interp/eval/core.h"
#include "interp/eval/direct.h"
#include "interp/eval/evalcore.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/expr/exprscan.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/resultlend.h"
#include "interp/vars/records.h"
#ifdef KESMOOR_CACHE_CHECK
#include "interp/eval/cachecheck.h"
#endif

namespace {

// The longest operand taken: any number of nine characters lies below 2^31,
// where the arithmetic handler gives every +, - and * of two numbers a value.
constexpr size_t kLongestNumber = 9;

// The end of a number of digits and at most one point after an optional
// "-", at p and no longer than kLongestNumber: a word the tokenizer reads as
// itself, which the handler reads as a plain decimal or a float. NULL when
// the text there is no such number.
const char* number_end(const char* p) {
    const char* start = p;
    if (*p == '-') p++;
    bool digit = false, point = false;
    for (;; p++) {
        if (*p >= '0' && *p <= '9') digit = true;
        else if (*p == '.' && !point) point = true;
        else break;
    }
    return digit && (size_t)(p - start) <= kLongestNumber ? p : nullptr;
}

// The command epoch at which the word of +, - and * named the arithmetic
// built-in, one for each (0: not known to).
struct NamedBuiltin {
    uint64_t epoch[3] = {0, 0, 0};  // by operator: "+", "-", "*"
};
thread_local NamedBuiltin g_named_arith;

// Whether the operator's word names the arithmetic built-in now; *call its
// record when it does.
bool names_arith(OxlinInterp* interp, int which, const char* word, OxlinCmdCall* call) {
    OxlinCmdProc builtin = oxlinBuiltinOf(OXLIN_BUILTIN_ARITH);
    uint64_t epoch = interp->core->command_epoch;
    if (g_named_arith.epoch[which] == epoch) {
        *call = OxlinCmdCall{builtin, nullptr, 0};
        return true;
    }
    if (!oxlinLookupCommand(interp, word, call) || !call->handler || call->handler != builtin || call->is_proc)
        return false;
    g_named_arith.epoch[which] = epoch;
    return true;
}

}  // namespace

namespace {

// Whether the operator command would run now as the arithmetic built-in,
// nothing watching, inside the bounds; *call its record when so.
bool may_run(OxlinInterp* interp, int which, char* word, OxlinCmdCall* call) {
    if (!interp->core || oxlinDirectWatched(interp) || oxlinEvalNesting() >= OXLIN_MAX_EVAL_NESTING) return false;
    return names_arith(interp, which, word, call);
}

// Runs the operator on its words as its evaluation would leave it: the
// command counted, its result the interpreter's, the result's kind 0.
int run_operator(OxlinInterp* interp, const OxlinCmdCall& call, char** argv) {
    if (_lend.interp) oxlinEndLend();
    interp->command_counter++;
    _eval_depth++;
    int code = call.handler(interp, 3, argv, call.privdata);
    _eval_depth--;
    interp->result_kind = 0;
    return code;
}

// The operator's index among "+", "-", "*" for a word of one of them; -1 else.
int operator_index(const char* word) {
    if (!word[0] || word[1]) return -1;
    return word[0] == '+' ? 0 : word[0] == '-' ? 1 : word[0] == '*' ? 2 : -1;
}

}  // namespace

int oxlinExprNumberOperator(OxlinInterp* interp, const std::string& command) {
    const char* text = command.c_str();
    int which = text[0] == '+' ? 0 : text[0] == '-' ? 1 : text[0] == '*' ? 2 : -1;
    if (which < 0 || text[1] != ' ') return -1;
    const char* a = text + 2;
    const char* a_end = number_end(a);
    if (!a_end || *a_end != ' ') return -1;
    const char* b = a_end + 1;
    const char* b_end = number_end(b);
    if (!b_end || *b_end) return -1;
    OxlinCmdCall call;
    char word[2] = {text[0], 0};
    if (!may_run(interp, which, word, &call)) return -1;
    char a_text[kLongestNumber + 1], b_text[kLongestNumber + 1];
    memcpy(a_text, a, (size_t)(a_end - a));
    a_text[a_end - a] = 0;
    memcpy(b_text, b, (size_t)(b_end - b));
    b_text[b_end - b] = 0;
    char* argv[4] = {word, a_text, b_text, nullptr};
#ifdef KESMOOR_CACHE_CHECK
    // The handler's answer on these words, then the text road's run, which
    // must leave the same result and count the one command.
    if (_lend.interp) oxlinEndLend();
    int direct_code = call.handler(interp, 3, argv, call.privdata);
    std::string predicted = interp->result ? interp->result : "";
    int32_t counter = interp->command_counter;
    int code = oxlinEvalOnce(interp, text);
    const char* road = "an operator of the expression scan";
    const char* got = interp->result ? interp->result : "";
    if (code != direct_code || predicted != got)
        oxlinCacheMismatch(interp, road, command, "the direct call gave %d %s, the text road %d %s", direct_code,
                           oxlinQuotedText(predicted.c_str()).c_str(), code, oxlinQuotedText(got).c_str());
    if (interp->command_counter != counter + 1 || interp->result_kind != 0)
        oxlinCacheMismatch(interp, road, command, "the text road counted %d commands and left the result's kind %d",
                           (int)(interp->command_counter - counter), (int)interp->result_kind);
    return code;
#else
    return run_operator(interp, call, argv);
#endif
}

bool oxlinNumberExpr(OxlinInterp* interp, int argc, char** argv, int (*road)(OxlinInterp*, int, char**), int* code) {
    if (argc != 4) return false;
    int which = operator_index(argv[2]);
    if (which < 0 || _numbered_var_made) return false;
    // Unsigned numbers, one of them with a point: integers are the plans'.
    const char* a_end = argv[1][0] != '-' ? number_end(argv[1]) : nullptr;
    const char* b_end = argv[3][0] != '-' ? number_end(argv[3]) : nullptr;
    if (!a_end || *a_end || !b_end || *b_end || (!strchr(argv[1], '.') && !strchr(argv[3], '.'))) return false;
    if (oxlinExprNesting() + 4 > OXLIN_MAX_EXPR_NESTING) return false;
    OxlinCmdCall call;
    char word[2] = {argv[2][0], 0};
    if (!may_run(interp, which, word, &call)) return false;
    char* words[4] = {word, argv[1], argv[3], nullptr};
#ifdef KESMOOR_CACHE_CHECK
    // The operator's answer on these words, then the command's run on its
    // words, which must give the same value and count the one operator.
    if (_lend.interp) oxlinEndLend();
    int direct_code = call.handler(interp, 3, words, call.privdata);
    std::string predicted = interp->result ? interp->result : "";
    std::string text = oxlinWordsText(argc, argv);
    int32_t counter = interp->command_counter;
    *code = road(interp, argc, argv);
    const char* road_name = "expr of two numbers";
    const char* got = interp->result ? interp->result : "";
    if (*code != direct_code || predicted != got)
        oxlinCacheMismatch(interp, road_name, text, "the operator gave %d %s, the command %d %s", direct_code,
                           oxlinQuotedText(predicted.c_str()).c_str(), *code, oxlinQuotedText(got).c_str());
    if (interp->command_counter != counter + 1 || interp->result_kind != 0 || interp->last_code != OXLIN_OK)
        oxlinCacheMismatch(interp, road_name, text,
                           "the command counted %d commands, left the result's kind %d and the last code %d",
                           (int)(interp->command_counter - counter), (int)interp->result_kind,
                           (int)interp->last_code);
    return true;
#else
    (void)road;
    *code = run_operator(interp, call, words);
    interp->last_code = OXLIN_OK;
    return true;
#endif
}
