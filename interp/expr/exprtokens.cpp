// Reading the operators of an expression and telling how many operands each
// takes.
#include <cstring>

#include "incw/chars.h"
#include "interp/expr.h"

namespace {


// eq ne gt ge lt le: the first letter in lower case, the second in either.
bool is_word_operator(const char* p) {
    // The OR with 0x20 folds an upper-case second letter to lower case; a single letter before the
    // NUL is no word operator.
    char a = p[0], b = (char)(p[1] | 0x20);
    if (!p[1]) return false;
    switch (a) {
    case 'e': return b == 'q';
    case 'n': return b == 'e';
    case 'g':
    case 'l': return b == 't' || b == 'e';
    default: return false;
    }
}

}  // namespace

// Answers how many operands the operator at the text's start takes (blanks skipped): 0 for none,
// 1, 2, or 3 for "?".
int oxlinExprOperatorType(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (is_blank(*p)) p++;
    char c = p[0];
    if (!c) return 0;
    if (strchr("-^+/*%&|<>=!", c)) {
        char n = p[1];
        // A sign followed by "+" counts as taking one operand, so "*+" gives 1, while "**" gives
        // 2.
        if (n == '*') return 2;
        if (n == '+') return 1;
        // "!" alone negates and takes one operand; "!=" compares two.
        if (c == '!' && n != '=') return 1;
        return 2;
    }
    if (c == '~' || c == ',') return 1;
    if (c == '?') return 3;
    if (is_word_operator(p)) return 2;
    return 0;
}

// Writes the operator into buffer (three bytes used), and into *length the leading blanks plus the
// characters taken.
char* oxlinExprGetOperator(const char* text, char* buffer, int* length) {
    if (length) *length = 0;
    if (!text || !buffer) return nullptr;
    const char* p = text;
    while (is_blank(*p)) p++;
    char c = p[0];
    if (!c) return nullptr;
    int used = (int)(p - text);
    if (strchr("~^+-/*%&|<>=!?,", c)) {
        char n = p[1];
        buffer[0] = c;
        buffer[1] = 0;
        buffer[2] = 0;
        int take = 1;
        if ((c == '*' && n == '*') || (n == '=' && (c == '%' || c == '*' || c == '/'))) {
            buffer[1] = n;
            take = 2;
        } else if ((c == '+' && n == '-') || (c == '-' && n == '+')) {
            buffer[0] = '-';
            take = 2;
        } else if (n == '-' || (c == '+' && n == '+')) {
            take = 1;
        } else if (n && strchr("+-&|<>=*", n)) {
            buffer[1] = n;
            take = 2;
        }
        if (length) *length = used + take;
        return buffer;
    }
    // A word operator needs a blank after it, so "eqx" yields nothing.
    if (is_word_operator(p) && is_blank(p[2])) {
        buffer[0] = p[0];
        buffer[1] = p[1];
        buffer[2] = 0;
        if (length) *length = used + 2;
        return buffer;
    }
    return nullptr;
}
