// The preprocessor's second pass: every [calc ...] and [expr ...] (or the
// braced forms) of the first pass's output is handed to the expression
// compiler. calc expressions become their command form, expr expressions
// their text with the binding parentheses of aop.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/chars.h"
#include "incw/strings.h"
#include "interp/compiler.h"
#include "interp/text/mpp.h"

namespace {


void trim_blanks(std::string& s) { mpp_trim(s, " \t"); }

// The text without its outer braces when it is one brace group.
void unbrace(std::string& s) {
    if (s.size() >= 2 && s[0] == '{' && matchbracket(s.c_str(), '{', '}') == (int32_t)s.size())
        s = s.substr(1, s.size() - 2);
}

// The ternary's colon becomes the marker character; the colons of $::name
// (and a colon at the start) stay.
void mark_ternary_colons(std::string& s) {
    bool kept = false;  // the character before was a colon that stayed
    for (size_t k = 0; k < s.size(); k++) {
        if (s[k] != ':') {
            kept = false;
            continue;
        }
        if (k == 0 || s[k - 1] == '$' || (s[k - 1] == ':' && kept)) {
            kept = true;
        } else {
            s[k] = OXLIN_TERNARY_COLON;
            kept = false;
        }
    }
}

// One expression being compiled.
struct Expression {
    MppRun& run;         // the preprocessor run
    int32_t line;        // the 1-based line of the expression
    const char* word;    // the text from the word calc or expr on
    std::string& out;    // the second pass's output

    bool refuse_bad() {
        oxlinReportError(nullptr, "%s: Bad expression at line %li, near '%-.50s'\r\n", "Preprocessor", line, word);
        run.error_line = line;
        return false;
    }

    // The text through aop; false when aop refuses it.
    bool bind(std::string& text) {
        char* held = strdup(text.c_str());
        if (!held) return refuse_bad();
        int code = aop(&held);
        if (code == 0) {
            text = held;
            free(held);
            return true;
        }
        free(held);
        if (code == 1)
            oxlinReportError(nullptr, "%s: Improper combination of + or - in '%s'\r\n", "Preprocessor", text.c_str());
        else
            oxlinReportError(nullptr, "%s: Failed to decompose expression '%s'\r\n", "Preprocessor", text.c_str());
        run.status = -13;
        run.error_line = line;
        return false;
    }

    bool calc(std::string text) {
        mark_ternary_colons(text);
        unbrace(text);
        if (text.size() >= 8 && strcasecmp(text.c_str() + text.size() - 8, "-explain") == 0) {
            text.resize(text.size() - 8);
            trim_blanks(text);
        }
        if (text.empty() || text == "\"\"" || text == "{}") {
            out += "expr {}";
            return true;
        }
        if (!bind(text)) return false;
        char* form = nullptr;
        oxlinMppInterp(run);  // constant forms are computed in it
        if (DecomposeExpression(text.c_str(), &form) != 0) return refuse_bad();
        std::string compiled = form ? form : "";
        free(form);
        size_t end = compiled.find_last_not_of(" \t");
        compiled.erase(end == std::string::npos ? 0 : end + 1);
        if (compiled.size() >= 2 && compiled[0] == '[' &&
            matchbracket(compiled.c_str(), '[', ']') == (int32_t)compiled.size())
            compiled = compiled.substr(1, compiled.size() - 2);
        out += compiled;
        return true;
    }

    bool expr(std::string text) {
        out += "expr ";
        unbrace(text);
        trim_blanks(text);
        if (text.empty()) {
            out += "{}";
            return true;
        }
        if (!bind(text)) return false;
        out += text;
        return true;
    }
};

}  // namespace

bool mpp_second_pass(MppRun& run, const std::string& in, std::string& out) {
    const char* s = in.c_str();
    size_t n = in.size();
    int32_t line = 1;
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        char c = s[i];
        bool opens = (c == '[' || (c == '{' && !run.in_quote)) && (i == 0 || s[i - 1] != '\\');
        if (opens) {
            size_t j = i + 1;
            while (is_blank(s[j])) j++;
            bool is_calc = strncmp(s + j, "calc", 4) == 0;
            bool is_expr = strncmp(s + j, "expr", 4) == 0;
            if ((is_calc || is_expr) && is_blank(s[j + 4])) {
                Expression e{run, line, s + j, out};
                char close = c == '[' ? ']' : '}';
                int32_t m = matchbracket(s + i, c, close);
                if (m <= 0) return e.refuse_bad();
                std::string inner(s + j + 4, (size_t)m - 1 - (j + 4 - i));
                trim_blanks(inner);
                out += c;
                if (!(is_calc ? e.calc(inner) : e.expr(inner))) return false;
                out += close;
                for (size_t k = i; k < i + (size_t)m; k++) line += s[k] == '\n';
                i += (size_t)m;
                continue;
            }
        }
        out += c;
        line += c == '\n';
        i++;
    }
    return true;
}
