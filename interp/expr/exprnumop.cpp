// The operator commands of the scan on two numbers, run without a text to
// compile (interp/expr/exprscan.h).
#include <cstring>
#include <string>

#include "interp/cmdtable.h"
#include "interp/directrun.h"
#include "interp/eval/core.h"
#include "interp/eval/direct.h"
#include "interp/eval/evalcore.h"
#include "interp/expr/exprscan.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/resultlend.h"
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

int oxlinExprNumberOperator(OxlinInterp* interp, const std::string& command) {
    const char* text = command.c_str();
    int which = text[0] == '+' ? 0 : text[0] == '-' ? 1 : text[0] == '*' ? 2 : -1;
    if (which < 0 || text[1] != ' ' || !interp->core) return -1;
    const char* a = text + 2;
    const char* a_end = number_end(a);
    if (!a_end || *a_end != ' ') return -1;
    const char* b = a_end + 1;
    const char* b_end = number_end(b);
    if (!b_end || *b_end) return -1;
    if (oxlinDirectWatched(interp) || oxlinEvalNesting() >= OXLIN_MAX_EVAL_NESTING) return -1;
    OxlinCmdCall call;
    char word[2] = {text[0], 0};
    if (!names_arith(interp, which, word, &call)) return -1;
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
    if (_lend.interp) oxlinEndLend();
    interp->command_counter++;
    _eval_depth++;
    int code = call.handler(interp, 3, argv, call.privdata);
    _eval_depth--;
    interp->result_kind = 0;
    return code;
#endif
}
