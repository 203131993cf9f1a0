// vars: lists or counts the variables of a call frame, newest first; also
// the variable view of the single-step prompt.
#include <strings.h>

#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "incw/console.h"
#include "incw/search.h"
#include "incw/stdout.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/subst.h"

namespace {

// AUTO hides constants, CONST shows only constants, and ALL shows both.
enum VarsKinds { KINDS_AUTO, KINDS_CONST, KINDS_ALL };

// What the words of one vars call ask for.
struct VarsRequest {
    VarsKinds kinds = KINDS_AUTO;    // which variables pass the kind filter
    bool has_level = false;          // "-level n" chose a frame
    int32_t level = 0;               // that frame's level
    bool list = false;               // answer the names instead of printing
    bool wide = false;               // names unpadded
    bool quiet = false;              // print nothing, only count
    const char* pattern = nullptr;   // glob on the names (no case), or NULL
};

// Words are read in order, so a later kind option overrides an earlier one. Unknown dash words are
// ignored. The last plain word becomes the pattern.
VarsRequest read_vars_words(int argc, char** argv) {
    VarsRequest r;
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        if (strcasecmp(w, "-auto") == 0) r.kinds = KINDS_AUTO;
        else if (strcasecmp(w, "-const") == 0) r.kinds = KINDS_CONST;
        else if (strcasecmp(w, "-all") == 0) r.kinds = KINDS_ALL;
        else if (strcasecmp(w, "-list") == 0) r.list = true;
        else if (strcasecmp(w, "-wide") == 0) r.wide = true;
        else if (strcasecmp(w, "-q") == 0) r.quiet = true;
        else if (strcasecmp(w, "-level") == 0) {
            // "-level 2" sets level 2 and consumes the "2". A trailing "-level" with no number is
            // ignored.
            if (i + 1 < argc) {
                r.has_level = true;
                r.level = oxlinLeadingInteger(argv[++i]);
            }
        } else if (w[0] != '-') {
            r.pattern = w;
        }
    }
    return r;
}

// The kind filter is checked first. The pattern is then matched without regard to case, and a
// nameless record is matched as an empty name.
bool passes(const VarsRequest& r, const OxlinVar* v) {
    if (r.kinds == KINDS_AUTO && v->is_constant) return false;
    if (r.kinds == KINDS_CONST && !v->is_constant) return false;
    if (!r.pattern) return true;
    return wildcmp(v->name ? v->name : "", r.pattern, 1) != 0;
}

// Builds a space-separated list of the names, wrapping any name with a space in braces, so "my
// var" becomes {my var}. The list becomes the result, and no count is set.
int list_names(OxlinInterp* interp, const VarsRequest& r, const OxlinCallFrame* frame) {
    std::string names;
    for (const OxlinVar* v = frame ? frame->vars : nullptr; v; v = v->next) {
        if (!passes(r, v)) continue;
        const std::string name = v->name ? v->name : "";
        if (name.find(' ') != std::string::npos) names += "{" + name + "}";
        else names += name;
        // The separator depends on whether any record follows, not on whether that record passes
        // the filter, so a trailing space can be left behind.
        if (v->next) names += ' ';
    }
    while (!names.empty() && names.back() == ' ') names.pop_back();
    oxlinSetResult(interp, names.c_str(), (int)names.size());
    return OXLIN_OK;
}

// The class shown before a variable: the container kinds by name, any other
// variable by the class of its value.
std::string class_of(const OxlinVar* v) {
    // Container kinds are named directly; any other kind takes its class from oxlinValueType.
    if (v->type == OXLIN_VAR_STRUCT) return "struct";
    if (v->type == OXLIN_VAR_ARRAY) return "array";
    if (v->type == OXLIN_VAR_STACK) return "stack";
    char buf[256] = "";
    oxlinValueType(v->val, buf, sizeof buf);
    return buf;
}

// Protected wins over every other rule, so a protected array shows in 12, not 11. The value
// classes are checked only after the kinds.
int colour_of(const OxlinVar* v, const std::string& cls) {
    if (v->is_protected) return 12;
    if (v->type == OXLIN_VAR_STACK) return 15;
    if (v->type == OXLIN_VAR_STRUCT) return 5;
    if (v->type == OXLIN_VAR_ARRAY) return 11;
    if (cls == "integer") return 10;
    if (cls == "int64") return 13;
    if (cls == "float") return 14;
    if (cls == "list") return 9;
    return 7;
}

// Prints one row: an 8-column class, "* " for a pointer, a 20-column name (unpadded under -wide),
// then a 48-column value. Values are printed through oxlinPrintVisible with '.'.
void show_var(const VarsRequest& r, const OxlinVar* v) {
    const std::string cls = class_of(v);
    const int colour = colour_of(v, cls);
    const char* name = v->name ? v->name : "";
    SetTextAttr(colour);
    out_printf("%-8.8s", cls.c_str());
    out_puts(v->is_pointer ? "* " : "  ");
    SetTextAttr(7);
    if (r.wide) out_printf("%s ", name);
    else if (strlen(name) > 20) out_printf("%-19.19s..", name);
    else out_printf("%-20.20s ", name);
    SetTextAttr(colour);
    if (v->type == OXLIN_VAR_ARRAY) out_printf("%-48.48s", "<array>");
    else if (v->type == OXLIN_VAR_STRUCT) out_printf("%-48.48s", "<struct>");
    else if (v->type == OXLIN_VAR_STACK) out_printf("%-48.48s", "<stack>");
    else if (!v->val || !*v->val) out_printf("%-48.48s", "<empty>");
    else if (strlen(v->val) >= 48) oxlinPrintVisible('.', "%-46.46s..", v->val);
    else oxlinPrintVisible('.', "%-48.48s", v->val);
    out_puts("\r\n");
    SetTextAttr(7);
}

// The header names the kind filter, except under -all, and the pattern. A null frame prints level
// 0 and no rows.
int32_t show_frame(const VarsRequest& r, const char* word, const OxlinCallFrame* frame) {
    out_puts("\r\nDefined ");
    if (r.kinds == KINDS_AUTO) out_puts("variables ");
    else if (r.kinds == KINDS_CONST) out_puts("constants ");
    if (r.pattern) out_printf("matching '%s' ", r.pattern);
    out_printf("at level %i\r\n", frame ? frame->level : 0);
    out_puts(std::string(75, '-').c_str());
    out_puts("\r\n");
    int32_t count = 0;
    for (const OxlinVar* v = frame ? frame->vars : nullptr; v; v = v->next) {
        if (!passes(r, v)) continue;
        show_var(r, v);
        count++;
    }
    // When nothing matches, a hint suggests the same command word with -const.
    if (count == 0) {
        out_puts("<no matches found>");
        out_printf(" (try: %s -const)", word);
        out_puts("\r\n");
    }
    return count;
}

}  // namespace

// -list is checked first, so it wins over -q. Both -q and the printed view set the result to the
// number of matching variables.
int oxlinCommandVars(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4161);
    return oxlinGuarded("vars", [&] {
        const VarsRequest r = read_vars_words(argc, argv);
        // A "-level" that names no frame leaves frame null, which every branch treats as an empty
        // frame.
        const OxlinCallFrame* frame = r.has_level ? oxlinFrameAtLevel(interp, r.level) : interp->callframe;
        if (r.list) return list_names(interp, r, frame);
        int32_t count = 0;
        if (r.quiet) {
            for (const OxlinVar* v = frame ? frame->vars : nullptr; v; v = v->next)
                if (passes(r, v)) count++;
        } else {
            count = show_frame(r, argv[0], frame);
        }
        return oxlinSetIntResult(interp, count);
    });
}
