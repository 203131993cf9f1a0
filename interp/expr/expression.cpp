// The expression evaluator: one scan from left to right that gathers
// operands, runs each operator command as soon as its operands are there,
// and evaluates parenthesised groups and function calls recursively.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/chars.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/eval/budget.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/expr/exprplan.h"
#include "interp/expr/exprscan.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/options.h"

// Expressions being evaluated now, of every interpreter together: the bound
// guards the one stack they share.
int32_t g_expr_nesting = 0;

namespace {

struct ExprNesting {
    ExprNesting() { g_expr_nesting++; }
    ~ExprNesting() { g_expr_nesting--; }
};

inline bool is_operand_char(char c) {
    return is_letter(c) || is_digit(c) || c == '.' || c == '$' || c == '_' || c == ':';
}
inline bool is_negative_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || c == '.' || c == '$' || c == '_';
}

char* heap_copy(const std::string& s) {
    char* p = (char*)malloc(s.size() + 1);
    if (p) memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// Copies a ${...} group at p (braces nested) onto out; answers the position after it.
char* copy_brace_var(char* p, std::string& out) {
    char* q = p + 1;  // at the "{"
    int depth = 0;
    for (; *q; q++) {
        if (*q == '{') depth++;
        else if (*q == '}' && --depth == 0) {
            q++;
            break;
        }
    }
    out.append(p, (size_t)(q - p));
    return q;
}

// The end of a ternary's branch text: the first ":" outside a "..." string,
// outside a {...} group and not in the "::" after a "$"; NULL when none.
const char* find_branch_colon(const char* p) {
    bool quoted = false;
    int depth = 0;
    for (; *p; p++) {
        char c = *p;
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '{') depth++;
        else if (c == '}') {
            if (depth > 0) depth--;
        } else if (depth > 0) continue;
        else if (c == '$' && p[1] == ':' && p[2] == ':') p += 2;
        else if (c == ':') return p;
    }
    return nullptr;
}

// An operand that is a variable reference ("$name") or the name of a
// variable with a value stands for that value where an operand's value is
// read directly. Answers the code of the substitution.
int resolve_operand(OxlinInterp* interp, std::string& operand) {
    if (operand.empty()) return OXLIN_OK;
    if (operand[0] == '$') {
        int code = oxlinEval(interp, operand.c_str(), 1);
        if (code != OXLIN_OK) return code;
        operand.assign(interp->result ? interp->result : "");
        return OXLIN_OK;
    }
    OxlinVar* v = oxlinGetVar(interp, operand.c_str(), -1);
    if (v && v->val && *v->val) operand.assign(v->val);
    return OXLIN_OK;
}

// One evaluation: its operand stack, the pending operator and the operand
// being gathered.
struct Scan {
    OxlinInterp* interp;
    OxlinExprRecorder* rec;  // records the operator commands instead of running them, or NULL
    std::vector<std::string> stack;
    char op[3] = {0, 0, 0};
    int optype = 0;
    std::string cur;
    std::string command;  // the operator command being built, reused

    bool pending() const { return op[0] != 0; }
    void clear_op() { op[0] = op[1] = op[2] = 0, optype = 0; }

    // Runs the pending operator when its operands are there. Answers false
    // when the operator command failed (its code in *error).
    bool apply(int* error) {
        if (!pending()) return true;
        if (optype == 1 && !stack.empty()) {
            if (op[0] == ',' && !op[1]) {
                clear_op();
                return true;
            }
            command.assign(op);
            command += ' ';
            command += stack.back();
            stack.pop_back();
        } else if (optype == 2 && stack.size() >= 2) {
            command.assign(op);
            command += ' ';
            command += stack[stack.size() - 2];
            command += ' ';
            command += stack.back();
            stack.pop_back();
            stack.pop_back();
        } else {
            return true;
        }
        clear_op();
        return run(error);
    }

    bool run(int* error) {
        if (rec) {
            std::string token;
            if (!oxlinRecordCommand(rec, command, token)) {
                *error = OXLIN_ERROR;
                return false;
            }
            stack.push_back(std::move(token));
            return true;
        }
        // A command of values alone is seldom met again: it is not kept compiled.
        int code = oxlinExprNumberOperator(interp, command);
        if (code < 0)
            code = command.find('$') != std::string::npos ? oxlinEval(interp, command.c_str())
                                                          : oxlinEvalOnce(interp, command.c_str());
        if (code == OXLIN_ERROR || code == OXLIN_EXIT || code == OXLIN_STOP) {
            *error = code;
            interp->last_code = code;
            return false;
        }
        stack.emplace_back(interp->result ? interp->result : "");
        return true;
    }
};

// The length of the group that opens at p, closing parenthesis included; 0
// when it does not close.
int32_t group_length(const char* p) {
    int32_t n = matchbracket(p, '(', ')');
    return n > 0 ? n : 0;
}

}  // namespace

char* oxlinEvalExpression(OxlinInterp* interp, const char** text, int* error) {
    int dummy = 0;
    if (!error) error = &dummy;
    if (!text || !*text || !**text) {
        SourceLineGuard line(2109);
        oxlinReportError(interp, "expr: Empty expression\r\n");
        *error = OXLIN_ERROR;
        return nullptr;
    }
    std::string copy(*text);
    char* stop = copy.data();
    char* v = oxlinExprScan(interp, copy.data(), &stop, error);
    *text += stop - copy.data();
    return v;
}

namespace {

// A failure of the scan that a recording scan leaves to the text road: it
// reports nothing and the recording fails.
[[gnu::noinline]] bool recording_fails(OxlinExprRecorder* rec, int* error) {
    if (!rec) return false;
    oxlinRecordFailed(rec);
    *error = OXLIN_ERROR;
    return true;
}

// The scan of oxlinExprScan; rec: the recording it makes instead of running
// anything, or NULL.
char* scan_expression(OxlinInterp* interp, char* start, char** stop, int* error, OxlinExprRecorder* rec) {
    SourceLineGuard line(2109);
    *error = 0;
    *stop = start;
    if (!*start) {
        if (recording_fails(rec, error)) return nullptr;
        oxlinReportError(interp, "expr: Empty expression\r\n");
        *error = OXLIN_ERROR;
        return nullptr;
    }
    if (rec) {
        oxlinRecordDepth(rec, g_expr_nesting);
    } else if (g_expr_nesting >= OXLIN_MAX_EXPR_NESTING) {
        oxlinReportError(interp, "expr: Expression nested too deeply (%li)\r\n", g_expr_nesting);
        *error = OXLIN_ERROR;
        return nullptr;
    }
    ExprNesting nest;

    Scan s;
    s.interp = interp;
    s.rec = rec;
    char* p = start;
    bool stopped = false;

    while (*p) {
        // 1. A ternary takes the rest of the text: the branch runs as a script.
        if (s.op[0] == '?' && !s.op[1] && !s.stack.empty()) {
            if (recording_fails(rec, error)) return nullptr;
            std::string cond = std::move(s.stack.back());
            s.stack.pop_back();
            int code = resolve_operand(interp, cond);
            if (code != OXLIN_OK) {
                *error = code;
                *stop = p;
                return nullptr;
            }
            while (is_blank(*p)) p++;
            const char* colon = find_branch_colon(p);
            std::string branch;
            if (oxlinLeadingInteger(cond.c_str()) != 0)
                branch.assign(p, colon ? (size_t)(colon - p) : strlen(p));
            else if (colon)
                branch.assign(colon + 1);
            oxlinSetResult(interp, "", 0);
            code = oxlinEval(interp, branch.c_str());
            *error = code == OXLIN_RETURN ? OXLIN_OK : code;
            *stop = p + strlen(p);
            return strdup(interp->result ? interp->result : "");
        }
        char c = *p;
        // 2. A string operand, quotes included.
        if (s.cur.empty() && c == '"') {
            char* q = strchr(p + 1, '"');
            q = q ? q + 1 : p + strlen(p);
            s.cur.assign(p, (size_t)(q - p));
            p = q;
            continue;
        }
        // 3. Operand characters.
        if (is_operand_char(c)) {
            if (c == '$' && p[1] == '{') {
                p = copy_brace_var(p, s.cur);
            } else {
                s.cur += c;
                p++;
            }
            continue;
        }
        // 4. Any other character ends the operand: a name directly followed
        // by "(" is a function call.
        if (!s.cur.empty()) {
            if (is_letter(s.cur[0]) && c == '(') {
                if (recording_fails(rec, error)) return nullptr;
                if (!oxlinIsFunctName(s.cur.c_str())) {
                    s.stack.clear();
                    s.cur.clear();
                    stopped = true;
                    break;
                }
                char* q = p;
                char* v = oxlinExprCallFunct(interp, s.cur.c_str(), p, &q);
                s.cur.clear();
                if (v) {
                    s.stack.emplace_back(v);
                    free(v);
                }
                p = *q ? q + 1 : q;
                continue;
            }
            s.stack.push_back(std::move(s.cur));
            s.cur.clear();
        } else if (c == '}') {
            s.stack.emplace_back("{}");
        }
        bool consumed = false;
        // 5. A negative literal where an operand is due.
        if (c == '-' && p[1] != '(' && (s.stack.empty() || s.pending()) && s.stack.size() <= 1) {
            char* q = p + 1;
            while (is_negative_char(*q)) q++;
            s.stack.emplace_back(p, (size_t)(q - p));
            p = q;
            consumed = true;
        }
        // 6. The pending operator, once its operands are there.
        if (!s.apply(error)) {
            *stop = p;
            return nullptr;
        }
        // 7. An operator.
        if (!s.pending()) {
            char buf[3];
            int len = 0;
            if (oxlinExprGetOperator(p, buf, &len)) {
                int type = oxlinExprOperatorType(buf);
                if (type < 1 || type > 3) {
                    if (recording_fails(rec, error)) return nullptr;
                    oxlinReportError(interp, "expr: Unhandled operator '%s' arity '%i'\r\n", buf, type);
                    *error = 3;
                    *stop = p;
                    return nullptr;
                }
                memcpy(s.op, buf, sizeof buf);
                s.optype = type;
                p += len;
                consumed = true;
            }
        }
        // 8. A parenthesised group.
        if (*p == '(') {
            int32_t n = group_length(p);
            if (n == 0) {
                if (recording_fails(rec, error)) return nullptr;
                oxlinReportError(interp, "expr: bracket mismatch: '%s'\r\n", p);
                *error = OXLIN_ERROR;
                *stop = p;
                return nullptr;
            }
            // The group is cut off where it closes while it is evaluated.
            char* close = p + n - 1;
            *close = 0;
            char* end = nullptr;
            int sub = 0;
            char* v = scan_expression(interp, p + 1, &end, &sub, rec);
            *close = ')';
            if (sub != 0) {
                free(v);
                *error = sub;
                *stop = p;
                return nullptr;
            }
            if (v) {
                s.stack.emplace_back(v);
                free(v);
            }
            p += n;
            consumed = true;
        }
        if (!consumed) p++;
    }
    *stop = p;

    // The end of the text: the last operand and the pending operator.
    if (!stopped && !s.cur.empty()) s.stack.push_back(std::move(s.cur));
    if (s.pending()) {
        size_t need = s.optype == 1 ? 1 : 2;
        if (s.stack.size() >= need && s.optype != 3) {
            if (!s.apply(error)) return nullptr;
        } else if (s.optype == 2 && s.stack.size() == 1 && !s.op[1] && (s.op[0] == '+' || s.op[0] == '-')) {
            s.command.assign(s.op);
            s.command += " 0 ";
            s.command += s.stack.back();
            s.stack.pop_back();
            s.clear_op();
            if (!s.run(error)) return nullptr;
        } else {
            if (recording_fails(rec, error)) return nullptr;
            oxlinReportError(interp, "expr@%li: Missing operand at '%s' (arity %li)\r\n", (int32_t)2110, s.op,
                             (int32_t)(s.optype == 1 ? 1 : 2));
            *error = 4;
            return nullptr;
        }
    }
    if (rec) {
        // One operand left, whose resolution the recording takes; any other
        // stack is the text road's.
        if (s.stack.size() != 1 || !oxlinRecordResolve(rec, s.stack.back())) {
            recording_fails(rec, error);
            return nullptr;
        }
        return heap_copy(s.stack.back());
    }
    if (s.stack.empty()) return nullptr;
    int code = resolve_operand(interp, s.stack.back());
    if (code != OXLIN_OK) {
        *error = code;
        return nullptr;
    }
    std::string value;
    for (size_t i = 0; i < s.stack.size(); i++) {
        if (i) value += ' ';
        value += s.stack[i];
    }
    return heap_copy(value);
}

}  // namespace

char* oxlinExprScan(OxlinInterp* interp, char* start, char** stop, int* error) {
    return scan_expression(interp, start, stop, error, nullptr);
}

char* oxlinExprRecordScan(OxlinInterp* interp, char* text, OxlinExprRecorder* rec) {
    char* stop = nullptr;
    int error = 0;
    char* v = scan_expression(interp, text, &stop, &error, rec);
    if (error != 0 || !v) {
        oxlinRecordFailed(rec);
        free(v);
        return nullptr;
    }
    return v;
}

bool oxlinExprTextIsPlain(const char* text) {
    if (!text || !*text) return false;
    int32_t opening = 0, closing = 0;
    for (const char* q = text; *q; q++) {
        if (*q == '{' || *q == '[') return false;
        if (*q == '(') opening++;
        else if (*q == ')') closing++;
    }
    return opening == closing;
}

bool oxlinExprPlannedInto(OxlinInterp* interp, const char* text, char* room, size_t size) {
    if (_eval_budget.on || !oxlinPlannedScanInto(interp, text, room, size)) return false;
    interp->last_code = OXLIN_OK;
    return true;
}

bool oxlinExprPlannedPair(OxlinInterp* interp, const char* text, OxlinExprPair& pair, char* room, size_t size) {
    if (_eval_budget.on || !oxlinPlannedScanPair(interp, text, pair, room, size)) return false;
    interp->last_code = OXLIN_OK;
    return true;
}

int oxlinExprPairTruth(OxlinInterp* interp, const char* text, OxlinExprPair& pair) {
    if (_eval_budget.on) return -1;
    int truth = oxlinPlannedPairTruth(interp, text, pair);
    if (truth >= 0) interp->last_code = OXLIN_OK;
    return truth;
}

int oxlinExpr(OxlinInterp* interp, const char* text, char** value) {
    SourceLineGuard line(2111);
    if (!value || *value) {
        interp->last_code = OXLIN_ERROR;
        return OXLIN_ERROR;
    }
    if (_eval_budget.on && !oxlinBudgetAllowsText(interp, text)) {
        interp->last_code = OXLIN_ERROR;
        return OXLIN_ERROR;
    }
    if (!text) text = "";
    // Bracketed commands are substituted first; a brace group protects them.
    // A text without either is its own rewriting.
    std::string rewritten;
    const bool rewrites = strpbrk(text, "{[") != nullptr;
    if (rewrites) rewritten.reserve(strlen(text) + 16);
    const char* p = rewrites ? text : "";
    while (*p) {
        char c = *p;
        char before = p > text ? p[-1] : 0;
        if (c == '{' && before != '\\' && before != '$') {
            const char* q = p + 1;
            int depth = 1;
            for (; *q; q++) {
                if (*q == '{') depth++;
                else if (*q == '}' && --depth == 0) {
                    q++;
                    break;
                }
            }
            rewritten.append(p + 1, (size_t)(q - p - 1));
            p = q;
            continue;
        }
        if (c == '[' && before != '\\') {
            int32_t n = matchbracket(p, '[', ']');
            if (n <= 2) {
                rewritten += ' ';
                p++;
                continue;
            }
            std::string command(p + 1, (size_t)(n - 2));
            int code = oxlinEval(interp, command.c_str());
            bool copy;
            if (command.find('[') != std::string::npos) {
                copy = code == OXLIN_OK || code == OXLIN_CONTINUE;
            } else {
                interp->last_code = code;
                copy = code == OXLIN_OK || code == OXLIN_RETURN || code == OXLIN_CONTINUE;
                if (!copy) {
                    oxlinReportError(interp, "expr@%li: Code %i (%s) returned from sub-expression '%s'\r\n",
                                     (int32_t)2112, code, oxlinResultCodeName(interp, code), command.c_str());
                    interp->last_code = code;
                    return code;
                }
            }
            if (copy && interp->result) rewritten += interp->result;
            rewritten += ' ';
            p += n;
            continue;
        }
        rewritten += c;
        p++;
    }

    const char* scanned = rewrites ? rewritten.c_str() : text;
    int32_t opening = 0, closing = 0;
    for (const char* q = scanned; *q; q++) {
        if (*q == '(') opening++;
        else if (*q == ')') closing++;
    }
    if (opening != closing) {
        if (_debug_mode || _opt_verbose) {
            int32_t excess = opening > closing ? opening - closing : closing - opening;
            out_printf("expr: bracket mismatch: '%s' - %i too many ", scanned, (int)excess);
            out_puts(closing > opening ? ")\n" : "(\n");
        }
        interp->last_code = OXLIN_ERROR;
        return OXLIN_ERROR;
    }

    int error = 0;
    char* v = nullptr;
    if (!*scanned) {
        const char* at = "";
        v = oxlinEvalExpression(interp, &at, &error);
    } else if (!oxlinPlannedScan(interp, scanned, &v)) {
        if (!rewrites) rewritten.assign(text);
        char* stop = nullptr;
        v = oxlinExprScan(interp, rewritten.data(), &stop, &error);
    }
    int code = OXLIN_OK;
    if (error != 0 || !v) {
        free(v);
        code = OXLIN_ERROR;
    } else {
        *value = v;
    }
    interp->last_code = code;
    return code;
}
