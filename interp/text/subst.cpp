// The substitution engine: "$" references and bracketed commands inside a
// free text, left to right, in one pass.
#include "interp/subst.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/strings.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/varaccess.h"

namespace {

// Unbraced names run across letters, digits, blanks, tabs, colons, "&", "_", "." and parentheses,
// so "$a b!" names "a b". A "$" followed by none of these is kept as text.
bool subst_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '\t' || c == ':' || c == '&' || c == '_' || c == '.' || c == '(' || c == ')';
}

// Appends the value the reference names, unescaped when asked. False after
// reporting a name that resolves to nothing.
bool append_reference(OxlinInterp* interp, const std::string& name, bool unescape, std::string& out) {
    // NULL means the name resolved to nothing. The message is reported under the name "subst".
    const char* value = oxlinResolveVarRef(interp, name.c_str());
    if (!value) {
        oxlinReportError(interp, "%s: Variable '%s' not found\r\n", "subst", name.c_str());
        return false;
    }
    // Without unescaping, or with no backslash in the value, the value is appended as it is.
    if (!unescape || !strchr(value, '\\')) {
        out.append(value);
        return true;
    }
    // The value is the interpreter's result text: unescape a copy of it.
    std::string copy(value);
    UnescapeString(copy.data());
    out.append(copy.c_str());
    return true;
}

// Walks the text once, copying each character unless it starts a reference or a command. A failure
// sets *code and answers NULL, and the partial output is dropped.
char* substitute(OxlinInterp* interp, const char* text, int vars, int cmds, int backslashes, int* code) {
    std::string out;
    const char* p = text;
    while (*p) {
        char c = *p;
        if (c == '$' && vars) {
            if (p[1] == '{') {
                // n counts both braces: for "${ab}" it is 4, the name is the n - 2 characters
                // inside, and p moves 1 + n, past the whole reference. An n of 2 or less leaves
                // the "$" as text.
                int32_t n = matchbracket(p + 1, '{', '}');
                if (n > 2) {
                    std::string name(p + 2, (size_t)(n - 2));
                    if (!append_reference(interp, name, backslashes != 0, out)) {
                        *code = OXLIN_ERROR;
                        return nullptr;
                    }
                    p += 1 + n;
                    continue;
                }
            } else if (subst_name_char(p[1])) {
                const char* e = p + 1;
                while (subst_name_char(*e)) e++;
                std::string name(p + 1, (size_t)(e - p - 1));
                // Unbraced references are always unescaped; only braced ones follow the
                // backslashes flag.
                if (!append_reference(interp, name, true, out)) {
                    *code = OXLIN_ERROR;
                    return nullptr;
                }
                p = e;
                continue;
            }
            // A lone "$" stays as it is.
        } else if (c == '[' && cmds && (p == text || p[-1] != '\\')) {
            int32_t n = matchbracket(p, '[', ']');
            if (n > 2) {
                std::string script(p + 1, (size_t)(n - 2));
                int rc = oxlinEval(interp, script.c_str());
                // Return and continue codes count as success, so their result text is still
                // spliced in.
                if (rc != OXLIN_OK && rc != OXLIN_RETURN && rc != OXLIN_CONTINUE) {
                    *code = rc;
                    return nullptr;
                }
                if (interp->result && *interp->result) out.append(interp->result);
                p += n;
                continue;
            }
            // An unclosed or empty bracket stays as it is.
        }
        out += c;
        p++;
    }
    // An empty result answers NULL; only the code tells this apart from a failure.
    if (out.empty()) return nullptr;
    return strdup(out.c_str());
}

}  // namespace

char* oxlinSubstCode(OxlinInterp* interp, const char* text, int vars, int cmds, int backslashes,
                     int* code) {
    SourceLineGuard line(2181);
    int rc = OXLIN_OK;
    char* out = nullptr;
    // A NULL text answers NULL with OXLIN_OK.
    if (text) {
        // Any exception thrown while substituting is reported and turned into OXLIN_ERROR, with
        // NULL answered.
        try {
            out = substitute(interp, text, vars, cmds, backslashes, &rc);
        } catch (...) {
            oxlinReportException("oxlinSubst", "Unhandled exception");
            rc = OXLIN_ERROR;
        }
    }
    if (code) *code = rc;
    return out;
}

char* oxlinSubst(OxlinInterp* interp, const char* text, int vars, int cmds, int backslashes) {
    // Drops the code, so NULL here covers an empty result, a NULL text and a failure alike.
    return oxlinSubstCode(interp, text, vars, cmds, backslashes, nullptr);
}

// Answers as oxlinSubst does, with the code dropped as well.
char* oxlinSubstText(OxlinInterp* interp, const char* text, int vars, int cmds, int backslashes) {
    return oxlinSubstCode(interp, text, vars, cmds, backslashes, nullptr);
}
