// Reading and writing a variable by name in every name form (set).
#include "interp/varaccess.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/format.h"
#include "incw/hashtable.h"
#include "incw/variantlist.h"
#include "interp/dicttext.h"
#include "interp/interp.h"
#include "interp/members.h"

// The command name that begins each message below.
static const char* const cmd = "set";

// A message that only a caller asking for reports sees.
static void report_if(OxlinInterp* interp, int16_t report, const char* fmt, ...) {
    if (!report) return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = vformatstr(fmt, ap);
    va_end(ap);
    oxlinReportMessage(interp, text.c_str());
}

// A dotted name "s.x" whose part before the first dot is a struct variable with a member list: the
// member whose stored name, past its last "::", equals the whole dotted name. NULL for no dot, a
// leading dot, or no such struct or member.
OxlinVar* oxlinFindMember(OxlinInterp* interp, const char* name) {
    const char* dot = name ? strchr(name, '.') : nullptr;
    if (!dot || dot == name) return nullptr;
    std::string root(name, (size_t)(dot - name));
    OxlinVar* s = oxlinGetVar(interp, root.c_str(), -1);
    if (!s || s->type != OXLIN_VAR_STRUCT || !s->list) return nullptr;
    for (VariantListNode* node = s->list->head; node; node = node->next) {
        if (variant_type(node->key) != VT_I4) continue;
        OxlinVar* m = (OxlinVar*)node->key.ptr;
        if (!m || !m->name) continue;
        const char* mname = m->name;
        // Each "::" found moves mname past it, so a member named "a::b::s.x" compares as "s.x"
        // against the full name, root included.
        for (const char* p = strstr(mname, "::"); p; p = strstr(p + 1, "::")) mname = p + 2;
        if (strcmp(mname, name) == 0) return m;
    }
    return nullptr;
}

// A dictionary reads as its dictionary text (as kept, when it owns its
// table), a member as its bytes.
char* oxlinVarText(OxlinInterp* interp, OxlinVar* var) {
    size_t kept_length;
    // A dictionary with kept text is copied by its known length; without it, the text is built
    // from the table on the next line.
    if (const char* kept = var && var->type == OXLIN_VAR_DICT ? oxlinDictText(var, &kept_length) : nullptr) {
        return strndup(kept, kept_length);
    }
    if (var && var->type == OXLIN_VAR_DICT) return oxlinDictToList(interp, var);
    if (var && var->type == OXLIN_VAR_FIELD) return oxlinMemberText(var);
    // The answer is always a heap copy the caller frees; a NULL record or value gives an empty
    // one.
    return strdup(var && var->val ? var->val : "");
}

// Takes over the text: it is freed once the result holds it, and NULL sets the empty result.
static void set_result_text(OxlinInterp* interp, char* text) {
    oxlinSetResult(interp, text ? text : "", 0);
    free(text);
}

static int read_element(OxlinInterp* interp, const char* name, const std::string& array,
                        const std::string& key, int16_t report) {
    const char* value = nullptr;
    if (!oxlinGetArrayItem(interp, array.c_str(), key.c_str(), &value, 0)) {
        report_if(interp, report, "%s: No such array element %s(%s)\r\n", cmd, array.c_str(), key.c_str());
        return 1;
    }
    // An item that exists but has no value is reported even when report is 0.
    if (!value) {
        oxlinReportError(interp, "set: Error in set '%s'\r\n", name);
        oxlinSetResult(interp, "", 0);
        return 1;
    }
    oxlinSetResult(interp, value, 0);
    return 0;
}

std::string oxlinCleanSubscript(const char* from, const char* to) {
    while (from < to && *from == '"') from++;
    while (to > from && to[-1] == '"') to--;
    if (!memchr(from, '\\', (size_t)(to - from))) return std::string(from, (size_t)(to - from));
    std::string key;
    key.reserve((size_t)(to - from));
    for (const char* p = from; p < to; p++)
        if (!(*p == '\\' && p + 1 < to && p[1] == ' ')) key += *p;
    return key;
}

// name(subscript): the subscript runs to the first ")" of the name.
static int set_element(OxlinInterp* interp, const char* name, const char* open, const char* value,
                       int16_t report) {
    // The subscript must hold at least one byte: "a()" and a ")" before the "(" are both syntax
    // errors.
    const char* close = strchr(name, ')');
    if (!close || close <= open + 1) {
        report_if(interp, report, "%s: Syntax error '%s'\r\n", cmd, name);
        return 1;
    }
    std::string array(name, (size_t)(open - name));
    OxlinVar* v = oxlinGetVar(interp, array.c_str(), -1);
    // A missing array variable is allowed (v NULL); an existing one must be an array or plain.
    if (v && v->type != OXLIN_VAR_ARRAY && v->type != OXLIN_VAR_AUTO) {
        report_if(interp, report, "%s: Variable '%s' can't store an array\r\n", cmd, array.c_str());
        return 1;
    }
    // A subscript without quotes at its ends or backslashes is its own key.
    const char* from = open + 1;
    bool plain = *from != '"' && close[-1] != '"' && !memchr(from, '\\', (size_t)(close - from));
    std::string key = plain ? std::string(from, (size_t)(close - from)) : oxlinCleanSubscript(from, close);
    // A NULL value makes this a read of the element.
    if (!value) return read_element(interp, name, array, key, report);
    int code = oxlinSetArrayItemOf(interp, v, array.c_str(), key.c_str(), value, 0, 0);
    // The result is the stored value; a failed or empty store leaves the empty result.
    size_t n = code == 0 ? strlen(value) : 0;
    if (n) oxlinSetShortResult(interp, value, (uint32_t)n);
    else oxlinSetResult(interp, "", 0);
    return code;
}

// With no variable of the name, a struct member of that dotted name is read instead; a pointer
// reads as empty text.
static int read_plain(OxlinInterp* interp, const char* name, int16_t report) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) {
        OxlinVar* m = oxlinFindMember(interp, name);
        if (m) {
            set_result_text(interp, oxlinVarText(interp, m));
            return 0;
        }
        report_if(interp, report, "%s: Variable '%s' not found\r\n", cmd, name);
        oxlinSetResult(interp, "", 0);
        return 1;
    }
    switch (v->type) {
    case OXLIN_VAR_AUTO:
        oxlinSetResult(interp, v->is_pointer || !v->val ? "" : v->val, 0);
        break;
    case OXLIN_VAR_FIELD:
    case OXLIN_VAR_DICT:
        set_result_text(interp, oxlinVarText(interp, v));
        break;
    case OXLIN_VAR_STRUCT:
        oxlinSetResult(interp, "<struct>", 0);
        break;
    default:
        oxlinSetResult(interp, "", 0);
        break;
    }
    return 0;
}

// Stores an owned copy as the variable's value, with its length and mark.
static void take_value(OxlinVar* v, char* copy) {
    oxlinTakeValue(v, copy, 0);
    v->size = (int32_t)strlen(copy);
    v->changed = 1;
}

// -1 tells the caller this record is not written here (another kind, pointer, constant or link), 1
// that storing failed, 0 that it is stored and is the result.
int oxlinSetPlain(OxlinInterp* interp, OxlinVar* v, const char* value) {
    if (v->type != OXLIN_VAR_AUTO || v->is_pointer || v->is_constant || v->parent) return -1;
    size_t len = strlen(value);
    if (oxlinSetValueOf(v, value, len) != 0) return 1;
    v->size = (int32_t)len;
    v->changed = 1;
    oxlinSetResult(interp, v->val, (int)len);
    return 0;
}

static int write_plain(OxlinInterp* interp, const char* name, const char* value, int16_t report) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) {
        if (oxlinSetVar(interp, name, value, -1) != 0) {
            oxlinReportError(interp, "%s: Unexpected error\r\n", cmd);
            return 1;
        }
        oxlinSetResult(interp, value, 0);
        return 0;
    }
    // An element link of an array: the link takes the value and the array's table gets it too
    // under the subscript, an empty value stored there as "{}".
    if (v->type == OXLIN_VAR_AUTO && v->parent && v->parent->type == OXLIN_VAR_ARRAY) {
        char* copy = strdup(value);
        if (!copy) return 1;
        take_value(v, copy);
        if (v->parent->table && v->subscript) v->parent->table->add(v->subscript, *copy ? copy : "{}");
        oxlinSetResult(interp, v->val, 0);
        return 0;
    }
    int plain = oxlinSetPlain(interp, v, value);
    if (plain >= 0) return plain;
    // A plain link: the copy is offered to each record up its parent chain, then becomes the
    // link's own value; a parent whose store fails is left unmarked.
    if (v->type == OXLIN_VAR_AUTO && !v->is_pointer && !v->is_constant) {
        // One copy first: the value may be the text of a variable written here.
        char* copy = strdup(value);
        if (!copy) return 1;
        for (OxlinVar* p = v->parent; p; p = p->parent) {
            if (oxlinSetValue(p, copy) != 0) continue;
            p->changed = 1;
        }
        take_value(v, copy);
        oxlinSetResult(interp, v->val, 0);
        return 0;
    }
    // A dictionary gives up its table and subscript and becomes plain, then the write starts over
    // with a copy of the value, since the value may lie in the table released.
    if (v->type == OXLIN_VAR_DICT) {
        std::string keep(value);  // the value may be text that goes now
        oxlinReleaseTable(interp, v);
        v->type = OXLIN_VAR_AUTO;
        oxlinTakeValue(v, nullptr, 0);
        free(v->subscript);
        v->subscript = nullptr;
        return write_plain(interp, name, keep.c_str(), report);
    }
    // Any other record (constant, pointer, struct, other kinds) is refused, named by its kind.
    report_if(interp, report, "%s: Variable '%s', object type '%s' not handled\r\n", cmd, name,
              v->is_constant ? "const" : oxlinVarKindName(v->type));
    oxlinSetResult(interp, "", 0);
    return 1;
}

// Any "(" in the name selects the element form, and a NULL value means a read: "a(1)" goes to
// set_element, "x" with NULL to read_plain.
int oxlinSet(OxlinInterp* interp, const char* name, const char* value, int16_t report) {
    if (!name || !*name) {
        oxlinReportError(interp, "%s: Unexpected error\r\n", cmd);
        return 1;
    }
    const char* open = strchr(name, '(');
    if (open) return set_element(interp, name, open, value, report);
    return value ? write_plain(interp, name, value, report) : read_plain(interp, name, report);
}
