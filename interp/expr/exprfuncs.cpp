// The functions of expressions (sqrt(16), max(3, 7)), their table, and the
// commands arity and funct.
#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/chars.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/random.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/expr.h"
#include "interp/expr/exprscan.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/options.h"

namespace {

struct ExprFunction {
    const char* name;
    int arity;
};

// Searched in this order.
const ExprFunction functions[] = {
    {"abs", 1},     {"acos", 1},     {"asin", 1},  {"atan", 1},   {"bool", 1},     {"ceil", 1},
    {"decr", 1},    {"div", 2},      {"cos", 1},   {"cosh", 1},   {"degrees", 1},  {"double", 1},
    {"exp", 1},     {"fib", 1},      {"fix", 1},   {"floor", 1},  {"fmod", 2},     {"fraction", 1},
    {"hypot", 2},   {"incr", 1},     {"int", 1},   {"integral", 1}, {"log", 1},    {"log10", 1},
    {"max", 2},     {"min", 2},      {"mul", 2},   {"pow", 2},    {"rand", 0},     {"rnd", 2},
    {"round", 2},   {"sgn", 1},      {"sin", 1},   {"sinh", 1},   {"sqr", 1},      {"sqrt", 1},
    {"srand", 0},   {"tan", 1},      {"tanh", 1},  {"wide", 1},
};
static_assert(sizeof functions / sizeof functions[0] == OXLIN_FUNCTION_COUNT, "the table holds every function");

// Linear, case-insensitive search in which the first matching entry wins, so "ABS" finds "abs"; a
// null name gives NULL before strcasecmp is reached.
const ExprFunction* find_function(const char* name) {
    if (!name) return nullptr;
    for (const ExprFunction& f : functions)
        if (strcasecmp(f.name, name) == 0) return &f;
    return nullptr;
}

bool named(const char* name, const char* what) { return strcasecmp(name, what) == 0; }

// Both helpers return a strdup copy that the caller frees with free, as oxlinExprCallFunct does;
// real always prints fifteen decimals, so real(3) gives "3.000000000000000".
char* real(double x) { return strdup(formatstr("%15.15f", x).c_str()); }
char* integer(int64_t n) { return strdup(formatstr("%I64i", n).c_str()); }


// Drops blanks from both ends of the n bytes at from without reading past them; a run that is all
// blanks, or n of 0, gives an empty string.
std::string trimmed(const char* from, size_t n) {
    while (n && is_blank(*from)) from++, n--;
    while (n && is_blank(from[n - 1])) n--;
    return std::string(from, n);
}

// One argument: x is its leading number, text its value text.
char* one_argument(OxlinInterp* interp, const char* name, const char* text) {
    // x serves the floating branches, while the integer branches re-read text with the integer
    // readers instead of narrowing x.
    double x = oxlinLeadingNumber(text);
    // Reports the name and argument text and gives NULL, which oxlinExprCallFunct passes up as the
    // call's failure.
    auto domain_error = [&]() -> char* {
        oxlinReportError(interp, "%s(%s): Domain error\r\n", name, text);
        return nullptr;
    };
    // Names are tested in turn and the first match decides; a name no branch knows falls through
    // to the argument-count report at the end.
    if (named(name, "abs")) return real(std::fabs(x));
    if (named(name, "bool")) {
        // A numeric text is true when its leading integer is non-zero; any other text is true only
        // when it is "true" in any case, so "yes" gives 0.
        if (isnumber(text)) return integer(oxlinLeadingInteger(text) != 0 ? 1 : 0);
        return integer(strcasecmp(text, "true") == 0 ? 1 : 0);
    }
    if (named(name, "srand")) {
        // Both random sources get the same seed, and the call's value is always 0.
        int32_t seed = oxlinLeadingInteger(text);
        crtsrand((uint32_t)seed);
        seedrand(seed);
        return integer(0);
    }
    // Adding in unsigned arithmetic makes the largest wide value wrap to the smallest instead of
    // overflowing a signed type; decr wraps the other way.
    if (named(name, "incr")) return integer((int64_t)((uint64_t)oxlinLeadingWide(text) + 1u));
    if (named(name, "decr")) return integer((int64_t)((uint64_t)oxlinLeadingWide(text) - 1u));
    if (named(name, "int") || named(name, "wide"))
        return x >= 0 ? integer(oxlinLeadingWide(text)) : integer(truncint64(std::floor(x)));
    if (named(name, "acos") || named(name, "asin")) {
        // Arguments outside [-1, 1] are reported as a domain error instead of yielding a NaN.
        if (x < -1 || x > 1) return domain_error();
        return real(named(name, "acos") ? std::acos(x) : std::asin(x));
    }
    if (named(name, "atan")) return real(std::atan(x));
    if (named(name, "ceil")) return real(std::ceil(x));
    if (named(name, "floor")) return real(std::floor(x));
    if (named(name, "cos")) return real(std::cos(x));
    if (named(name, "cosh")) return real(std::cosh(x));
    if (named(name, "sin")) return real(std::sin(x));
    if (named(name, "sinh")) return real(std::sinh(x));
    if (named(name, "tan")) return real(std::tan(x));
    if (named(name, "tanh")) return real(std::tanh(x));
    if (named(name, "exp")) return real(std::exp(x));
    if (named(name, "double")) return real(x);
    if (named(name, "fix")) return integer(truncint64(x));
    if (named(name, "fib")) return integer((int64_t)fibiter(oxlinLeadingInteger(text)));
    if (named(name, "fraction")) return real(fracpart(x));
    if (named(name, "integral")) return integer(oxlinLeadingWide(text));
    if (named(name, "round")) return strdup(formatstr("%.0f", roundto(x, 0)).c_str());
    if (named(name, "log") || named(name, "log10")) {
        // Only negatives are refused; zero still reaches the library call.
        if (x < 0) return domain_error();
        return real(named(name, "log") ? std::log(x) : std::log10(x));
    }
    if (named(name, "sqr")) return real(x * x);
    if (named(name, "sqrt")) {
        if (x < 0) return domain_error();
        return real(std::sqrt(x));
    }
    if (named(name, "sgn")) return integer(signof(x));
    if (named(name, "degrees")) return real(x * 57.29577951471995);
    oxlinReportError(interp, "function: Error, wrong # of args (%li) for '%s'\r\n", (int32_t)1, name);
    return nullptr;
}

char* two_arguments(OxlinInterp* interp, const char* name, const char* ta, const char* tb) {
    double a = oxlinLeadingNumber(ta), b = oxlinLeadingNumber(tb);
    // Division by zero yields 0 instead of an error, so div(5,0) gives "0.000000000000000".
    if (named(name, "div")) return real(b == 0 ? 0 : a / b);
    if (named(name, "mul")) return real(a * b);
    if (named(name, "fmod")) return real(std::fmod(a, b));
    if (named(name, "hypot")) return real(std::hypot(a, b));
    if (named(name, "max")) return real(a > b ? a : b);
    if (named(name, "min")) return real(a < b ? a : b);
    if (named(name, "pow")) {
        // Exponents above 1000 are refused before the call; all smaller ones, negatives included,
        // reach std::pow.
        if (b > 1000) {
            oxlinReportError(interp, "Error: RValue overflow - pow(%s,%s)\r\n", ta, tb);
            return nullptr;
        }
        return real(std::pow(a, b));
    }
    if (named(name, "round")) {
        // A precision outside what a number can show is held to its bounds.
        int32_t n = oxlinLeadingInteger(tb);
        if (n < 0) n = 0;
        if (n > 100) n = 100;
        // The precision becomes a format of its own: with n of 3, fmt is "%.3f", so the rounded
        // value prints with three decimals.
        std::string fmt = formatstr("%%.%lif", n);
        return strdup(formatstr(fmt.c_str(), roundto(a, (int16_t)n)).c_str());
    }
    if (named(name, "rnd")) {
        int32_t lo = oxlinLeadingInteger(ta), hi = oxlinLeadingInteger(tb);
        // Negative bounds are raised to 0 before mtrange draws between them.
        return integer(mtrange(lo < 0 ? 0 : lo, hi < 0 ? 0 : hi));
    }
    oxlinReportError(interp, "Error: Wrong number of arguments (%li) for function '%s'\r\n", (int32_t)2, name);
    return nullptr;
}

// Evaluates one argument, cut off in place; NULL when it gives no value.
char* argument_value(OxlinInterp* interp, char* text) {
    char* stop = nullptr;
    int error = 0;
    char* v = oxlinExprScan(interp, text, &stop, &error);
    // A failed evaluation may still return text; it is freed here so nothing leaks.
    if (error != 0) {
        free(v);
        return nullptr;
    }
    return v;
}

char* skip_expr_blanks(char* p) {
    while (is_blank(*p)) p++;
    return p;
}

}  // namespace

int oxlinIsFunctName(const char* name) { return find_function(name) ? 1 : 0; }

int oxlinFunctArity(const char* name) {
    const ExprFunction* f = find_function(name);
    // -1 marks an unknown name, and the arity command returns it as its result.
    return f ? f->arity : -1;
}

const char* oxlinFunctName(int index) {
    // Anything outside the table gives NULL, so a caller can walk indexes from 0 until it sees
    // NULL.
    return index >= 0 && index < OXLIN_FUNCTION_COUNT ? functions[index].name : nullptr;
}

char* oxlinCalcFunct(OxlinInterp* interp, const char* name, const char** text) {
    if (!name || !text || !*text) return nullptr;
    // The parser cuts the call's text in place, so it runs on a copy; *text then advances by as
    // many bytes as the copy consumed.
    std::string copy(*text);
    char* stop = copy.data();
    char* v = oxlinExprCallFunct(interp, name, copy.data(), &stop);
    *text += stop - copy.data();
    return v;
}

char* oxlinExprCallFunct(OxlinInterp* interp, const char* name, char* text, char** stop) {
    SourceLineGuard line(2113);
    char* p = skip_expr_blanks(text);
    *stop = p;
    if (*p != '(') {
        oxlinReportError(interp, "Syntax error in '%s'\r\n", name);
        return nullptr;
    }
    // close below is p + n - 1, the matching ')'; results under 2 are failures, and the negative
    // ones are named in the verbose report.
    int32_t n = matchbracket(p, '(', ')');
    if (n < 2) {
        if (_opt_verbose || _debug_mode) {
            out_printf("Expression in function '%s' '%s' has ", name, p);
            if (n == -1) out_puts("too many (");
            else if (n == -2) out_puts("too many )");
            else if (n == -3) out_puts("an empty string");
            else out_printf("an unknown error (%i)", (int)n);
            out_puts("\r\n");
        }
        *stop = p + strlen(p);
        return nullptr;
    }
    char* close = p + n - 1;
    *stop = close;

    // Split at the first comma outside nested parentheses.
    char* inner = p + 1;
    char* comma = nullptr;
    int depth = 0;
    // depth counts nested parentheses, so in max(min(1,2),3) the comma inside min is passed over
    // and the split falls before 3.
    for (char* q = inner; q < close; q++) {
        if (*q == '(') depth++;
        else if (*q == ')') depth--;
        else if (*q == ',' && depth == 0) {
            comma = q;
            break;
        }
    }

    // The arguments are cut off where they end while they are evaluated.
    struct Cut {
        char* at;
        char saved;
        // Writes a NUL at p and keeps the byte it replaced; the destructor puts it back, so every
        // return below restores the text, the comma before the close.
        Cut(char* p) : at(p), saved(*p) { *p = 0; }
        ~Cut() { *at = saved; }
    } cut_close(close);

    if (!comma) {
        char* arg = skip_expr_blanks(inner);
        if (!*arg) {
            // Empty parentheses give rand a draw from mtrange times a fixed factor; every other
            // function gives 0 instead of an error.
            if (named(name, "rand"))
                return strdup(formatstr("%.15f", (double)mtrange(0, 2147483647) * 4.656612875245797e-10).c_str());
            return real(0);
        }
        char* v = argument_value(interp, arg);
        if (!v) return nullptr;
        // one_argument sees the argument's evaluated text, so sqrt(2*8) works on the scan's value
        // of 2*8.
        char* result = one_argument(interp, name, v);
        free(v);
        return result;
    }

    // Cutting at the comma ends the first argument there; the second runs to close, which is
    // already cut.
    Cut cut_comma(comma);
    char* first = skip_expr_blanks(inner);
    char* second = skip_expr_blanks(comma + 1);
    // An empty side, as in max(,3), is reported with both sides trimmed instead of being
    // evaluated.
    if (!*first || !*second) {
        std::string a = trimmed(first, strlen(first)), b = trimmed(second, strlen(second));
        oxlinReportError(interp, "Error: Improper argument for function %s(%s,%s)\r\n", name, a.c_str(), b.c_str());
        return nullptr;
    }
    char* a = argument_value(interp, first);
    if (!a) return nullptr;
    char* b = argument_value(interp, second);
    // When the second argument fails, the first value is freed here, since no later line frees it.
    if (!b) {
        free(a);
        return nullptr;
    }
    char* result = two_arguments(interp, name, a, b);
    free(a);
    free(b);
    return result;
}

int oxlinCommandArity(OxlinInterp* interp, int argc, char** argv, void*) {
    // Without a name the command reports its usage; an unknown name still succeeds, with -1 as the
    // result.
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinSetResult(interp, formatstr("%li", (int32_t)oxlinFunctArity(argv[1])).c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandFunct(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    if (!oxlinIsFunctName(argv[1])) {
        oxlinReportError(interp, "%s: %s is not a funct\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    // The remaining words are rebuilt into one call text, so "funct max 3 7" becomes "(3,7)" and
    // takes the same path as an expression.
    std::string call = "(";
    for (int i = 2; i < argc; i++) {
        if (i > 2) call += ',';
        call += argv[i];
    }
    call += ')';
    const char* p = call.c_str();
    char* v = oxlinCalcFunct(interp, argv[1], &p);
    if (!v) {
        // A failed call leaves an empty result along with the error code.
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, v, 0);
    free(v);
    return OXLIN_OK;
}
