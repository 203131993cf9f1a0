// A loop's condition that holds brackets, kept for the loop (interp/expr.h).
//
// oxlinExpr runs each bracket of the text and puts its result, and a blank,
// in its place, then scans the substituted text. Where each bracket's
// command only reads and gives a decimal, the substituted text is the
// condition's literal stretches joined with those digits: its value is
// worked out by the plan of its shape from the pieces (interp/expr/exprplan.h),
// by the pair of the plan when that is one operator, and nothing runs.
#include <cstring>
#include <new>
#include <string>

#include "incw/strings.h"
#include "interp/eval/direct.h"
#include "interp/eval/directifexpr.h"
#include "interp/eval/evalcore.h"
#include "interp/expr.h"
#include "interp/expr/exprplan.h"
#include "interp/intops.h"
#include "interp/interp.h"
#include "interp/numwrite.h"
#include "interp/resultlend.h"
#include "interp/script.h"
#ifdef KESMOOR_CACHE_CHECK
#include <cstdlib>

#include "interp/eval/cachecheck.h"
#include "interp/numread.h"
#endif

namespace {

// The most brackets such a condition may hold.
constexpr int kMostBrackets = 4;
// The refusals in a row after which the condition is left to oxlinExpr.
constexpr int kMostRefusals = 16;

}  // namespace

// One piece of the substituted text.
struct OxlinConditionPiece {
    uint32_t at;           // a literal stretch: its first byte in the literal text
    uint32_t length;       // and its bytes
    OxlinScript* bracket;  // else the bracket's command, compiled (held), or NULL for a literal
};

struct OxlinBracketCondition {
    const char* text;                                   // the condition as written (the loop's word)
    std::string literal;                                // the literal stretches' bytes, one after another
    OxlinConditionPiece pieces[2 * kMostBrackets + 1];  // the pieces in order
    int count;                                          // how many
    uint8_t bracket_at[kMostBrackets];                  // the piece of each bracket, in order
    int brackets;                                       // how many
    OxlinExprHint hint;                                 // where the plan's last run found the numbers
    OxlinExprPair pair;                                 // the plan's pair, once it is one operator
    int refusals;                                       // the runs refused in a row since the last answer
};

namespace {

// Adds a literal stretch to the pieces (an empty one adds none).
void add_literal(OxlinBracketCondition& c, const char* from, size_t n) {
    if (n == 0) return;
    c.pieces[c.count++] = OxlinConditionPiece{(uint32_t)c.literal.size(), (uint32_t)n, nullptr};
    c.literal.append(from, n);
}

// Reads the text as oxlinExpr substitutes it; false when it is no such text.
bool read_condition(OxlinInterp* interp, OxlinBracketCondition& c, const char* text) {
    int brackets = 0;
    const char* from = text;  // the literal stretch being read
    std::string joined;       // the literal bytes, a digit for each bracket, for the count of parentheses
    const char* p = text;
    for (; *p; p++) {
        if (*p == '{' || *p == '\\') return false;
        if (*p != '[') continue;
        int32_t n = matchbracket(p, '[', ']');
        if (n <= 2 || ++brackets > kMostBrackets) return false;
        add_literal(c, from, (size_t)(p - from));
        joined.append(from, (size_t)(p - from));
        std::string command(p + 1, (size_t)n - 2);
        OxlinScript* s = oxlinCompile(interp, command.c_str());
        if (!s) return false;
        c.pieces[c.count++] = OxlinConditionPiece{0, 0, s};
        joined += "0 ";
        // The blank after the bracket's result begins the next stretch.
        c.literal += ' ';
        c.pieces[c.count++] = OxlinConditionPiece{(uint32_t)c.literal.size() - 1, 1, nullptr};
        p += n - 1;
        from = p + 1;
    }
    add_literal(c, from, (size_t)(p - from));
    joined.append(from, (size_t)(p - from));
    brackets = 0;
    // Two literal pieces in a row are one.
    int kept = 0;
    for (int i = 0; i < c.count; i++) {
        OxlinConditionPiece& piece = c.pieces[i];
        if (kept > 0 && !piece.bracket && !c.pieces[kept - 1].bracket &&
            c.pieces[kept - 1].at + c.pieces[kept - 1].length == piece.at) {
            c.pieces[kept - 1].length += piece.length;
            continue;
        }
        c.pieces[kept++] = piece;
    }
    c.count = kept;
    for (int i = 0; i < c.count; i++)
        if (c.pieces[i].bracket) c.bracket_at[brackets++] = (uint8_t)i;
    c.brackets = brackets;
    return brackets > 0 && oxlinParenthesesBalance(joined);
}

}  // namespace

OxlinBracketCondition* oxlinMakeBracketCondition(OxlinInterp* interp, const char* text) {
    if (!text || !strchr(text, '[') || !interp->core) return nullptr;
    OxlinBracketCondition* c = new (std::nothrow) OxlinBracketCondition{};
    if (!c) return nullptr;
    c->text = text;
    bool read = false;
    try {
        read = read_condition(interp, *c, text);
    } catch (...) {
        read = false;
    }
    if (!read) {
        oxlinFreeBracketCondition(c);
        return nullptr;
    }
    return c;
}

void oxlinFreeBracketCondition(OxlinBracketCondition* cond) {
    if (!cond) return;
    for (int i = 0; i < cond->count; i++) oxlinScriptRelease(cond->pieces[i].bracket);
    delete cond;
}

namespace {

#ifdef KESMOOR_CACHE_CHECK
// The text road runs the condition, and must leave what was worked out:
// its value, the commands counted and the last operator's result.
void check_condition(OxlinInterp* interp, const OxlinBracketCondition& c, const std::string& value,
                     int32_t commands, uint8_t last_op, int64_t last) {
    const char* road = "a condition with brackets";
    int32_t counter = interp->command_counter;
    char* held = nullptr;
    int code = oxlinExpr(interp, c.text, &held);
    std::string got = held ? held : "";
    free(held);
    if (code != OXLIN_OK || got != value)
        oxlinCacheMismatch(interp, road, c.text, "worked out %s; the text road gave code %d, %s",
                           oxlinQuotedText(value.c_str()).c_str(), code, oxlinQuotedText(got.c_str()).c_str());
    if (interp->command_counter - counter != commands)
        oxlinCacheMismatch(interp, road, c.text, "worked out %d commands; the text road counted %d", (int)commands,
                           (int)(interp->command_counter - counter));
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    const char* want = oxlinIsRelation(last_op) ? (last ? "1" : "0") : oxlinSignedText(end, last);
    const char* result = interp->result ? interp->result : "";
    if (strcmp(want, result) != 0 || interp->result_kind != 0)
        oxlinCacheMismatch(interp, road, c.text, "the result would be %s; the text road left %s (kind %d)",
                           oxlinQuotedText(want).c_str(), oxlinQuotedText(result).c_str(),
                           (int)interp->result_kind);
}
#endif

}  // namespace

int oxlinBracketConditionTruth(OxlinInterp* interp, OxlinBracketCondition* cond) {
    if (!cond || oxlinDirectWatched(interp) || g_eval_nesting >= OXLIN_MAX_EVAL_NESTING) return -1;
    OxlinBracketCondition& c = *cond;
    if (c.refusals >= kMostRefusals) return -1;
    c.refusals++;
    // Each bracket is evaluated one deeper than the loop's command.
    int32_t nesting = g_eval_nesting + 1;
    int32_t commands = 0;
    int64_t numbers[2 * kMostBrackets + 1];
    for (int k = 0; k < c.brackets; k++) {
        int i = c.bracket_at[k];
        if (!oxlinReadingScriptNumber(interp, c.pieces[i].bracket, nesting, &numbers[i], &commands)) return -1;
    }
    uint8_t last_op;
    int64_t last;
    bool truth;
#ifdef KESMOOR_CACHE_CHECK
    std::string value;
#endif
    int64_t given[2];
    const OxlinExprPair& pair = c.pair;
    bool paired = pair.generation != 0;
    // The pair reads a bracket's digits, which hold no sign.
    for (int j = 0; j < 2 && paired; j++)
        if (pair.kind[j] == OXLIN_PAIR_GIVEN && (given[j] = numbers[pair.index[j]]) < 0) paired = false;
    if (paired && oxlinPairValue(interp, pair, given, &last)) {
        last_op = pair.op;
        truth = last != 0;
        commands++;
#ifdef KESMOOR_CACHE_CHECK
        value = std::to_string(last);
#endif
    } else {
        // The pieces of the substituted text: each bracket's digits.
        OxlinExprPiece pieces[2 * kMostBrackets + 1];
        char digits[2 * kMostBrackets + 1][OXLIN_DECIMAL_ROOM + 1];
        for (int i = 0; i < c.count; i++) {
            const OxlinConditionPiece& p = c.pieces[i];
            OxlinExprPiece& piece = pieces[i];
            piece.known = false;
            piece.number = 0;
            if (!p.bracket) {
                piece.text = c.literal.data() + p.at;
                piece.length = p.length;
                piece.literal = true;
                continue;
            }
            char* end = digits[i] + OXLIN_DECIMAL_ROOM;
            piece.text = oxlinSignedText(end, numbers[i]);
            piece.length = (size_t)(end - piece.text);
            piece.literal = false;
        }
        OxlinExprAnswer out;
        if (!oxlinScanPiecesAnswer(interp, c.hint, pieces, c.count, out) || out.applies < 1) return -1;
        oxlinPiecesHintPair(interp, c.hint, c.count, c.pair);
        last_op = out.last_op;
        last = out.last;
        truth = oxlinPlainTextTrue(out.text, out.length);
        commands += out.applies;
#ifdef KESMOOR_CACHE_CHECK
        value.assign(out.text, out.length);
#endif
    }
    c.refusals = 0;
#ifdef KESMOOR_CACHE_CHECK
    check_condition(interp, c, value, commands, last_op, last);
#else
    if (_lend.interp == interp) oxlinDropLend();
    interp->command_counter += commands;
    interp->result_kind = 0;
    oxlinSetOperatorResult(interp, last_op, last);
    interp->last_code = OXLIN_OK;
#endif
    return truth ? 1 : 0;
}
