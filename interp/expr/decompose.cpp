// DecomposeExpression: infix text to nested command form. The text is read
// once from the left into postfix order (1 + 2 * 3 gives 1 2 :+ 3 :*, no
// precedence), and the postfix entries are then folded into bracketed
// commands ([* [+ 1 2] 3]). Parenthesised parts and function arguments are
// compiled the same way by themselves. A whole form without variables or
// commands is computed at once while _explain is on.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/chars.h"
#include "incw/console.h"
#include "incw/sourceline.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/compiler.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/interp.h"
#include "interp/options.h"

namespace {

// Deepest nesting of parentheses and function arguments compiled.
constexpr int DECOMPOSE_MAX_NESTING = 1000;

// The named constants of one compilation.
struct Constants {
    const OxlinNamedConstant* table;  // the entries, or NULL
    int count;                        // how many there are
};

// The value the operand stands for: a constant's, or the operand itself.
std::string named_value(const Constants& names, std::string operand) {
    for (int i = 0; i < names.count; i++)
        if (operand == names.table[i].name) return names.table[i].value;
    return operand;
}

// One postfix entry: an operand, or an operator to apply.
struct Entry {
    std::string text;  // the operand, or the operator's characters
    bool is_operator;  // text is an operator
};

inline bool form_operand_char(char c) { return is_letter(c) || is_digit(c) || (c && strchr(".$:_", c)); }
inline bool can_start_operand(char c) { return is_letter(c) || (c && strchr("+-.0123456789$_", c)); }

bool verbose_steps() { return _opt_verbose || _debug_mode; }

[[noreturn]] void no_interpreter() {
    out_printf("DecomposeExpression@%li: FATAL Interpreter not intialised (0x%x)\r\n", (int32_t)2110,
               _pglobal_interp ? (unsigned)_pglobal_interp->command_count : 0u);
    WaitForKey("Press a key...", 0);
    errexit("", 1);
}

int compile_form(const std::string& text, std::string& form, const Constants& names, int nesting);

// The postfix entries of the text. 0, or 1 on failure.
int to_postfix(const std::string& source, std::vector<Entry>& postfix, const Constants& names, int nesting) {
    std::string text = source;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    const char* p = text.c_str();
    bool expect_operand = true;
    bool ternary = false;
    // An operand goes below the operator on top, so that entries are in
    // postfix order.
    auto operand = [&](std::string s) {
        if (postfix.size() >= (size_t)OXLIN_DECOMPOSE_TOKENS) return false;
        Entry e{named_value(names, std::move(s)), false};
        if (!postfix.empty() && postfix.back().is_operator)
            postfix.insert(postfix.end() - 1, std::move(e));
        else
            postfix.push_back(std::move(e));
        expect_operand = false;
        return true;
    };
    // The group that opens at q, compiled; false when it does not close or fails.
    auto group = [&](const char* q, std::string& out, int32_t* used, int* code) {
        int32_t n = matchbracket(q, '(', ')');
        if (n <= 0) return false;
        *used = n;
        *code = compile_form(std::string(q + 1, (size_t)(n - 2)), out, names, nesting + 1);
        return *code == 0;
    };
    while (*p) {
        char c = *p;
        if (is_blank(c)) {
            p++;
            continue;
        }
        if (c == '[') {
            int32_t n = matchbracket(p, '[', ']');
            if (n <= 0 || !operand(std::string(p, (size_t)n))) return 1;
            p += n;
            continue;
        }
        if (expect_operand && is_letter(c)) {
            const char* q = p;
            while (is_letter(*q) || is_digit(*q) || *q == '_') q++;
            std::string name(p, (size_t)(q - p));
            if (*q == '(' && oxlinIsFunctName(name.c_str())) {
                std::string args;
                int32_t used = 0;
                int code = 0;
                if (!group(q, args, &used, &code)) return 1;
                if (!operand("[funct " + name + " " + args + "]")) return 1;
                p = q + used;
                continue;
            }
        }
        if (c == '{') {
            int32_t n = matchbracket(p, '{', '}');
            size_t len = n > 0 ? (size_t)n : strlen(p);
            if (!operand(std::string(p, len))) return 1;
            p += len;
            continue;
        }
        if ((!expect_operand || !can_start_operand(c)) && c != '(') {
            char op[3];
            int len = 0;
            if (oxlinExprGetOperator(p, op, &len)) {
                int type = oxlinExprOperatorType(op);
                if (type < 1 || type > 3) return 1;
                if (type == 3) ternary = true;
                if (postfix.size() >= (size_t)OXLIN_DECOMPOSE_TOKENS) return 1;
                postfix.push_back({op, true});
                expect_operand = true;
                p += len;
                continue;
            }
            if (!form_operand_char(c)) {
                p++;  // no operator: the ternary's marked colon among others
                continue;
            }
        }
        if (form_operand_char(c)) {
            const char* q = p;
            while (form_operand_char(*q)) q++;
            if (q - p == 1 && c == ':' && ternary) {
                ternary = false;
                expect_operand = true;
                p = q;
                continue;
            }
            if (!operand(std::string(p, (size_t)(q - p)))) return 1;
            p = q;
            continue;
        }
        if (c == '(') {
            std::string inner;
            int32_t used = 0;
            int code = 0;
            if (!group(p, inner, &used, &code) || !operand(inner)) return 1;
            p += used;
            continue;
        }
        if (expect_operand && (c == '+' || c == '-')) {
            const char* q = p + 1;
            while (form_operand_char(*q)) q++;
            std::string signed_operand(c == '-' ? p : p + 1, (size_t)(q - (c == '-' ? p : p + 1)));
            if (*q == '(') {
                std::string inner;
                int32_t used = 0;
                int code = 0;
                if (!group(q, inner, &used, &code)) {
                    out_printf("MPP: Fatal error processing '%s' at line %li (code %i)\r\n", text.c_str(),
                               _source_line, code ? code : 1);
                    out_printf("MPP: Result was '%s'\r\n", inner.c_str());
                    return 1;
                }
                signed_operand += "(" + inner + ")";
                q += used;
            }
            if (!operand(std::move(signed_operand))) return 1;
            p = q;
            continue;
        }
        p++;
    }
    return 0;
}

// The postfix entries folded into bracketed commands, joined.
int to_command_form(const std::vector<Entry>& postfix, std::string& form) {
    size_t operators = 0;
    for (const Entry& e : postfix) operators += e.is_operator;
    if (operators > postfix.size() - operators) {
        if (verbose_steps()) out_printf("%s: Mismatched arguments", "decompose_expression");
        return 1;
    }
    std::vector<std::string> stack;
    for (const Entry& e : postfix) {
        if (!e.is_operator) {
            stack.push_back(e.text);
            continue;
        }
        int arity = oxlinExprOperatorType(e.text.c_str());
        if (arity < 1 || arity > 3) {
            if (verbose_steps()) out_printf("%s: Unknown arity", "decompose_expression");
            return 1;
        }
        if (stack.size() < (size_t)arity) {
            if (verbose_steps()) out_printf("%s: Not enough args", "decompose_expression");
            return 1;
        }
        std::string command = "[" + e.text;
        for (size_t i = stack.size() - (size_t)arity; i < stack.size(); i++) {
            command += ' ';
            command += stack[i];
        }
        command += ']';
        stack.resize(stack.size() - (size_t)arity);
        stack.push_back(std::move(command));
    }
    form.clear();
    for (const std::string& part : stack) {
        if (!form.empty() && form.back() != ' ' && form.back() != '[') form += ' ';
        form += part;
    }
    return 0;
}

// A constant form computed in the current main interpreter.
int fold(std::string& form) {
    OxlinInterp* interp = _pglobal_interp;
    if (!interp || interp->command_count == 0) no_interpreter();
    int code = oxlinEval(interp, form.c_str());
    if (code != OXLIN_OK) {
        oxlinReportError(interp, "DecomposeExpression: Error %i: while optimising '%s' (Check /NEO /NES)\r\n", code,
                         form.c_str());
        return 1;
    }
    form.assign(interp->result ? interp->result : "");
    return 0;
}

int compile_form(const std::string& text, std::string& form, const Constants& names, int nesting) {
    form.clear();
    if (text.empty()) return 0;
    if (nesting > DECOMPOSE_MAX_NESTING) return 1;
    if (oxlinHasTopLevelComma(text.c_str())) {
        for (const std::string& part : oxlinSplitTopLevelParts(text.c_str(), ',')) {
            std::string compiled;
            if (compile_form(part, compiled, names, nesting + 1) != 0) return 1;
            if (compiled.empty()) continue;
            if (!form.empty()) form += ' ';
            form += compiled;
        }
        return 0;
    }
    std::vector<Entry> postfix;
    if (to_postfix(text, postfix, names, nesting) != 0) return 1;
    return to_command_form(postfix, form);
}

}  // namespace

int DecomposeExpression(const char* text, char** out, const OxlinNamedConstant* constants, int count) {
    if (!out || *out || !text || !*text) return 0;
    SourceLineGuard line(2110);
    const Constants names{constants, constants ? count : 0};
    std::string form;
    if (compile_form(text, form, names, 0) != 0) return 1;
    // Only the whole form is computed: its parts stay as they are written
    // when a variable or command keeps the whole from being constant.
    if (_explain && !form.empty() && !oxlinHasTopLevelComma(text) && oxlinIsCommandForm(form.c_str()) &&
        fold(form) != 0)
        return 1;
    if (!form.empty()) {
        *out = strdup(form.c_str());
        if (!*out) return 1;
    }
    return 0;
}
