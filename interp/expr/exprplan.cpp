// Kept plans of expressions (interp/expr/exprplan.h): the shape of a text,
// the plan its recorded scan makes, and the plan's run.
#include "interp/expr/exprplan.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "incw/chars.h"
#include "interp/cmdtable.h"
#include "interp/compiler.h"
#include "interp/directrun.h"
#include "interp/eval/core.h"
#include "interp/eval/direct.h"
#include "interp/eval/evalcore.h"
#include "interp/eval/scriptcode.h"
#include "interp/expr.h"
#include "interp/expr/exprscan.h"
#include "interp/interp.h"
#include "interp/intops.h"
#include "interp/numread.h"
#include "interp/numwrite.h"
#include "interp/resultlend.h"
#include "interp/vars/records.h"
#include "interp/vars/varslot.h"
#ifdef KESMOOR_CACHE_CHECK
#include "interp/eval/cachecheck.h"
#endif

namespace {

// Marks a shape may hold, steps a plan may take, plans an interpreter keeps
// (all are dropped when one more is wanted) and the longest shape kept.
constexpr int kPlanMarks = 16;
constexpr int kPlanSteps = 32;
constexpr size_t kPlansKept = 512;
constexpr size_t kLongestShape = 240;

// Where a shape's text comes from: the scan of a text, or the expr command,
// whose words aop rewrites first.
constexpr char kScanShape = 'S';
constexpr char kExprShape = 'E';
// What stands for each number in a shape.
constexpr char kMarkByte = '\x01';

}  // namespace

// A text as the plans see it: its shape and the numbers the marks stand for.
struct OxlinExprShape {
    std::string key;                  // the kind, then the text with each number a mark
    int marks = 0;                    // the numbers
    const char* digits[kPlanMarks];   // each number's digits where the text holds them
    uint32_t lengths[kPlanMarks];     // and how many
    int64_t values[kPlanMarks];       // and what they read as (wrapping around, as operands)
};

namespace {

// A character an operand of the scan or a token of aop runs over.
inline bool operand_byte(char c) { return is_alnum(c) || c == '.' || c == '$' || c == '_' || c == ':'; }
inline bool name_byte(char c) { return is_alnum(c) || c == '_'; }

// What a byte of a text is to a shape.
enum : uint8_t {
    kShapeBad,    // nothing a plan stands for: a letter outside a "$name", a point, a quote, a brace ...
    kShapeKept,   // a blank, a tab, an operator's character or a parenthesis, kept as it is
    kShapeDigit,  // a digit
    kShapeDollar  // the "$" of a variable's name
};
struct ShapeBytes {
    uint8_t kind[256];  // what each byte is
    ShapeBytes() : kind{} {
        for (const char* p = " \t+-*/%<>=!&|^~()"; *p; p++) kind[(unsigned char)*p] = kShapeKept;
        for (int c = '0'; c <= '9'; c++) kind[c] = kShapeDigit;
        kind['$'] = kShapeDollar;
    }
};
const ShapeBytes k_shape_bytes;

// Adds the text from p (until a NUL) to the shape's key at *n (room for
// kLongestShape bytes); prev is the byte before it. False when the text
// holds anything a plan cannot stand for, or too much.
bool add_shape_text(OxlinExprShape& shape, char* key, size_t* n, const char* p, char prev) {
    size_t at = *n;
    while (char c = *p) {
        if (at >= kLongestShape) return false;
        switch (k_shape_bytes.kind[(unsigned char)c]) {
        case kShapeKept:
            key[at++] = c;
            prev = c;
            p++;
            continue;
        case kShapeDigit: {
            const char* q = p;
            while (is_digit(*q)) q++;
            if (operand_byte(prev) || operand_byte(*q) || shape.marks == kPlanMarks)
                return false;  // digits inside a larger operand, or too many numbers
            int k = shape.marks++;
            shape.digits[k] = p;
            shape.lengths[k] = (uint32_t)(q - p);
            oxlinPlainDecimalOf(p, (size_t)(q - p), &shape.values[k]);
            key[at++] = kMarkByte;
            prev = q[-1];
            p = q;
            continue;
        }
        case kShapeDollar: {
            const char* q = p + 1;
            while (name_byte(*q)) q++;
            if (q == p + 1 || operand_byte(*q) || at + (size_t)(q - p) > kLongestShape) return false;
            memcpy(key + at, p, (size_t)(q - p));
            at += (size_t)(q - p);
            prev = q[-1];
            p = q;
            continue;
        }
        default:
            return false;
        }
    }
    *n = at;
    return true;
}

// The shape of one whole text, of the kind given (its first key byte): false
// when the text has no shape a plan could stand for.
bool text_shape(OxlinExprShape& shape, char kind, const char* text) {
    char key[kLongestShape + 1];
    key[0] = kind;
    size_t n = 1;
    shape.marks = 0;
    if (!add_shape_text(shape, key, &n, text, ' ')) return false;
    shape.key.assign(key, n);
    return true;
}

// A shape's marks, each written as a number no shape holds otherwise: a
// digit run that stands alone is always a mark, so no other digits of the
// marked text are a lone number.
std::string mark_text(int k) {
    char text[5] = {'1', '0', (char)('0' + k / 10), (char)('0' + k % 10), 0};
    return text;
}
std::string marked_text(const std::string& key) {
    std::string text;
    int k = 0;
    for (size_t i = 1; i < key.size(); i++) {
        if (key[i] == kMarkByte) text += mark_text(k++);
        else text += key[i];
    }
    return text;
}

// What an operand of a plan reads.
enum : uint8_t {
    kMarkOperand,     // the number of a mark
    kNegatedMark,     // a mark after a minus sign, gathered with it
    kConstOperand,    // a number of the marked text that is no mark (the "0" aop puts first)
    kVarOperand,      // a "$name": the variable's value, a plain decimal
    kResultOperand    // the result of an earlier operator command
};

}  // namespace

// One operand of a step.
struct OxlinPlanOperand {
    uint8_t kind = kConstOperand;  // what it reads
    uint8_t index = 0;             // the mark, variable, constant or result it reads
};

// One step: an operator command on two operands, or the resolution of a
// scan's last operand (the scan takes the value of a variable the number names).
struct OxlinPlanStep {
    bool resolve = false;  // a resolution of a, not an operator command
    uint8_t op = 0;        // the operator (OXLIN_OP_ADD .. OXLIN_OP_OR)
    OxlinPlanOperand a, b;      // its operands
};

// The plan of one shape.
struct OxlinExprPlan {
    bool usable = false;                 // a plan stands for the shape's scans; else the scan runs
    std::vector<OxlinPlanStep> steps;         // in the order the scan takes them
    OxlinPlanOperand value;                   // the value: the last scan's operand
    std::vector<std::string> consts;     // the texts of the constant operands
    std::vector<int64_t> const_values;   // and their numbers
    std::vector<OxlinVarSlot*> vars;     // the variables read, each through a slot of its own
    int32_t depth = 0;                   // scans it nests, the first one counted
    int32_t applies = 0;                 // the operator commands it runs
    uint32_t operators = 0;              // a bit for each operator it runs
    uint64_t stands = 0;                 // command epoch at which the operators' words named their built-ins
    uint8_t last_op = 0;                 // the operator of the last command
    bool single = false;                 // it is one operator command on no earlier result, whose
                                         // result, resolved, is the value
    ~OxlinExprPlan() {
        for (OxlinVarSlot* slot : vars) delete slot;
    }
};

// The plans of an interpreter, by shape.
// A text scanned lately with its usable plan: the same text where it lay
// then (a condition of a loop, say) finds its plan without its shape made
// and looked up again.
struct OxlinScanMemo {
    const char* at = nullptr;      // where the text lay
    std::string text;              // the text
    OxlinExprPlan* plan = nullptr; // its plan
    uint64_t generation = 0;       // the plans' generation then (0: none)
    int marks = 0;                 // the numbers of its shape
    uint32_t offset[kPlanMarks];   // where each begins in the text
    uint32_t length[kPlanMarks];   // its digits
    int64_t value[kPlanMarks];     // and what they read as
};

struct OxlinExprPlans {
    std::unordered_map<std::string, OxlinExprPlan*> by_shape;  // every plan made, usable or not
    OxlinScanMemo memo[16];                                      // texts scanned lately, by where they lay
    OxlinExprShape shape;                                        // the shape being looked up, its key reused
    uint64_t generation = 0;                                     // stands while no plan was dropped: a
                                                                 // number no other plans had (a hint's check)
    ~OxlinExprPlans() {
        for (auto& entry : by_shape) delete entry.second;
    }
};

// A recording of a scan into the plan being made.
struct OxlinExprRecorder {
    OxlinExprPlan* plan;         // the plan
    int marks;              // the marks of the shape
    bool failed;            // the scan took a road no plan stands for
    int32_t outer;          // the nesting of scans when the recorded one began, -1 before
};

namespace {

// The operand a token of the recorded scan stands for: false when a plan
// cannot read it.
bool plan_operand(OxlinExprRecorder* rec, const std::string& token, OxlinPlanOperand& o) {
    OxlinExprPlan& plan = *rec->plan;
    if (token.size() >= 2 && token[0] == '\x02') {
        int k = atoi(token.c_str() + 1);
        if (k < 0 || k >= plan.applies) return false;
        o = {kResultOperand, (uint8_t)k};
        return true;
    }
    bool negated = token[0] == '-';
    std::string bare = negated ? token.substr(1) : token;
    for (int k = 0; k < rec->marks; k++) {
        if (bare == mark_text(k)) {
            o = {negated ? kNegatedMark : kMarkOperand, (uint8_t)k};
            return true;
        }
    }
    int64_t value;
    if (oxlinPlainDecimal(token.c_str(), &value)) {
        if (plan.consts.size() >= 255) return false;
        o = {kConstOperand, (uint8_t)plan.consts.size()};
        plan.consts.push_back(token);
        plan.const_values.push_back(value);
        return true;
    }
    // A "$name" the evaluator reads whole as the variable's name.
    if (token.size() < 2 || token[0] != '$') return false;
    for (size_t i = 1; i < token.size(); i++)
        if (!name_byte(token[i])) return false;
    std::string name = token.substr(1);
    for (size_t k = 0; k < plan.vars.size(); k++) {
        if (plan.vars[k]->name == name) {
            o = {kVarOperand, (uint8_t)k};
            return true;
        }
    }
    if (plan.vars.size() >= 255) return false;
    OxlinVarSlot* slot = new (std::nothrow) OxlinVarSlot{};
    if (!slot) return false;
    slot->name = name;
    plan.vars.push_back(slot);
    o = {kVarOperand, (uint8_t)(plan.vars.size() - 1)};
    return true;
}

}  // namespace

bool oxlinRecordCommand(OxlinExprRecorder* rec, const std::string& command, std::string& token) {
    OxlinExprPlan& plan = *rec->plan;
    // "op a b": the scan joins the operator and its operands with blanks.
    size_t first = command.find(' ');
    size_t second = first == std::string::npos ? first : command.find(' ', first + 1);
    if (second == std::string::npos || command.find(' ', second + 1) != std::string::npos) return false;
    uint8_t op = oxlinOperatorOf(command.substr(0, first).c_str());
    if (op > OXLIN_OP_OR || (int)plan.steps.size() >= kPlanSteps) return false;
    OxlinPlanStep step;
    step.op = op;
    if (!plan_operand(rec, command.substr(first + 1, second - first - 1), step.a) ||
        !plan_operand(rec, command.substr(second + 1), step.b))
        return false;
    plan.steps.push_back(step);
    plan.operators |= 1u << op;
    plan.last_op = op;
    token = "\x02" + std::to_string(plan.applies++);
    return true;
}

bool oxlinRecordResolve(OxlinExprRecorder* rec, const std::string& operand) {
    OxlinExprPlan& plan = *rec->plan;
    OxlinPlanStep step;
    step.resolve = true;
    // A variable's value would take the place of the operand: no plan reads it so.
    if (operand.empty() || operand[0] == '$' || (int)plan.steps.size() >= kPlanSteps ||
        !plan_operand(rec, operand, step.a))
        return false;
    plan.steps.push_back(step);
    plan.value = step.a;
    return true;
}

void oxlinRecordDepth(OxlinExprRecorder* rec, int32_t nesting) {
    if (rec->outer < 0) rec->outer = nesting;
    int32_t depth = nesting - rec->outer + 1;
    if (depth > rec->plan->depth) rec->plan->depth = depth;
}

void oxlinRecordFailed(OxlinExprRecorder* rec) { rec->failed = true; }

bool oxlinParenthesesBalance(const std::string& text) {
    int32_t open = 0, close = 0;
    for (char c : text) {
        if (c == '(') open++;
        else if (c == ')') close++;
    }
    return open == close;
}

namespace {

// The words of the operators, by their number.
const char* const k_operator_words[] = {"+", "-", "*", "/", "%", ">", ">=", "<", "<=", "==", "!=", "**", "&", "|", "^", "&&", "||"};

}  // namespace

bool oxlinOperatorStands(OxlinInterp* interp, uint8_t op) {
    OxlinCmdCall call;
    int family = oxlinIsRelation(op) ? OXLIN_BUILTIN_RELATION : OXLIN_BUILTIN_ARITH;
    return oxlinLookupCommand(interp, k_operator_words[op], &call) && call.handler &&
           call.handler == oxlinBuiltinOf(family);
}

namespace {

// Makes the plan of a shape from the scan of its marked text, recorded; for
// the expr command's shape, of the text aop makes of it.
void make_plan(OxlinInterp* interp, const OxlinExprShape& shape, OxlinExprPlan& plan) {
    std::string text = marked_text(shape.key);
    if (shape.key[0] == kExprShape) {
        char* rewritten = strdup(text.c_str());
        if (!rewritten) return;
        int code = aop(&rewritten);
        if (code == 0) text.assign(rewritten);
        free(rewritten);
        if (code != 0) return;
    }
    if (text.empty() || !oxlinParenthesesBalance(text)) return;
    OxlinExprRecorder rec{&plan, shape.marks, false, -1};
    char* token = oxlinExprRecordScan(interp, text.data(), &rec);
    free(token);
    plan.usable = !rec.failed && token != nullptr;
    const std::vector<OxlinPlanStep>& steps = plan.steps;
    plan.single = plan.usable && steps.size() == 2 && !steps[0].resolve && steps[1].resolve &&
                  steps[0].a.kind != kResultOperand && steps[0].b.kind != kResultOperand &&
                  plan.value.kind == kResultOperand && plan.value.index == 0;
}

// The plan of the shape: found, or made now (NULL when memory ran out).
OxlinExprPlan* plan_for(OxlinInterp* interp, OxlinExprPlans& plans, const OxlinExprShape& shape) {
    auto found = plans.by_shape.find(shape.key);
    if (found != plans.by_shape.end()) return found->second;
    if (plans.by_shape.size() >= kPlansKept) {
        for (auto& entry : plans.by_shape) delete entry.second;
        plans.by_shape.clear();
        plans.generation = oxlinNewEpoch();
    }
    OxlinExprPlan* plan = new (std::nothrow) OxlinExprPlan;
    if (!plan) return nullptr;
    make_plan(interp, shape, *plan);
    try {
        plans.by_shape.emplace(shape.key, plan);
    } catch (...) {
        delete plan;
        return nullptr;
    }
    return plan;
}

// The interpreter's plans, made at their first use.
OxlinExprPlans* plans_of(OxlinInterp* interp) {
    OxlinCore* core = interp->core;
    if (!core) return nullptr;
    if (!core->exprs && (core->exprs = new (std::nothrow) OxlinExprPlans)) core->exprs->generation = oxlinNewEpoch();
    return core->exprs;
}


// The words of every operator the plan runs name their built-ins, looked
// up under a new command epoch.
[[gnu::noinline]] bool operators_looked_up(OxlinInterp* interp, OxlinExprPlan& plan) {
    uint64_t epoch = interp->core->command_epoch;
    for (uint8_t op = OXLIN_OP_ADD; op <= OXLIN_OP_OR; op++)
        if ((plan.operators & (1u << op)) && !oxlinOperatorStands(interp, op)) return false;
    plan.stands = epoch;
    return true;
}

// The words of every operator the plan runs name their built-ins: one
// comparison while the command epoch is the one they were found at.
[[gnu::always_inline]] inline bool operators_stand(OxlinInterp* interp, OxlinExprPlan& plan) {
    return plan.stands == interp->core->command_epoch || operators_looked_up(interp, plan);
}

// The variable a slot finds for its name in the current frame, without
// refreshing a link; the slot is filled on a new lookup.
OxlinVar* plan_variable(OxlinInterp* interp, OxlinVarSlot* slot) {
    if (oxlinVarSlotStands(interp, slot)) {
        oxlinCheckVarSlot(interp, slot->name.c_str(), slot->var);
        return slot->var;
    }
    uint64_t epoch = interp->core->var_epoch;
    OxlinVar* v = oxlinFindVar(interp, slot->name.c_str(), -1);
    if (v) oxlinFillVarSlot(interp, slot, epoch, v);
    return v;
}

// A variable whose text the operator command would read as the plan reads
// it: a plain one, or a link read where its own copy stands (a lookup
// elsewhere would read its target anew); no constant or pointer.
bool plan_readable(OxlinInterp* interp, const OxlinVar* v) {
    return v && v->type == OXLIN_VAR_AUTO && !v->is_pointer && !v->is_constant &&
           (!v->parent || v->level == interp->callframe->level);
}

// What a run of a plan found.
struct OxlinPlanRun {
    int64_t results[kPlanSteps];          // each operator command's number
    char digits[OXLIN_DECIMAL_ROOM + 2];  // room for the value's text when it is a result
    const char* value;                    // the value's text
    size_t length;                        // and its length
    int64_t number;                       // and its number
};

// The text an operand stands for, as the scan holds it (into run.digits
// for a number worked out).
const char* operand_text(const OxlinExprPlan& plan, const OxlinExprShape& shape, const OxlinPlanOperand& o, OxlinPlanRun& run,
                         size_t* length) {
    char* end = run.digits + sizeof run.digits - 1;
    *end = 0;
    switch (o.kind) {
    case kMarkOperand:
        *length = shape.lengths[o.index];
        return shape.digits[o.index];
    case kNegatedMark: {
        size_t n = shape.lengths[o.index];
        if (n + 2 > sizeof run.digits) return nullptr;
        run.digits[0] = '-';
        memcpy(run.digits + 1, shape.digits[o.index], n);
        run.digits[n + 1] = 0;
        *length = n + 1;
        return run.digits;
    }
    case kConstOperand:
        *length = plan.consts[o.index].size();
        return plan.consts[o.index].c_str();
    case kResultOperand: {
        char* text = oxlinSignedText(end, run.results[o.index]);
        *length = (size_t)(end - text);
        return text;
    }
    default:
        return nullptr;
    }
}

// The number an operand gives: false when the plan cannot read it.
inline bool operand_number(OxlinInterp* interp, const OxlinExprPlan& plan, const OxlinExprShape& shape, const OxlinPlanOperand& o,
                           const OxlinPlanRun& run, int64_t* value) {
    switch (o.kind) {
    case kMarkOperand: *value = shape.values[o.index]; return true;
    case kNegatedMark: *value = (int64_t)(0u - (uint64_t)shape.values[o.index]); return true;
    case kConstOperand: *value = plan.const_values[o.index]; return true;
    case kResultOperand: *value = run.results[o.index]; return true;
    default: {
        OxlinVar* v = plan_variable(interp, plan.vars[o.index]);
        return plan_readable(interp, v) && oxlinVarPlainDecimal(v, value);
    }
    }
}

// Runs the plan, changing nothing: false when the scan must run. bounded:
// the caller has checked the switches and the evaluations' bound.
bool run_plan(OxlinInterp* interp, OxlinExprPlan& plan, const OxlinExprShape& shape, OxlinPlanRun& run,
              bool bounded = false) {
    if (!bounded && (oxlinDirectWatched(interp) || oxlinEvalNesting() >= OXLIN_MAX_EVAL_NESTING)) return false;
    if (oxlinExprNesting() + plan.depth > OXLIN_MAX_EXPR_NESTING || !operators_stand(interp, plan)) return false;
    int applied = 0;
    for (const OxlinPlanStep& step : plan.steps) {
        if (step.resolve) {
            // The scan takes the value of a variable the operand names.
#ifndef KESMOOR_CACHE_CHECK
            if (!_numbered_var_made) continue;
#endif
            char name[OXLIN_DECIMAL_ROOM + 2];
            size_t n;
            const char* text = operand_text(plan, shape, step.a, run, &n);
            if (!text || n >= sizeof name) return false;
            memcpy(name, text, n);
            name[n] = 0;
            if (_numbered_var_made && oxlinFindVar(interp, name, -1)) return false;
#ifdef KESMOOR_CACHE_CHECK
            if (!_numbered_var_made && oxlinFindVar(interp, name, -1))
                oxlinCacheMismatch(interp, "a plan of an expression", name,
                                   "no variable named by a number was made, yet a lookup finds one");
#endif
            continue;
        }
        int64_t a, b;
        if (!operand_number(interp, plan, shape, step.a, run, &a) ||
            !operand_number(interp, plan, shape, step.b, run, &b) ||
            oxlinIntOperator(step.op, a, b, &run.results[applied]) != OXLIN_INT_DONE)
            return false;
        applied++;
    }
    run.value = operand_text(plan, shape, plan.value, run, &run.length);
    if (!run.value) return false;
    const OxlinPlanOperand& v = plan.value;
    run.number = v.kind == kResultOperand  ? run.results[v.index]
                 : v.kind == kConstOperand ? plan.const_values[v.index]
                 : v.kind == kMarkOperand  ? shape.values[v.index]
                                           : (int64_t)(0u - (uint64_t)shape.values[v.index]);
    return true;
}

#ifndef KESMOOR_CACHE_CHECK
// What the scan leaves once it ran the plan's commands: them counted, the
// last one's result as the interpreter's, the result's kind 0.
void leave_as_scan(OxlinInterp* interp, const OxlinExprPlan& plan, const OxlinPlanRun& run) {
    if (plan.applies == 0) return;
    if (_lend.interp == interp) oxlinDropLend();
    interp->command_counter += plan.applies;
    interp->result_kind = 0;
    oxlinSetOperatorResult(interp, plan.last_op, run.results[plan.applies - 1]);
}
#endif

// The usable plan for the shape, or NULL.
OxlinExprPlan* usable_plan(OxlinInterp* interp, OxlinExprPlans& plans) {
    OxlinExprPlan* plan = plan_for(interp, plans, plans.shape);
    return plan && plan->usable ? plan : nullptr;
}

#ifdef KESMOOR_CACHE_CHECK
// What the text road left against what the plan foretold: its value, the
// commands it counted and, when it ran any, the last one's result.
void check_plan(OxlinInterp* interp, const std::string& text, const OxlinExprPlan& plan, const OxlinPlanRun& run,
                const std::string& value, bool ok, const char* got, int32_t counted, const std::string& before) {
    const char* road = "a plan of an expression";
    if (!ok || !got || value != got)
        oxlinCacheMismatch(interp, road, text, "the plan gave %s, the text road %s%s",
                           oxlinQuotedText(value.c_str()).c_str(), ok ? "" : "a failure, ",
                           got ? oxlinQuotedText(got).c_str() : "no value");
    if (counted != plan.applies)
        oxlinCacheMismatch(interp, road, text, "the plan counts %d commands, the text road %d", (int)plan.applies,
                           (int)counted);
    const char* result = interp->result ? interp->result : "";
    if (plan.applies == 0) {
        if (before != result) oxlinCacheMismatch(interp, road, text, "the text road changed the result");
        return;
    }
    if (interp->result_kind != 0)
        oxlinCacheMismatch(interp, road, text, "the text road left the result's kind %d", (int)interp->result_kind);
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    const char* last = oxlinSignedText(end, run.results[plan.applies - 1]);
    if (strcmp(result, last) != 0)
        oxlinCacheMismatch(interp, road, text, "the plan leaves the result %s, the text road %s",
                           oxlinQuotedText(last).c_str(), oxlinQuotedText(result).c_str());
}

// The scan of text runs, and must give what its plan foretold (run): the
// scan's value (heap, or NULL), which the caller takes.
char* checked_scan(OxlinInterp* interp, const char* text, const OxlinExprPlan& plan, const OxlinPlanRun& run) {
    std::string value(run.value, run.length);
    std::string copy(text);
    std::string before = interp->result ? interp->result : "";
    int32_t counter = interp->command_counter;
    char* stop = nullptr;
    int error = 0;
    char* v = oxlinExprScan(interp, copy.data(), &stop, &error);
    check_plan(interp, text, plan, run, value, error == 0, v, interp->command_counter - counter, before);
    return v;
}
#endif

}  // namespace

namespace {

// The plan of the text's shape, the shape made: by the memo of the text
// where it lies, or looked up (and remembered in the memo). NULL when no
// usable plan stands for it.
OxlinExprPlan* scan_plan(OxlinInterp* interp, OxlinExprPlans& plans, const char* text) {
    OxlinExprShape& shape = plans.shape;
    OxlinScanMemo& memo = plans.memo[((uintptr_t)text >> 3) % (sizeof plans.memo / sizeof *plans.memo)];
    if (memo.at == text && memo.generation == plans.generation && memo.text == text) {
        for (int k = 0; k < memo.marks; k++) {
            shape.digits[k] = text + memo.offset[k];
            shape.lengths[k] = memo.length[k];
            shape.values[k] = memo.value[k];
        }
        shape.marks = memo.marks;
        return memo.plan;
    }
    if (!text_shape(shape, kScanShape, text)) return nullptr;
    OxlinExprPlan* plan = usable_plan(interp, plans);
    if (!plan) return nullptr;
    try {
        memo.text = text;
    } catch (...) {
        memo.generation = 0;
        return plan;
    }
    memo.at = text;
    memo.plan = plan;
    memo.generation = plans.generation;
    memo.marks = shape.marks;
    for (int k = 0; k < shape.marks; k++) {
        memo.offset[k] = (uint32_t)(shape.digits[k] - text);
        memo.length[k] = shape.lengths[k];
        memo.value[k] = shape.values[k];
    }
    return plan;
}

}  // namespace

bool oxlinPlannedScan(OxlinInterp* interp, const char* text, char** value_out) {
    OxlinExprPlans* plans = plans_of(interp);
    if (!plans) return false;
    OxlinExprPlan* plan = scan_plan(interp, *plans, text);
    OxlinPlanRun run;
    if (!plan || !run_plan(interp, *plan, plans->shape, run)) return false;
#ifdef KESMOOR_CACHE_CHECK
    char* v = checked_scan(interp, text, *plan, run);
    *value_out = v;
    return true;
#else
    char* copy = (char*)malloc(run.length + 1);
    if (!copy) return false;
    memcpy(copy, run.value, run.length);
    copy[run.length] = 0;
    leave_as_scan(interp, *plan, run);
    *value_out = copy;
    return true;
#endif
}

bool oxlinPlannedScanInto(OxlinInterp* interp, const char* text, char* room, size_t size) {
    OxlinExprPlans* plans = plans_of(interp);
    if (!plans) return false;
    OxlinExprPlan* plan = scan_plan(interp, *plans, text);
    OxlinPlanRun run;
    if (!plan || !run_plan(interp, *plan, plans->shape, run) || run.length >= size) return false;
#ifdef KESMOOR_CACHE_CHECK
    char* v = checked_scan(interp, text, *plan, run);
    if (v) {
        strncpy(room, v, size - 1);
        room[size - 1] = 0;
    }
    free(v);
    return true;
#else
    memcpy(room, run.value, run.length);
    room[run.length] = 0;
    leave_as_scan(interp, *plan, run);
    return true;
#endif
}

bool oxlinPlannedExpr(OxlinInterp* interp, int argc, char** argv, OxlinExprRoad road, int* code) {
    OxlinExprPlans* plans = plans_of(interp);
    if (!plans) return false;
    OxlinExprShape& shape = plans->shape;
    char key[kLongestShape + 1];
    key[0] = kExprShape;
    size_t n = 1;
    shape.marks = 0;
    for (int i = 1; i < argc; i++) {
        // The words join with blanks; an empty one would be "{}".
        if (!*argv[i] || n >= kLongestShape) return false;
        if (i > 1) key[n++] = ' ';
        if (!add_shape_text(shape, key, &n, argv[i], ' ')) return false;
    }
    shape.key.assign(key, n);
    OxlinExprPlan* plan = usable_plan(interp, *plans);
    OxlinPlanRun run;
    if (!plan || !run_plan(interp, *plan, plans->shape, run)) return false;
#ifdef KESMOOR_CACHE_CHECK
    // The command runs on its words, and must give what the plan foretold.
    std::string value(run.value, run.length);
    std::string text = oxlinWordsText(argc, argv);
    int32_t counter = interp->command_counter;
    *code = road(interp, argc, argv);
    const char* result = interp->result ? interp->result : "";
    if (*code != OXLIN_OK || value != result)
        oxlinCacheMismatch(interp, "a plan of an expression", text, "the plan gave %s, the command %s (code %d)",
                           oxlinQuotedText(value.c_str()).c_str(), oxlinQuotedText(result).c_str(), *code);
    if (interp->command_counter - counter != plan->applies || interp->last_code != OXLIN_OK)
        oxlinCacheMismatch(interp, "a plan of an expression", text,
                           "the plan counts %d commands, the command %d (last code %d)", (int)plan->applies,
                           (int)(interp->command_counter - counter), (int)interp->last_code);
    return true;
#else
    (void)road;
    leave_as_scan(interp, *plan, run);
    interp->last_code = OXLIN_OK;
    // The last operator's result, left as the scan leaves it, is already the
    // value's text when the value is that result.
    const OxlinPlanOperand& v = plan->value;
    if (plan->applies == 0 || v.kind != kResultOperand || v.index != plan->applies - 1)
        oxlinSetResult(interp, run.value, (int)run.length);
    *code = OXLIN_OK;
    return true;
#endif
}

namespace {

// The answer of a plan's run: a short value's text copied, a long one (a
// number of the words) where the words hold it.
void give_answer(const OxlinExprPlan& plan, const OxlinPlanRun& run, OxlinExprAnswer& out) {
    out.applies = plan.applies;
    out.last_op = plan.last_op;
    out.last = plan.applies ? run.results[plan.applies - 1] : 0;
    out.number = run.number;
    out.length = run.length;
    if (run.length < sizeof out.digits) {
        memcpy(out.digits, run.value, run.length);
        out.digits[run.length] = 0;
        out.text = out.digits;
    } else {
        out.text = run.value;
    }
}

// The hint of the words' shape (joined: the pieces joined, each beginning
// at its place in at): where each number lies among the pieces. None
// (generation 0) when a piece that varies is not one number, its sign
// and digits and nothing else, or a literal's number runs into the next piece.
void make_hint(OxlinExprHint& hint, const OxlinExprPlans& plans, OxlinExprPlan* plan, const OxlinExprShape& shape,
               const char* joined, const OxlinExprPiece* pieces, const size_t* at, int count) {
    hint.generation = 0;
    hint.values = hint.minus = hint.plus = 0;
    uint32_t covered = 0;
    for (int p = 0; p < count; p++)
        if (!pieces[p].literal) hint.values |= 1u << p;
    for (int k = 0; k < shape.marks; k++) {
        size_t from = (size_t)(shape.digits[k] - joined);
        int p = count - 1;
        while (p > 0 && at[p] > from) p--;
        size_t offset = from - at[p], end = offset + shape.lengths[k];
        if (end > pieces[p].length || offset > 255 || shape.lengths[k] > 255) return;
        hint.piece[k] = (uint8_t)p;
        hint.offset[k] = (uint8_t)offset;
        if (pieces[p].literal) {
            hint.length[k] = (uint8_t)shape.lengths[k];
            hint.number[k] = shape.values[k];
            continue;
        }
        // A piece that varies is its number, after a sign or not.
        char sign = pieces[p].text[0];
        if (end != pieces[p].length || (covered & (1u << p)) ||
            (offset == 1 ? sign != '-' && sign != '+' : offset != 0))
            return;
        covered |= 1u << p;
        if (offset == 1) (sign == '-' ? hint.minus : hint.plus) |= 1u << p;
    }
    if (covered != hint.values) return;
    hint.marks = (uint8_t)shape.marks;
    hint.plan = plan;
    hint.generation = plans.generation;
}

// The shape of the pieces by their hint, when their texts have the hint's
// shape: the numbers where they lie now. False when the words must be
// joined and their shape found anew.
bool shape_by_hint(const OxlinExprHint& hint, const OxlinExprPiece* pieces, int count, OxlinExprShape& shape) {
    uint32_t minus = 0, plus = 0;
    for (int p = 0; p < count; p++) {
        if (!(hint.values & (1u << p)) || pieces[p].length == 0) continue;
        char sign = pieces[p].text[0];
        if (sign == '-') minus |= 1u << p;
        else if (sign == '+') plus |= 1u << p;
    }
    if (minus != hint.minus || plus != hint.plus) return false;
    for (int k = 0; k < hint.marks; k++) {
        const OxlinExprPiece& piece = pieces[hint.piece[k]];
        const char* digits = piece.text + hint.offset[k];
        shape.digits[k] = digits;
        if (piece.literal) {
            shape.lengths[k] = hint.length[k];
            shape.values[k] = hint.number[k];
            continue;
        }
        size_t n = piece.length - hint.offset[k];
        if (n == 0 || !is_digit(*digits)) return false;
        shape.lengths[k] = (uint32_t)n;
        if (piece.known) {
            // The kept integer of the text, sign and all; the number is its digits'.
            shape.values[k] = hint.offset[k] && piece.text[0] == '-' ? (int64_t)(0u - (uint64_t)piece.number)
                                                                     : piece.number;
        } else if (!oxlinPlainDecimalOf(digits, n, &shape.values[k])) {
            return false;
        }
    }
    shape.marks = hint.marks;
    return true;
}

}  // namespace

namespace {

// The number a mark of the hint's shape stands for among the pieces (as
// shape_by_hint reads it; the caller has found the pieces' signs as the
// hint's): false when the piece does not hold a number there.
inline bool hinted_mark(const OxlinExprHint& hint, const OxlinExprPiece* pieces, int k, int64_t* value) {
    const OxlinExprPiece& piece = pieces[hint.piece[k]];
    if (piece.literal) {
        *value = hint.number[k];
        return true;
    }
    const char* digits = piece.text + hint.offset[k];
    size_t n = piece.length - hint.offset[k];
    if (n == 0 || !is_digit(*digits)) return false;
    if (!piece.known) return oxlinPlainDecimalOf(digits, n, value);
    *value = hint.offset[k] && piece.text[0] == '-' ? (int64_t)(0u - (uint64_t)piece.number) : piece.number;
    return true;
}

// The number an operand of a single plan gives, read from the pieces.
[[gnu::always_inline]] inline bool hinted_operand(OxlinInterp* interp, const OxlinExprHint& hint,
                                                  const OxlinExprPlan& plan, const OxlinExprPiece* pieces,
                                                  const OxlinPlanOperand& o, int64_t* value) {
    switch (o.kind) {
    case kMarkOperand: return hinted_mark(hint, pieces, o.index, value);
    case kNegatedMark:
        if (!hinted_mark(hint, pieces, o.index, value)) return false;
        *value = (int64_t)(0u - (uint64_t)*value);
        return true;
    case kConstOperand: *value = plan.const_values[o.index]; return true;
    default: {
        OxlinVar* v = plan_variable(interp, plan.vars[o.index]);
        return plan_readable(interp, v) && oxlinVarPlainDecimal(v, value);
    }
    }
}

// What the run of a single plan (OxlinExprPlan::single) by the hint gives,
// the operands read where the pieces hold them, without the shape made:
// true with the answer, as the run and give_answer would give it; false,
// nothing changed, when the general road of the plans must answer.
[[gnu::always_inline]] inline bool single_answer(OxlinInterp* interp, const OxlinExprHint& hint, OxlinExprPlan& plan,
                                                 const OxlinExprPiece* pieces, int count, OxlinExprAnswer& out) {
    if (_numbered_var_made || oxlinExprNesting() + plan.depth > OXLIN_MAX_EXPR_NESTING ||
        !operators_stand(interp, plan))
        return false;
    uint32_t minus = 0, plus = 0;
    for (uint32_t values = hint.values; values; values &= values - 1) {
        int p = __builtin_ctz(values);
        if (p >= count || pieces[p].length == 0) continue;
        char sign = pieces[p].text[0];
        if (sign == '-') minus |= 1u << p;
        else if (sign == '+') plus |= 1u << p;
    }
    if (minus != hint.minus || plus != hint.plus) return false;
    const OxlinPlanStep& step = plan.steps[0];
    int64_t a, b, value;
    if (!hinted_operand(interp, hint, plan, pieces, step.a, &a) ||
        !hinted_operand(interp, hint, plan, pieces, step.b, &b) ||
        oxlinIntOperator(step.op, a, b, &value) != OXLIN_INT_DONE)
        return false;
    // The digits where they are written, at the end of the answer's room.
    char* end = out.digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    out.text = oxlinSignedText(end, value);
    out.length = (size_t)(end - out.text);
    out.applies = 1;
    out.last_op = step.op;
    out.last = value;
    out.number = value;
    return true;
}

// oxlinExprPiecesAnswer and oxlinScanPiecesAnswer: kind, the shape's kind.
bool pieces_answer(OxlinInterp* interp, char kind, OxlinExprHint& hint, const OxlinExprPiece* pieces, int count,
                   uint32_t starts, OxlinExprAnswer& out) {
    OxlinExprPlans* plans = plans_of(interp);
    if (!plans || count > OXLIN_EXPR_PIECES) return false;
    OxlinExprShape& shape = plans->shape;
    OxlinPlanRun run;
    bool hinted = hint.generation != 0 && hint.generation == plans->generation;
#ifdef KESMOOR_CACHE_CHECK
    // A single plan's answer must be what the general run of the plan gives.
    if (hinted && hint.plan->single && single_answer(interp, hint, *hint.plan, pieces, count, out)) {
        std::string single(out.text, out.length);
        int64_t number = out.number;
        if (!shape_by_hint(hint, pieces, count, shape) || !run_plan(interp, *hint.plan, shape, run, true))
            oxlinCacheMismatch(interp, "a single plan of an expression", single, "the general run of the plan refused");
        give_answer(*hint.plan, run, out);
        if (single != std::string(out.text, out.length) || number != out.number || out.applies != 1)
            oxlinCacheMismatch(interp, "a single plan of an expression", single, "the general run of the plan gave %s",
                               oxlinQuotedText(std::string(out.text, out.length).c_str()).c_str());
        return true;
    }
#endif
    if (hinted && shape_by_hint(hint, pieces, count, shape)) {
        if (!run_plan(interp, *hint.plan, shape, run, true)) return false;
        give_answer(*hint.plan, run, out);
        return true;
    }
    // A point is in no shape (a float, say): a literal holding one never has a plan.
    for (int i = 0; i < count; i++)
        if (pieces[i].literal && memchr(pieces[i].text, '.', pieces[i].length)) return false;
    // The words joined as the command joins them: one blank between two.
    char* joined = out.joined;
    size_t at[OXLIN_EXPR_PIECES];
    size_t n = 0, word = 0;
    for (int i = 0; i < count; i++) {
        if (i > 0 && ((starts >> i) & 1)) {
            if (word == 0 || n + 1 >= sizeof out.joined) return false;  // an empty word is written "{}"
            joined[n++] = ' ';
            word = 0;
        }
        if (pieces[i].length >= sizeof out.joined - n) return false;
        at[i] = n;
        memcpy(joined + n, pieces[i].text, pieces[i].length);
        n += pieces[i].length;
        word += pieces[i].length;
    }
    if (word == 0) return false;
    joined[n] = 0;
    if (!text_shape(shape, kind, joined)) return false;
    OxlinExprPlan* plan = usable_plan(interp, *plans);
    if (!plan || !run_plan(interp, *plan, shape, run, true)) return false;
    give_answer(*plan, run, out);
    make_hint(hint, *plans, plan, shape, joined, pieces, at, count);
    return true;
}

}  // namespace

namespace {

// oxlinExprPiecesAnswer of a single plan's hint, current: the single run,
// or the general road when it refuses.
[[gnu::noinline]] bool single_pieces_answer(OxlinInterp* interp, OxlinExprHint& hint, const OxlinExprPiece* pieces,
                                            int count, uint32_t starts, OxlinExprAnswer& out) {
    return single_answer(interp, hint, *hint.plan, pieces, count, out) ||
           pieces_answer(interp, kExprShape, hint, pieces, count, starts, out);
}

}  // namespace

bool oxlinExprPiecesAnswer(OxlinInterp* interp, OxlinExprHint& hint, const OxlinExprPiece* pieces, int count,
                           uint32_t starts, OxlinExprAnswer& out) {
#ifndef KESMOOR_CACHE_CHECK
    // A single plan by its hint first: the general road's frame is not made for it.
    const OxlinExprPlans* plans = interp->core ? interp->core->exprs : nullptr;
    if (plans && hint.generation != 0 && hint.generation == plans->generation && hint.plan->single &&
        count <= OXLIN_EXPR_PIECES)
        return single_pieces_answer(interp, hint, pieces, count, starts, out);
#endif
    return pieces_answer(interp, kExprShape, hint, pieces, count, starts, out);
}

bool oxlinScanPiecesAnswer(OxlinInterp* interp, OxlinExprHint& hint, const OxlinExprPiece* pieces, int count,
                           OxlinExprAnswer& out) {
    return pieces_answer(interp, kScanShape, hint, pieces, count, 1, out);
}

bool oxlinScanTextAnswer(OxlinInterp* interp, const char* text, OxlinScanHint& hint, OxlinExprAnswer& out) {
    OxlinExprPlans* plans = plans_of(interp);
    if (!plans) return false;
    OxlinExprShape& shape = plans->shape;
    OxlinExprPlan* plan = hint.generation != 0 && hint.generation == plans->generation ? hint.plan : nullptr;
    if (plan) {
        for (int k = 0; k < hint.marks; k++) {
            shape.digits[k] = text + hint.offset[k];
            shape.lengths[k] = hint.length[k];
            shape.values[k] = hint.value[k];
        }
        shape.marks = hint.marks;
    } else {
        if (!text_shape(shape, kScanShape, text)) return false;
        if (!(plan = usable_plan(interp, *plans))) return false;
        hint.plan = plan;
        hint.generation = plans->generation;
        hint.marks = (uint8_t)shape.marks;
        for (int k = 0; k < shape.marks; k++) {
            hint.offset[k] = (uint32_t)(shape.digits[k] - text);
            hint.length[k] = shape.lengths[k];
            hint.value[k] = shape.values[k];
        }
    }
    OxlinPlanRun run;
    if (!run_plan(interp, *plan, shape, run, true)) return false;
    give_answer(*plan, run, out);
    return true;
}

void oxlinFreeExprPlans(OxlinCore* core) {
    delete core->exprs;
    core->exprs = nullptr;
}

namespace {

// The step of a plan that is one operator whose result is its value (the
// scan resolves that result last), else NULL.
const OxlinPlanStep* pair_step(const OxlinExprPlan& plan) {
    if (!plan.usable || plan.applies != 1 || plan.steps.size() != 2) return nullptr;
    const OxlinPlanStep& step = plan.steps[0];
    const OxlinPlanStep& last = plan.steps[1];
    if (step.resolve || !last.resolve || last.a.kind != kResultOperand || last.a.index != 0 ||
        plan.value.kind != kResultOperand || plan.value.index != 0)
        return nullptr;
    return &step;
}

// A pair's operand of a constant or a variable of the plan; false for a mark.
bool pair_fixed_operand(const OxlinExprPlan& plan, const OxlinPlanOperand& o, OxlinExprPair& pair, int j) {
    if (o.kind == kConstOperand) {
        pair.kind[j] = OXLIN_PAIR_NUMBER;
        pair.number[j] = plan.const_values[o.index];
        return true;
    }
    if (o.kind == kVarOperand) {
        pair.kind[j] = OXLIN_PAIR_VARIABLE;
        pair.index[j] = o.index;
        return true;
    }
    return false;
}

// A literal mark's number, negated or not.
inline int64_t pair_mark_number(const OxlinPlanOperand& o, int64_t number) {
    return o.kind == kNegatedMark ? (int64_t)(0u - (uint64_t)number) : number;
}

}  // namespace

namespace {

// The pair of a plan for a text whose marks read as values: generation 0
// when the plan is no pair.
void pair_of_marks(const OxlinExprPlans& plans, OxlinExprPlan* plan, int marks, const int64_t* values,
                   OxlinExprPair& pair) {
    pair.generation = 0;
    const OxlinPlanStep* step = pair_step(*plan);
    if (!step) return;
    const OxlinPlanOperand* operands[2] = {&step->a, &step->b};
    for (int j = 0; j < 2; j++) {
        const OxlinPlanOperand& o = *operands[j];
        if (pair_fixed_operand(*plan, o, pair, j)) continue;
        if ((o.kind != kMarkOperand && o.kind != kNegatedMark) || o.index >= marks) return;
        pair.kind[j] = OXLIN_PAIR_NUMBER;
        pair.number[j] = pair_mark_number(o, values[o.index]);
    }
    pair.op = step->op;
    pair.plan = plan;
    pair.generation = plans.generation;
}

}  // namespace

namespace {

// The steps of a plan (count 0 when it is none), marked as made of it: a
// mark's operand as number_of gives it (false: the plan is no such steps).
template <typename MarkOperand>
void steps_of(const OxlinExprPlans& plans, OxlinExprPlan* plan, OxlinScanSteps& steps, MarkOperand number_of) {
    steps.generation = plans.generation;
    steps.plan = plan;
    steps.count = 0;
    const OxlinPlanOperand& value = plan->value;
    if (!plan->usable || plan->applies < 1 || plan->applies > OXLIN_SCAN_STEPS || value.kind != kResultOperand ||
        value.index != plan->applies - 1)
        return;
    int count = 0;
    for (const OxlinPlanStep& from : plan->steps) {
        if (from.resolve) continue;  // nothing while no variable named by a number was made
        OxlinScanStep& step = steps.step[count++];
        step.op = from.op;
        const OxlinPlanOperand* operands[2] = {&from.a, &from.b};
        for (int j = 0; j < 2; j++) {
            const OxlinPlanOperand& o = *operands[j];
            step.index[j] = o.index;
            step.number[j] = 0;
            switch (o.kind) {
            case kConstOperand:
                step.kind[j] = OXLIN_STEP_NUMBER;
                step.number[j] = plan->const_values[o.index];
                break;
            case kVarOperand: step.kind[j] = OXLIN_STEP_VARIABLE; break;
            case kResultOperand: step.kind[j] = OXLIN_STEP_RESULT; break;
            default:
                if (!number_of(o, step, j)) return;
            }
        }
    }
    steps.stands = plan->stands;
    steps.depth = plan->depth;
    steps.last_op = plan->last_op;
    steps.count = (uint8_t)count;
}

}  // namespace

void oxlinPiecesHintPair(OxlinInterp* interp, const OxlinExprHint& hint, int count, OxlinExprPair& pair) {
    pair.generation = 0;
    OxlinExprPlans* plans = plans_of(interp);
    if (!plans || hint.generation == 0 || hint.generation != plans->generation || (hint.minus | hint.plus)) return;
    const OxlinPlanStep* step = pair_step(*hint.plan);
    if (!step) return;
    const OxlinPlanOperand* operands[2] = {&step->a, &step->b};
    uint32_t given = 0;  // the pieces the operands take whole
    for (int j = 0; j < 2; j++) {
        const OxlinPlanOperand& o = *operands[j];
        if (pair_fixed_operand(*hint.plan, o, pair, j)) continue;
        if ((o.kind != kMarkOperand && o.kind != kNegatedMark) || o.index >= hint.marks) return;
        int p = hint.piece[o.index];
        if (p >= count) return;
        if (!(hint.values & (1u << p))) {
            pair.kind[j] = OXLIN_PAIR_NUMBER;
            pair.number[j] = pair_mark_number(o, hint.number[o.index]);
            continue;
        }
        if (o.kind != kMarkOperand || hint.offset[o.index] != 0 || (given & (1u << p))) return;
        given |= 1u << p;
        pair.kind[j] = OXLIN_PAIR_GIVEN;
        pair.index[j] = (uint8_t)p;
    }
    // Every piece that varies is an operand's number.
    if (given != hint.values) return;
    pair.op = step->op;
    pair.plan = hint.plan;
    pair.generation = hint.generation;
}

void oxlinScanHintSteps(OxlinInterp* interp, const OxlinScanHint& hint, OxlinScanSteps& steps) {
    steps.generation = 0;
    steps.count = 0;
    OxlinExprPlans* plans = plans_of(interp);
    if (!plans || hint.generation == 0 || hint.generation != plans->generation) return;
    steps_of(*plans, hint.plan, steps, [&](const OxlinPlanOperand& o, OxlinScanStep& step, int j) {
        if (o.index >= hint.marks) return false;
        step.kind[j] = OXLIN_STEP_NUMBER;
        step.number[j] = pair_mark_number(o, hint.value[o.index]);
        return true;
    });
}

void oxlinPiecesHintSteps(OxlinInterp* interp, const OxlinExprHint& hint, int count, OxlinScanSteps& steps) {
    steps.generation = 0;
    steps.count = 0;
    OxlinExprPlans* plans = plans_of(interp);
    if (!plans || hint.generation == 0 || hint.generation != plans->generation) return;
    uint32_t given = 0;  // the pieces the operands take whole
    steps_of(*plans, hint.plan, steps, [&](const OxlinPlanOperand& o, OxlinScanStep& step, int j) {
        if (o.index >= hint.marks || (hint.minus | hint.plus)) return false;
        int p = hint.piece[o.index];
        if (p >= count) return false;
        if (!(hint.values & (1u << p))) {
            step.kind[j] = OXLIN_STEP_NUMBER;
            step.number[j] = pair_mark_number(o, hint.number[o.index]);
            return true;
        }
        if (o.kind != kMarkOperand || hint.offset[o.index] != 0) return false;
        given |= 1u << p;
        step.kind[j] = OXLIN_STEP_GIVEN;
        step.index[j] = (uint8_t)p;
        return true;
    });
    // Every piece that varies is an operand's number.
    if (given != hint.values) steps.count = 0;
}

const char* oxlinPlanVariableName(const OxlinExprPlan* plan, int index) { return plan->vars[index]->name.c_str(); }

uint64_t oxlinExprPlansGeneration(OxlinInterp* interp) {
    const OxlinExprPlans* plans = interp->core ? interp->core->exprs : nullptr;
    return plans ? plans->generation : 0;
}

bool oxlinScanStepsStand(OxlinInterp* interp, OxlinScanSteps& steps) {
    if (!operators_stand(interp, *steps.plan)) return false;
    steps.stands = steps.plan->stands;
    return true;
}

namespace {

// The number of a pair's operand j, as the plan's run reads it.
[[gnu::always_inline]] inline bool pair_operand(OxlinInterp* interp, const OxlinExprPair& pair, int j,
                                                const int64_t* given, int64_t* number) {
    if (pair.kind[j] == OXLIN_PAIR_NUMBER) {
        *number = pair.number[j];
        return true;
    }
    if (pair.kind[j] == OXLIN_PAIR_GIVEN) {
        *number = given[j];
        return true;
    }
    OxlinVarSlot* slot = pair.plan->vars[pair.index[j]];
    OxlinVar* v;
    if (oxlinVarSlotStands(interp, slot)) {
        oxlinCheckVarSlot(interp, slot->name.c_str(), slot->var);
        v = slot->var;
    } else {
        v = plan_variable(interp, slot);
    }
    return plan_readable(interp, v) && oxlinVarPlainDecimal(v, number);
}

}  // namespace

namespace {

// One pair's value, the plans found and no variable named by a number
// made: false when the plan must run (its plans dropped since, an
// operator's word no longer found at this epoch, no room in the nesting,
// an operand the plan cannot read or an operator that gives no number).
[[gnu::always_inline]] inline bool work_out_pair(OxlinInterp* interp, const OxlinExprPlans& plans,
                                                 const OxlinExprPair& pair, int32_t nesting, const int64_t* given,
                                                 int64_t* value) {
    if (pair.generation != plans.generation) return false;
    const OxlinExprPlan& plan = *pair.plan;
    // The operators' words were found naming their built-ins at this epoch
    // (a new epoch is the plan's run's to look at).
    if (plan.stands != interp->core->command_epoch || nesting + plan.depth > OXLIN_MAX_EXPR_NESTING) return false;
    int64_t a, b;
    if (!pair_operand(interp, pair, 0, given, &a) || !pair_operand(interp, pair, 1, given, &b) ||
        oxlinIntOperator(pair.op, a, b, value) != OXLIN_INT_DONE)
        return false;
#ifdef KESMOOR_CACHE_CHECK
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    const char* name = oxlinSignedText(end, *value);
    if (oxlinFindVar(interp, name, -1))
        oxlinCacheMismatch(interp, "a plan of an expression", name,
                           "no variable named by a number was made, yet a lookup finds one");
#endif
    return true;
}

}  // namespace

bool oxlinPairValue(OxlinInterp* interp, const OxlinExprPair& pair, const int64_t* given, int64_t* value) {
    OxlinCore* core = interp->core;
    OxlinExprPlans* plans = core ? core->exprs : nullptr;
    // The scan would take the value of a variable its result names.
    if (!plans || _numbered_var_made) return false;
    return work_out_pair(interp, *plans, pair, oxlinExprNesting(), given, value);
}

bool oxlinPlannedScanPair(OxlinInterp* interp, const char* text, OxlinExprPair& pair, char* room, size_t size) {
    int64_t value;
    if (pair.generation != 0 && !oxlinDirectWatched(interp) && oxlinEvalNesting() < OXLIN_MAX_EVAL_NESTING &&
        oxlinPairValue(interp, pair, nullptr, &value)) {
        OxlinPlanRun run;
        run.results[0] = value;
        char* end = run.digits + sizeof run.digits - 1;
        *end = 0;
        run.value = oxlinSignedText(end, value);
        run.length = (size_t)(end - run.value);
        run.number = value;
        if (run.length < size) {
#ifdef KESMOOR_CACHE_CHECK
            char* v = checked_scan(interp, text, *pair.plan, run);
            if (v) {
                strncpy(room, v, size - 1);
                room[size - 1] = 0;
            }
            free(v);
#else
            memcpy(room, run.value, run.length + 1);
            leave_as_scan(interp, *pair.plan, run);
#endif
            return true;
        }
    }
    pair.generation = 0;
    if (!oxlinPlannedScanInto(interp, text, room, size)) return false;
    // The memo of the text holds its plan now, unless memory ran out.
    OxlinExprPlans* plans = plans_of(interp);
    OxlinScanMemo& memo = plans->memo[((uintptr_t)text >> 3) % (sizeof plans->memo / sizeof *plans->memo)];
    if (memo.at == text && memo.generation == plans->generation && memo.text == text)
        pair_of_marks(*plans, memo.plan, memo.marks, memo.value, pair);
    return true;
}

int oxlinPlannedPairTruth(OxlinInterp* interp, const char* text, const OxlinExprPair& pair) {
    int64_t value;
    if (pair.generation == 0 || oxlinDirectWatched(interp) || oxlinEvalNesting() >= OXLIN_MAX_EVAL_NESTING ||
        !oxlinPairValue(interp, pair, nullptr, &value))
        return -1;
    OxlinPlanRun run;
    run.results[0] = value;
#ifdef KESMOOR_CACHE_CHECK
    char* end = run.digits + sizeof run.digits - 1;
    *end = 0;
    run.value = oxlinSignedText(end, value);
    run.length = (size_t)(end - run.value);
    run.number = value;
    free(checked_scan(interp, text, *pair.plan, run));
#else
    (void)text;
    leave_as_scan(interp, *pair.plan, run);
#endif
    return value != 0;
}
