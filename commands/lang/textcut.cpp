// Cutting texts: at a delimiter text (stripto, striptor), at a character of
// a set (strto, strtor), and the leading run of a set (extract).
#include <cstring>

#include "commands/lang/strcmds.h"
#include "commands/lang/textutil.h"
#include "incw/strings.h"
#include "interp/interp.h"

namespace {

// The option words of the cutting commands, read in any case.
struct CutOptions {
    bool byvar;   // -var: the text word names a variable
    bool nocase;  // -nocase: letters match in either case
    bool remove;  // -remove: the delimiter itself is cut off too
    bool right;   // -right: strto answers the part after the character
    bool left;    // -left: strtor answers the part before the character
};

CutOptions cut_options(int argc, char** argv) {
    CutOptions o{};
    for (int i = 3; i < argc; i++) {
        const char* w = argv[i];
        if (text_eqi(w, "-var")) o.byvar = true;
        else if (text_eqi(w, "-nocase")) o.nocase = true;
        else if (text_eqi(w, "-remove")) o.remove = true;
        else if (text_eqi(w, "-right")) o.right = true;
        else if (text_eqi(w, "-left")) o.left = true;
    }
    return o;
}

// The text of stripto and striptor: the word, or with -var the value of the
// plain variable it names. NULL after reporting a missing variable or one of
// another kind.
const char* strip_text(OxlinInterp* interp, char** argv, const CutOptions& o) {
    if (!o.byvar) return argv[2];
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    if (!v) {
        oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], argv[2]);
        return nullptr;
    }
    if (v->type != OXLIN_VAR_AUTO) {
        oxlinReportError(interp, "%s: Variable '%s', object type %s not handled\r\n", argv[0], argv[2],
                         oxlinVarKindName(v->type));
        return nullptr;
    }
    return v->val ? v->val : "";
}

// The text of strto and strtor: the word, or with -var the value of the
// variable it names, empty for a variable that is not plain. NULL after
// reporting a missing variable.
const char* set_text(OxlinInterp* interp, char** argv, const CutOptions& o) {
    if (!o.byvar) return argv[1];
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    if (!v) {
        oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], argv[1]);
        return nullptr;
    }
    return (v->type == OXLIN_VAR_AUTO && v->val) ? v->val : "";
}

// strto and strtor: the text before or after the first (last) character of the set.
int cut_at_set(OxlinInterp* interp, int argc, char** argv, bool from_end) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    CutOptions o = cut_options(argc, argv);
    const char* text = set_text(interp, argv, o);
    if (!text) return 1;
    const char* set = argc > 2 ? argv[2] : "";
    if (!*set) {
        text_result(interp, text);
        return 0;
    }
    int32_t pos;
    if (from_end) pos = o.nocase ? findsetrevi(text, set) : findsetrev(text, set);
    else pos = o.nocase ? findseti(text, set) : findset(text, set);
    if (pos == 0) {
        text_result(interp, "");
        return 0;
    }
    bool after = from_end ? !o.left : o.right;
    if (after) text_result(interp, text + pos);
    else text_result(interp, text, (size_t)pos - 1);
    return 0;
}

}  // namespace

int oxlinCommandStripto(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51094);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    CutOptions o = cut_options(argc, argv);
    const char* text = strip_text(interp, argv, o);
    if (!text) return 1;
    const char* delim = argv[1];
    int32_t pos = o.nocase ? findstri(text, delim) : findstr(text, delim);
    if (pos == 0) {
        text_result(interp, text);
        return 0;
    }
    const char* from = text + pos - 1;
    if (o.remove) from += strlen(delim);
    text_result(interp, from);
    return 0;
}

int oxlinCommandStriptor(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51095);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    CutOptions o = cut_options(argc, argv);
    const char* text = strip_text(interp, argv, o);
    if (!text) return 1;
    const char* delim = argv[1];
    int32_t pos = o.nocase ? findstrrevi(text, delim) : findstrrev(text, delim);
    // Cutting off an occurrence at the very start would leave nothing: the
    // whole text stands then.
    if (pos == 0 || (o.remove && pos == 1)) {
        text_result(interp, text);
        return 0;
    }
    size_t end = (size_t)pos - 1;
    if (!o.remove) end += strlen(delim);
    text_result(interp, text, end);
    return 0;
}

int oxlinCommandStrto(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51096);
    return cut_at_set(interp, argc, argv, false);
}

int oxlinCommandStrtor(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51097);
    return cut_at_set(interp, argc, argv, true);
}

int oxlinCommandExtract(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51098);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool byvar = false, nocase = false;
    int32_t offset = 0;
    const char* fallback = "";
    for (int i = 3; i < argc; i++) {
        const char* w = argv[i];
        if (strcmp(w, "-var") == 0) {
            byvar = true;
        } else if (strcmp(w, "-nocase") == 0) {
            nocase = true;
        } else if (strcmp(w, "-offset") == 0) {
            if (i + 1 < argc) offset = text_leadint(argv[++i]);
            if (offset < 0) offset = 0;
        } else if (i == 3 && w[0] != '-') {
            fallback = w;
        }
    }
    const char* text = argv[1];
    if (byvar) {
        text = text_varvalue(interp, argv[1]);
        if (!text) {
            oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], argv[1]);
            return 1;
        }
    }
    size_t len = strlen(text);
    const char* from = text + ((size_t)offset < len ? (size_t)offset : len);
    const char* set = argv[2];
    size_t run = 0;
    if (nocase) {
        while (from[run] && findchri(set, from[run])) run++;
    } else {
        run = strspn(from, set);
    }
    if (run == 0) text_result(interp, fallback);
    else text_result(interp, from, run);
    return 0;
}
