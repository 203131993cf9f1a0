// Struct members by name: reading (->), writing (=>) and running one's text
// as a command (=>>).
#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "commands/data/structs.h"
#include "interp/blocks.h"
#include "interp/evaluator.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/members.h"
#include "interp/numread.h"

namespace {

// The text after the last occurrence of sep, the whole text when it has none.
const char* after_last(const char* text, const char* sep) {
    // Matches may overlap because the search restarts one character on. For example,
    // after_last("a::b::c.x", "::") is "c.x".
    const char* rest = text;
    size_t n = strlen(sep);
    for (const char* p = strstr(text, sep); p; p = strstr(p + 1, sep)) rest = p + n;
    return rest;
}

int invalid_member_field(OxlinInterp* interp, char** argv) {
    oxlinReportError(interp, "struct %s: Member field '%s' is invalid (Requires .)\r\n", argv[0], argv[1]);
    return OXLIN_ERROR;
}

// Whether a word arrives unchanged as one word between braces: the
// tokenizer's reading of " {" word "}" must close at that last brace. So no
// "}" without its "{", no "{" left open, no backslash before a brace or at
// the end, no double quote left open (inside braces quotes hide braces), and
// not the lone "*" that turns "{*}" into an expansion.
bool stands_in_braces(const char* word) {
    // For example, "a{b}" ends with depth 0 and scanner_depth 1 and is accepted. "}{" fails at its
    // first brace.
    if (strcmp(word, "*") == 0) return false;
    int depth = 0;            // braces open, quotes disregarded
    int scanner_depth = 1;    // as the tokenizer counts them, the opening brace included
    bool quoted = false;
    for (const char* p = word; *p; p++) {
        // A backslash hides the character after it, which is skipped.
        if (*p == '\\') {
            if (p[1] == 0 || p[1] == '{' || p[1] == '}') return false;
            p++;
            continue;
        }
        // A quote toggles quoting but still lets its own character pass to the brace tests, which
        // count depth regardless of quotes.
        if (*p == '"') quoted = !quoted;
        if (*p == '{') {
            depth++;
            if (!quoted) scanner_depth++;
        } else if (*p == '}') {
            if (depth == 0) return false;
            depth--;
            if (!quoted && --scanner_depth == 0) return false;
        }
    }
    return depth == 0 && !quoted && scanner_depth == 1;
}

int dereference(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // Every extra word is checked before the member is read, so a bad word stops the command
    // before anything runs.
    for (int i = 2; i < argc; i++) {
        if (stands_in_braces(argv[i])) continue;
        oxlinReportError(interp, "%s: Invalid argument '%s'\r\n", argv[0], argv[i]);
        return OXLIN_ERROR;
    }
    // With argc 2, only argv[0] and argv[1] (the member name) are passed, so the member's text
    // becomes the result.
    int code = oxlinStructItem(interp, 2, argv);
    if (code != OXLIN_OK) return code;
    // The text is copied because oxlinEval will replace interp->result.
    std::string script(interp->result ? interp->result : "");
    // An empty member runs nothing and returns OK.
    if (script.empty()) return OXLIN_OK;
    // Each extra word is appended in braces. For example, text "puts" with word hello gives "puts
    // {hello}".
    for (int i = 2; i < argc; i++) script.append(" {").append(argv[i]).append("}");
    return oxlinEval(interp, script.c_str());
}

}  // namespace

OxlinVar* oxlinStructOfMemberName(OxlinInterp* interp, const char* name) {
    // The struct's name runs up to the first dot, so "p.x.y" looks up "p".
    const char* dot = strchr(name, '.');
    if (!dot) return nullptr;
    OxlinVar* root = oxlinGetVar(interp, std::string(name, (size_t)(dot - name)).c_str(), -1);
    // The span is only used to confirm that the root's bytes can be located.
    if (!root || root->type != OXLIN_VAR_STRUCT || !root->list || root->size < 1) return nullptr;
    OxlinSpan span;
    return oxlinLocatedBytes(root, &span) ? root : nullptr;
}

int oxlinStructItem(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    if (!strchr(name, '.')) return invalid_member_field(interp, argv);
    OxlinVar* root = oxlinStructOfMemberName(interp, name);
    if (!root) {
        oxlinReportError(interp, "struct item: struct variable '%s' not found\r\n", name);
        return OXLIN_ERROR;
    }
    // The wanted text is whatever follows the last "::" of the given name. Members are compared by
    // the text after their last ':'. For example, "::p.x" matches a member named "p.x".
    const char* wanted = after_last(name, "::");
    OxlinVar* found = nullptr;
    oxlinEachMember(root, [&](OxlinVar* m) {
        if (m->name && strcmp(after_last(m->name, ":"), wanted) == 0) found = m;
        // The walk stops at the first match.
        return !found;
    });
    if (!found) {
        oxlinReportError(interp, "struct item: struct member '%s' not found\r\n", name);
        return OXLIN_ERROR;
    }
    char* text = oxlinMemberText(found);
    if (!text) return OXLIN_ERROR;
    oxlinSetResult(interp, text, 0);
    // The member text comes back allocated and is freed once it is in the result.
    free(text);
    return OXLIN_OK;
}

int oxlinStructPut(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    const char* dot = strchr(name, '.');
    if (!dot) return invalid_member_field(interp, argv);
    int64_t length = -1;
    // An optional fourth word caps how many bytes of the text are written. It must be at least 1.
    if (argc > 3) {
        length = oxlinLeadingWide(argv[3]);
        if (length < 1) {
            oxlinReportError(interp, "struct %s: Invalid struct member length '%s'\r\n", argv[0], argv[3]);
            return OXLIN_ERROR;
        }
    }
    std::string root_name(name, (size_t)(dot - name));
    // This lookup separates "no such variable" from a variable that exists but fails the struct
    // checks below.
    if (!oxlinGetVar(interp, root_name.c_str(), -1)) {
        oxlinReportError(interp, "struct put: Struct variable '%s' not found\r\n", root_name.c_str());
        return OXLIN_ERROR;
    }
    OxlinVar* root = oxlinStructOfMemberName(interp, name);
    if (!root) {
        oxlinReportError(interp, "%s %s: Unexpected error\r\n", argv[0], name);
        return OXLIN_ERROR;
    }
    OxlinVar* member = nullptr;
    oxlinEachMember(root, [&](OxlinVar* m) {
        const char* own = m->name ? strchr(m->name, '.') : nullptr;
        // Members are matched on the text after the first dot of both names. For example, "p.x"
        // matches the member whose name ends ".x" after its first dot.
        if (own && strcmp(own + 1, dot + 1) == 0) member = m;
        return !member;
    });
    if (!member) {
        oxlinReportError(interp, "struct put: Struct member '%s' not found\r\n", name);
        return OXLIN_ERROR;
    }
    OxlinSpan span;
    if (!oxlinLocated(member)) {
        oxlinReportError(interp, "struct put: Invalid address\r\n");
        return OXLIN_ERROR;
    }
    if (member->size <= 0) {
        oxlinReportError(interp, "struct put: Field size %li <= 0\r\n", member->size);
        return OXLIN_ERROR;
    }
    if (!oxlinLocatedBytes(member, &span)) {
        oxlinReportError(interp, "struct put: Invalid address\r\n");
        return OXLIN_ERROR;
    }
    // The member is zeroed, then as much of the text as fits is copied in.
    const char* text = argv[2];
    size_t n = strlen(text);
    if (length >= 0 && (uint64_t)length < n) n = (size_t)length;
    // For example, with width 4 and text "hello", n becomes 4 and "hell" fills the member with no
    // terminator. With length 2, "he" is followed by two zero bytes.
    if (n > span.room) n = span.room;
    memset(span.bytes, 0, span.room);
    memcpy(span.bytes, text, n);
    // The result is the member's address.
    return oxlinSetIntResult(interp, oxlinVarAddress(member));
}

int oxlinCommandStructItem(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandStructItem", [&] { return oxlinStructItem(interp, argc, argv); });
}

int oxlinCommandStructPut(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandStructPut", [&] { return oxlinStructPut(interp, argc, argv); });
}

int oxlinCommandStructDereference(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandStructDereference", [&] { return dereference(interp, argc, argv); });
}
