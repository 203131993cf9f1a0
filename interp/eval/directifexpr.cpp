// The conditions of a direct if in expression mode (interp/eval/directifexpr.h).
#include "interp/eval/directifexpr.h"

#include <cstring>
#include <new>

#include "incw/chars.h"
#include "interp/eval/core.h"
#include "interp/eval/scriptcode.h"
#include "interp/expr/exprplan.h"
#include "interp/expr/exprscan.h"
#include "interp/interp.h"
#include "interp/intops.h"
#include "interp/numread.h"
#include "interp/vars/records.h"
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
    for (OxlinVarSlot* slot : vars) delete slot;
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
        e->steps.resize((size_t)count + 1, OxlinScanSteps{});
    } catch (...) {
        e->refused = true;
    }
    return e;
}

namespace {

// The answer of condition arm (0: the if's own, k: the k-th elseif's) by its
// plan, nothing changed, and whether its value reads as true: false when the
// handler must run the command.
bool plan_answer(OxlinInterp* interp, OxlinIfExprs& e, int arm, OxlinExprAnswer& out, bool* truth) {
    if (arm > 0) {
        OxlinScanHint& hint = e.hints[arm - 1];
        if (!oxlinScanTextAnswer(interp, e.texts[arm - 1].c_str(), hint, out)) return false;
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
    *truth = oxlinPlainTextTrue(out.text, out.length);
    return true;
}

// The place among the if's variables of the one named so (added when it is
// new): -1 when there is no room.
int var_place(OxlinIfExprs& e, const char* name) {
    for (size_t i = 0; i < e.vars.size(); i++)
        if (e.vars[i]->name == name) return (int)i;
    if (e.vars.size() >= 32) return -1;
    OxlinVarSlot* slot = new (std::nothrow) OxlinVarSlot{};
    if (!slot) return -1;
    try {
        slot->name = name;
        e.vars.push_back(slot);
    } catch (...) {
        delete slot;
        return -1;
    }
    return (int)e.vars.size() - 1;
}

// The steps of condition arm made anew when its plan's hint is not the one
// they were made of, their variables placed among the if's.
void make_steps(OxlinInterp* interp, OxlinIfExprs& e, int arm) {
    OxlinScanSteps& steps = e.steps[arm];
    uint64_t generation = arm ? e.hints[arm - 1].generation : e.hint.generation;
    const OxlinExprPlan* plan = arm ? e.hints[arm - 1].plan : e.hint.plan;
    if (generation == steps.generation && plan == steps.plan) return;
    if (arm) oxlinScanHintSteps(interp, e.hints[arm - 1], steps);
    else oxlinPiecesHintSteps(interp, e.hint, (int)e.pieces.size(), steps);
    for (int k = 0; k < steps.count; k++) {
        OxlinScanStep& step = steps.step[k];
        for (int j = 0; j < 2; j++) {
            const char* name = step.kind[j] == OXLIN_STEP_VARIABLE ? oxlinPlanVariableName(steps.plan, step.index[j])
                               : step.kind[j] == OXLIN_STEP_GIVEN  ? e.pieces[step.index[j]].var->name.c_str()
                                                                   : nullptr;
            if (!name) continue;
            int place = var_place(e, name);
            if (place < 0) {
                steps.count = 0;
                return;
            }
            step.index[j] = (uint8_t)place;
        }
    }
}

// What one run of the conditions has read of the if's variables.
struct IfReads {
    uint32_t read = 0;    // a bit for each variable read
    uint32_t digits = 0;  // and for each whose substitution puts in digits alone, a plain decimal
    uint32_t plain = 0;   // and for each the plan reads as a plain decimal
    int64_t number[32];   // what each read as
};

// Reads the if's variable i: as the substitution reads a reference that
// must put in digits alone, and as a plan reads a variable.
[[gnu::always_inline]] inline void read_var(OxlinInterp* interp, OxlinIfExprs& e, IfReads& r, int i) {
    r.read |= 1u << i;
    OxlinVar* v = oxlinSlotFindVar(interp, e.vars[i]);
    if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || (v->parent && v->level != interp->callframe->level) ||
        !oxlinVarPlainDecimal(v, &r.number[i]))
        return;
    if (v->val && is_digit(*v->val)) r.digits |= 1u << i;
    if (!v->is_constant) r.plain |= 1u << i;
}

// The number operand j of a step reads.
[[gnu::always_inline]] inline bool step_operand(OxlinInterp* interp, OxlinIfExprs& e, IfReads& r,
                                                const OxlinScanStep& step, int j, const int64_t* results,
                                                int64_t* value) {
    switch (step.kind[j]) {
    case OXLIN_STEP_NUMBER: *value = step.number[j]; return true;
    case OXLIN_STEP_RESULT: *value = results[step.index[j]]; return true;
    default: {
        int i = step.index[j];
        if (!((r.read >> i) & 1)) read_var(interp, e, r, i);
        *value = r.number[i];
        return (((step.kind[j] == OXLIN_STEP_GIVEN ? r.digits : r.plain) >> i) & 1) != 0;
    }
    }
}

// The value of a condition by its steps: false when its plan must answer.
inline bool steps_value(OxlinInterp* interp, OxlinIfExprs& e, IfReads& r, const OxlinScanSteps& steps,
                        int64_t* value) {
    int64_t results[OXLIN_SCAN_STEPS];
    for (int k = 0; k < steps.count; k++) {
        const OxlinScanStep& step = steps.step[k];
        int64_t a, b;
        if (!step_operand(interp, e, r, step, 0, results, &a) || !step_operand(interp, e, r, step, 1, results, &b) ||
            oxlinIntOperator(step.op, a, b, &results[k]) != OXLIN_INT_DONE)
            return false;
    }
    *value = results[steps.count - 1];
    return true;
}

}  // namespace

bool oxlinIfArmsAnswer(OxlinInterp* interp, OxlinIfExprs& e, int count, int32_t* arm, int32_t* commands,
                       OxlinExprAnswer& out) {
    // The steps stand while no variable named by a number was made (the
    // scan would read it) and the plans are the ones they were made of.
    uint64_t generation = _numbered_var_made ? 0 : oxlinExprPlansGeneration(interp);
    uint64_t epoch = generation ? interp->core->command_epoch : 0;
    int32_t room = generation ? OXLIN_MAX_EXPR_NESTING - oxlinExprNesting() : 0;  // the scans that fit
    IfReads reads;
    int32_t counted = 0;
    for (int k = 0; k <= count; k++) {
        OxlinScanSteps& steps = e.steps[k];
        int64_t value;
        bool truth;
        if (generation && steps.generation == generation && steps.count && steps.depth <= room &&
            (steps.stands == epoch || oxlinScanStepsStand(interp, steps)) && steps_value(interp, e, reads, steps, &value)) {
            out.applies = steps.count;
            out.last_op = steps.last_op;
            out.last = value;
            truth = value != 0;
        } else {
            if (!plan_answer(interp, e, k, out, &truth)) return false;
            make_steps(interp, e, k);
        }
        counted += out.applies;
        if (truth) {
            *arm = k;
            *commands = counted;
            return true;
        }
    }
    *arm = count + 1;
    *commands = counted;
    return true;
}
