// Reference texts: $name chains, ${...} groups, $$ indirection and
// $name(key) elements, resolved for the evaluator and the substitution engine.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/chars.h"
#include "interp/blocks.h"
#include "interp/interp.h"
#include "interp/members.h"
#include "interp/varaccess.h"

// Every nested group or indirection takes one step; a text that would need
// more resolves to nothing, so resolution always ends.
static const int max_steps = 256;

static const size_t npos = std::string::npos;

// The index of the close character that matches the open one at from, within
// the first n characters; npos when it stays open.
static size_t match_close(const char* s, size_t from, size_t n, char open, char close) {
    // Depth counts opens and closes from `from`, which should hold the open character. For
    // example, "{a{b}c}" from 0 returns 6, because the inner "}" only brings depth back to 1.
    int32_t depth = 0;
    for (size_t i = from; i < n; i++) {
        if (s[i] == open) depth++;
        else if (s[i] == close && --depth == 0) return i;
    }
    return npos;
}


// The `c &&` guard is needed because strchr finds the terminating NUL, so without it '\0' would
// count as a name character. Space, tab, braces, ':' and '.' all count, so "$a b" reads the name
// "a b".
static bool name_char(char c) { return is_letter(c) || is_digit(c) || (c && strchr("& \t:_.{}", c)); }

// name(subscript) after an optional "$": a name that starts like one, a "("
// after its first character and a ")" after a non-empty subscript.
static bool array_ref_shape(const std::string& t) {
    // Traces: "a(x)" finds '(' at 1 and ')' at 3, so it matches. "a()" searches for ')' only from
    // 3, so it fails, which rules out an empty subscript.
    size_t i = (!t.empty() && t[0] == '$') ? 1 : 0;
    if (i >= t.size()) return false;
    char c = t[i];
    if (!is_letter(c) && c != '&' && c != '.' && c != '_') return false;
    size_t open = t.find('(', i + 1);
    if (open == npos) return false;
    return t.find(')', open + 2) != npos;
}

// ---- oxlinResolveVarRef ----

static const char* resolve(OxlinInterp* interp, const char* s, size_t n, int steps) {
    // The first brace decides the result: the text around a matched "{...}" group is dropped. For
    // example, "x{$a}y" resolves just "$a".
    if (n == 0 || steps > max_steps) return nullptr;
    const char* brace = (const char*)memchr(s, '{', n);
    if (brace) {
        size_t from = (size_t)(brace - s);
        size_t close = match_close(s, from, n, '{', '}');
        if (close == npos) return nullptr;
        return resolve(interp, brace + 1, close - from - 1, steps + 1);
    }
    // Each leading "$" reads the variable that the value so far names.
    size_t dollars = 0;
    while (dollars < n && s[dollars] == '$') dollars++;
    // A text of only "$" characters names nothing.
    if (dollars == n) return nullptr;
    std::string name(s + dollars, n - dollars);
    // Each oxlinSet call passes no value, and the value read is then taken from interp->result.
    // Trace: with a="b" and b="c", "$a" reads a to get "b", then the one loop pass reads b to give
    // "c".
    if (oxlinSet(interp, name.c_str(), nullptr, 0) != 0) return nullptr;
    for (size_t i = 0; i < dollars; i++) {
        name.assign(interp->result ? interp->result : "");
        if (name.empty() || oxlinSet(interp, name.c_str(), nullptr, 0) != 0) return nullptr;
    }
    return interp->result ? interp->result : "";
}

// A NULL reference resolves to NULL, as does any text that fails to resolve.
const char* oxlinResolveVarRef(OxlinInterp* interp, const char* ref) {
    return ref ? resolve(interp, ref, strlen(ref), 0) : nullptr;
}

// ---- oxlinExpandVarRefs ----

static char* resolve_array_ref(OxlinInterp* interp, const char* ref, int steps);

// Appends the value of the variable or element that a text names; true when
// something was contributed.
static bool ref_value(OxlinInterp* interp, const std::string& name, std::string& out, int steps) {
    // Element-shaped names get a "$" prefix and go through the element resolver, which returns a
    // heap copy freed here.
    if (array_ref_shape(name)) {
        char* value = resolve_array_ref(interp, ("$" + name).c_str(), steps + 1);
        if (!value) return false;
        out += value;
        free(value);
        return true;
    }
    // Uses oxlinGetVar, so a link is refreshed before its text is read. A missing variable, or one
    // with NULL text, contributes nothing.
    OxlinVar* v = oxlinGetVar(interp, name.c_str(), -1);
    if (!v || !v->val) return false;
    out += v->val;
    return true;
}

// A member's text; nothing when it has no bytes to show.
static bool member_value(OxlinInterp* interp, OxlinVar* m, std::string& out) {
    // Text is asked for only when the member can locate its bytes. The span itself is not used
    // further.
    OxlinSpan span;
    if (!oxlinLocatedBytes(m, &span)) return false;
    char* text = oxlinVarText(interp, m);
    if (!text) return false;
    out += text;
    free(text);
    return true;
}

// Expands the first n characters of s onto out; true when anything was appended.
static bool expand_refs(OxlinInterp* interp, const char* s, size_t n, std::string& out, int steps) {
    if (steps > max_steps) return false;
    bool appended = false;
    size_t i = 0;
    while (i < n) {
        char c = s[i];
        // A bare group keeps its contents but loses its braces, so "a{b}c" expands as "abc". An
        // unmatched '{' is dropped on its own.
        if (c == '{') {
            size_t close = match_close(s, i, n, '{', '}');
            if (close == npos) {
                i++;
                continue;
            }
            if (expand_refs(interp, s + i + 1, close - i - 1, out, steps + 1)) appended = true;
            i = close + 1;
            continue;
        }
        if (c != '$') {
            out += c;
            appended = true;
            i++;
            continue;
        }
        // The inside of "${...}" is expanded first, and the result is used as the name. An
        // unmatched "${" drops both characters.
        if (i + 1 < n && s[i + 1] == '{') {
            size_t close = match_close(s, i + 1, n, '{', '}');
            if (close == npos) {
                i += 2;
                continue;
            }
            std::string name;
            expand_refs(interp, s + i + 2, close - i - 2, name, steps + 1);
            if (ref_value(interp, name, out, steps)) appended = true;
            i = close + 1;
            continue;
        }
        // "$$" takes the whole rest of the text as the name's expansion and ends the scan. For
        // example, with a="b", "$$a" expands "$a" to "b" and then appends b's value.
        if (i + 1 < n && s[i + 1] == '$') {
            std::string name;
            expand_refs(interp, s + i + 1, n - i - 1, name, steps + 1);
            return ref_value(interp, name, out, steps) || appended;
        }
        size_t end = i + 1;
        while (end < n && name_char(s[end])) end++;
        std::string name(s + i + 1, end - i - 1);
        // The subscript runs to the first ')', not to the matching one, or to the end of the text
        // if there is none. "$a(k)x" resolves "$a(k)" and then continues at "x".
        if (end < n && s[end] == '(') {
            const char* close = (const char*)memchr(s + end, ')', n - end);
            size_t stop = close ? (size_t)(close - s) + 1 : n;
            std::string ref = "$" + name;
            ref.append(s + end, stop - end);
            char* value = resolve_array_ref(interp, ref.c_str(), steps + 1);
            if (value) {
                out += value;
                appended = true;
                free(value);
            }
            i = stop;
            continue;
        }
        // If no variable has the name, a member of that name is tried, and expansion stops there.
        // Nothing after the name is appended.
        OxlinVar* v = oxlinGetVar(interp, name.c_str(), -1);
        if (!v) {
            OxlinVar* m = oxlinFindMember(interp, name.c_str());
            if (m && member_value(interp, m, out)) appended = true;
            return appended;
        }
        // A field is shown through its located bytes, and a struct is shown as the fixed text
        // "<struct>".
        if (v->type == OXLIN_VAR_FIELD) {
            if (member_value(interp, v, out)) appended = true;
        } else if (v->type == OXLIN_VAR_STRUCT) {
            out += "<struct>";
            appended = true;
        } else if (v->val) {
            out += v->val;
            appended = true;
        }
        i = end;
    }
    return appended;
}

// Returns a heap copy for the caller to free. An empty input, or an expansion that appends
// nothing, gives NULL rather than "".
char* oxlinExpandVarRefs(OxlinInterp* interp, const char* text) {
    if (!text || !*text) return nullptr;
    std::string out;
    if (!expand_refs(interp, text, strlen(text), out, 0)) return nullptr;
    return strdup(out.c_str());
}

// The first expansion's text becomes a name for a second expansion. With a="b", "$a" first gives
// "b", then "$b" gives b's value.
char* oxlinDoubleDeref(OxlinInterp* interp, const char* ref) {
    char* first = oxlinExpandVarRefs(interp, ref);
    if (!first) return nullptr;
    std::string again = "$";
    for (const char* p = first; *p; p++)
        if (!(*p == '\\' && p[1] == ' ')) again += *p;
    free(first);
    return oxlinExpandVarRefs(interp, again.c_str());
}

// ---- oxlinResolveArrayRef ----

static char* resolve_array_ref(OxlinInterp* interp, const char* ref, int steps) {
    if (!ref || *ref != '$' || steps > max_steps) return nullptr;
    std::string w(ref);
    // Each "${...}" group is replaced by its expansion. pos then moves past the inserted text, so
    // that text is never scanned again for groups.
    if (w.compare(0, 2, "${") == 0) {
        size_t pos = 0;
        for (size_t start; (start = w.find("${", pos)) != npos;) {
            size_t close = match_close(w.data(), start + 1, w.size(), '{', '}');
            if (close == npos) break;
            std::string value;
            expand_refs(interp, w.data() + start, close - start + 1, value, steps + 1);
            w.replace(start, close - start + 1, value);
            pos = start + value.size();
        }
    }
    // Without a subscript, an AUTO variable gives its value. Any other kind, or a missing name
    // (reported first), gives back the name itself without its "$".
    size_t open = w.find('(');
    if (open == npos || open == 0) {
        if (w.empty() || w[0] != '$') return strdup(w.c_str());
        std::string name = w.substr(1);
        OxlinVar* v = oxlinGetVar(interp, name.c_str(), -1);
        if (!v) oxlinReportError(interp, "array: '%s' not found in the current scope\r\n", name.c_str());
        if (v && v->type == OXLIN_VAR_AUTO) return strdup(v->val ? v->val : "");
        return strdup(name.c_str());
    }
    // The trim removes one quote only when it sits directly after '(', plus blanks, and trailing
    // blanks and quotes. So `$a("k")` has the key "k".
    size_t close = match_close(w.data(), open, w.size(), '(', ')');
    if (close == npos) return nullptr;
    size_t b = open + 1;
    if (b < close && w[b] == '"') b++;
    size_t e = close;
    while (b < e && (w[b] == ' ' || w[b] == '\t')) b++;
    while (e > b && (w[e - 1] == ' ' || w[e - 1] == '\t' || w[e - 1] == '"')) e--;
    // An empty subscript resolves to nothing.
    if (e == b) return nullptr;
    std::string key = w.substr(b, e - b);
    // A key starting with "$" is resolved first, and it may itself be an element reference.
    if (key[0] == '$') {
        char* value = resolve_array_ref(interp, key.c_str(), steps + 1);
        if (!value) return nullptr;
        key = value;
        free(value);
    }
    // The array name passed on keeps its leading "$". A missing or empty item gives NULL.
    std::string name = w.substr(0, open);
    const char* value = nullptr;
    if (!oxlinGetArrayItem(interp, name.c_str(), key.c_str(), &value, 0) || !value || !*value) return nullptr;
    return strdup(value);
}

// Entry point starting with no nesting steps used. The caller frees the returned copy.
char* oxlinResolveArrayRef(OxlinInterp* interp, const char* ref) { return resolve_array_ref(interp, ref, 0); }
