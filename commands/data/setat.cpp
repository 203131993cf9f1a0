// setat: a variable or an array element becomes a piece of a text.
#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "commands/data/edits.h"
#include "interp/guard.h"
#include "interp/numread.h"
#include "interp/varaccess.h"

static int setat_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4155);
    if (argc < 5) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    bool element = strchr(name, '(') != nullptr;
    OxlinVar* v = element ? oxlinGetArrayVarText(interp, name) : oxlinGetVar(interp, name, -1);
    // A missing plain variable is made empty and looked up again; a missing array element is not
    // made here, so it is reported as not found.
    if (!v && !element && oxlinSetVar(interp, name, "", -1) == 0) v = oxlinGetVar(interp, name, -1);
    if (!v) {
        oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], name);
        return OXLIN_ERROR;
    }
    if (!element && !oxlinEditable(interp, argv[0], name, v)) return OXLIN_ERROR;

    // The piece: length characters from the 1-based start, kept inside the text.
    const char* text = argv[2];
    int64_t len = (int64_t)strlen(text);
    int64_t first = oxlinLeadingWide(argv[3]) - 1;
    if (first < 0) first = 0;
    // With "hello", start 2 and length 10, first is 1 and count is cut to 4, giving "ello"; a
    // start past the end, such as 9, lands on the last character.
    if (first > len - 1) first = len - 1;
    int64_t count = oxlinLeadingWide(argv[4]);
    if (count < 0) count = 0;
    if (count > len - first) count = len - first;
    // For empty text, first ends at -1 and count at 1, so the first < 0 test is what yields the
    // empty piece.
    std::string piece = first < 0 || count <= 0 ? std::string() : std::string(text + first, (size_t)count);

    if (element) return oxlinSetArrayItemText(interp, name, piece.c_str(), 0, 0, 0);
    // A variable with no value buffer goes through oxlinSetVar; otherwise the value is replaced in
    // place and marked changed, and oxlinUpdateLinks runs when it has a parent.
    if (!v->val) return oxlinSetVar(interp, name, piece.c_str(), -1) == 0 ? OXLIN_OK : OXLIN_ERROR;
    if (oxlinSetValue(v, piece.c_str()) != 0) return OXLIN_ERROR;
    v->changed = 1;
    if (v->parent) oxlinUpdateLinks(v);
    return OXLIN_OK;
}

int oxlinCommandSetat(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandSetat", [&] { return setat_command(interp, argc, argv); });
}
