// aop: parentheses that give the left-to-right evaluator the usual binding.
// The operands of && and || are put in parentheses first; then the text is
// cut into tokens and a "(" goes after the + or - that precedes a product,
// quotient or power, closed before the next + or - (a+b*c-d becomes
// a+(b*c)-d). Parenthesised parts are rewritten the same way by themselves.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/chars.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/compiler.h"

namespace {

// Deepest nesting of parenthesised parts that aop rewrites.
constexpr int AOP_MAX_NESTING = 1000;

// What a token is, as far as the binding of products cares.
enum TokenKind {
    TK_OPERAND,     // a name, number or $ variable
    TK_SIGNED,      // a signed operand (-5, -$x)
    TK_CALL,        // a function call name(...)
    TK_GROUP,       // a [...] or {...} group, or a parenthesised part standing alone
    TK_MULDIV,      // *, / or **
    TK_PLUSMINUS,   // + or -
    TK_OPERATOR,    // any other operator
    TK_OPEN,        // ( of a parenthesised part, or one that aop inserted
    TK_CLOSE,       // ) of a parenthesised part
    TK_BLANK,       // a run of blanks and tabs
    TK_OTHER        // a character outside every token class, copied through
};

// One token of the text.
struct Token {
    std::string text;  // as it goes to the output
    TokenKind kind;    // its class
};

inline bool aop_operand_char(char c) { return is_alnum(c) || c == '$' || c == ':' || c == '.'; }
inline bool starts_operand(const char* p) {
    return is_alnum(*p) || *p == '$' || *p == ':' || (*p == '.' && is_alnum(p[1]));
}

bool has_sign_run(const char* text) {
    int run = 0;
    for (const char* p = text; *p; p++) {
        if (*p == '+' || *p == '-') {
            if (++run > 2) return true;
        } else {
            run = 0;
        }
    }
    return false;
}

// (a )&&( b ) and so on: each && or || applies to everything before it.
std::string group_logical(const char* text) {
    std::string out;
    int open = 0;
    for (const char* p = text; *p;) {
        if ((p[0] == '&' && p[1] == '&') || (p[0] == '|' && p[1] == '|')) {
            std::string grouped;
            grouped.reserve(out.size() + 8);
            grouped += '(';
            grouped += out;
            grouped.append((size_t)open, ')');
            grouped += ')';
            grouped.append(p, 2);
            grouped += '(';
            out.swap(grouped);
            open = 1;
            p += 2;
            continue;
        }
        out += *p == '\t' ? ' ' : *p;
        p++;
    }
    out.append((size_t)open, ')');
    return out;
}

bool is_operator_kind(TokenKind k) {
    return k == TK_MULDIV || k == TK_PLUSMINUS || k == TK_OPERATOR || k == TK_OPEN;
}

// A sign here starts an operand: at the start, or after an operator.
bool sign_may_start(const std::vector<Token>& tokens) {
    for (size_t i = tokens.size(); i-- > 0;) {
        if (tokens[i].kind == TK_BLANK) continue;
        return is_operator_kind(tokens[i].kind);
    }
    return true;
}

int rewrite(char** holder, int nesting);

// Cuts the text into tokens. 0, or the failure code.
int tokenize(const char* text, std::vector<Token>& tokens, int nesting) {
    const char* p = text;
    while (*p) {
        if (tokens.size() >= (size_t)OXLIN_AOP_TOKENS) return 2;
        char c = *p;
        if (c == '[' || c == '{') {
            int32_t n = matchbracket(p, c, c == '[' ? ']' : '}');
            size_t len = n > 0 ? (size_t)n : strlen(p);
            tokens.push_back({std::string(p, len), TK_GROUP});
            p += len;
            continue;
        }
        if (c == '(') {
            int32_t n = matchbracket(p, '(', ')');
            if (n <= 0) {
                tokens.push_back({"(", TK_OTHER});
                p++;
                continue;
            }
            char* inner = strndup(p + 1, (size_t)(n - 2));
            if (!inner) return 2;
            int code = rewrite(&inner, nesting + 1);
            if (code != 0) {
                if (code == 1) out_printf("aop: Invalid +/- combination in '%s'\r\n", inner);
                free(inner);
                return code;
            }
            if (!tokens.empty() && tokens.back().kind == TK_OPERAND && is_letter(tokens.back().text[0])) {
                Token& call = tokens.back();
                call.text += '(';
                call.text += inner;
                call.text += ')';
                call.kind = TK_CALL;
            } else if (oxlinHasUnclosedParen(inner)) {
                tokens.push_back({inner, TK_GROUP});
            } else {
                tokens.push_back({"(", TK_OPEN});
                tokens.push_back({inner, TK_GROUP});
                tokens.push_back({")", TK_CLOSE});
            }
            free(inner);
            p += n;
            continue;
        }
        if (starts_operand(p)) {
            const char* q = p;
            while (aop_operand_char(*q)) q++;
            tokens.push_back({std::string(p, (size_t)(q - p)), TK_OPERAND});
            p = q;
            continue;
        }
        if ((c == '+' || c == '-') && (is_alnum(p[1]) || p[1] == '$') && sign_may_start(tokens)) {
            const char* q = p + 1;
            while (aop_operand_char(*q)) q++;
            const char* from = c == '+' ? p + 1 : p;
            tokens.push_back({std::string(from, (size_t)(q - from)), TK_SIGNED});
            p = q;
            continue;
        }
        char n = p[1];
        if ((c == '*' && n == '*') || (c == '<' && n == '<') || (c == '>' && n == '>') ||
            (c == '&' && n == '&') || (c == '|' && n == '|')) {
            tokens.push_back({std::string(p, 2), c == '*' ? TK_MULDIV : TK_OPERATOR});
            p += 2;
            continue;
        }
        if (n == '=' && strchr("+-*/^%&|!><", c)) {
            tokens.push_back({std::string(p, 2), TK_OPERATOR});
            p += 2;
            continue;
        }
        if (strchr("+-*/&|^%><!=,?", c)) {
            TokenKind kind = c == '+' || c == '-' ? TK_PLUSMINUS : c == '*' || c == '/' ? TK_MULDIV : TK_OPERATOR;
            tokens.push_back({std::string(1, c), kind});
            p++;
            continue;
        }
        if (is_blank(c)) {
            while (is_blank(*p)) p++;
            tokens.push_back({" ", TK_BLANK});
            continue;
        }
        tokens.push_back({std::string(1, c), TK_OTHER});
        p++;
    }
    return 0;
}

// After the + or - nearest before the end of out, at the outer level, a "("
// goes in. Answers false when there is none.
bool open_after_sign(std::vector<Token>& out) {
    int depth = 0;
    for (size_t i = out.size(); i-- > 0;) {
        TokenKind k = out[i].kind;
        if (k == TK_CLOSE) {
            depth++;
        } else if (k == TK_OPEN) {
            if (depth == 0) return false;
            depth--;
        } else if (k == TK_PLUSMINUS && depth == 0) {
            out.insert(out.begin() + (ptrdiff_t)i + 1, Token{"(", TK_OPEN});
            return true;
        }
    }
    return false;
}

// The tokens with the parentheses of the binding, joined.
int bind(const std::vector<Token>& tokens, std::string& text) {
    std::vector<Token> out;
    out.reserve(tokens.size() + 4);
    bool plain = false;  // only plain operands since the last product
    int inserted = 0;    // parentheses inserted and not yet closed
    for (const Token& t : tokens) {
        if (out.size() >= (size_t)OXLIN_AOP_TOKENS) return 2;
        if (t.kind == TK_MULDIV) {
            if (!plain && open_after_sign(out)) inserted++;
            plain = true;
            out.push_back(t);
            continue;
        }
        if (t.kind != TK_OPERAND && t.kind != TK_SIGNED && t.kind != TK_CALL) plain = false;
        // A comma ends a function's argument as a sign ends a term.
        if (t.kind == TK_PLUSMINUS || t.text == ",")
            for (; inserted > 0; inserted--) out.push_back({")", TK_CLOSE});
        out.push_back(t);
    }
    for (; inserted > 0; inserted--) out.push_back({")", TK_CLOSE});
    text.clear();
    if (!out.empty()) {
        const Token& first = out[0];
        if ((first.kind == TK_PLUSMINUS && first.text == "-") ||
            (first.kind == TK_SIGNED && first.text[0] == '-' && first.text.size() > 1 &&
             (is_alnum(first.text[1]) || first.text[1] == '(')))
            text += '0';
    }
    for (const Token& t : out) text += t.text;
    return 0;
}

int rewrite(char** holder, int nesting) {
    const char* text = *holder ? *holder : "";
    if (!strpbrk(text, "+-&|")) return 0;
    if (has_sign_run(text)) return 1;
    if (nesting > AOP_MAX_NESTING) return 2;
    // The grouping walks the whole text, parentheses included, so it runs
    // once, on the outermost text: run again on each group it made, it would
    // double the parentheses with every operator.
    std::string grouped;
    if (nesting == 0 && (strstr(text, "&&") || strstr(text, "||"))) {
        grouped = group_logical(text);
        text = grouped.c_str();
    }
    std::vector<Token> tokens;
    int code = tokenize(text, tokens, nesting);
    if (code != 0) return code;
    std::string result;
    code = bind(tokens, result);
    if (code != 0) return code;
    char* copy = strdup(result.c_str());
    if (!copy) return 2;
    free(*holder);
    *holder = copy;
    return 0;
}

}  // namespace

int aop(char** holder) {
    if (!holder) return 0;
    return rewrite(holder, 0);
}
