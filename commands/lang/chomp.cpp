// chomp: takes the first word, or a count of characters, off the front of a
// variable's value.
#include <cstring>

#include "commands/lang/strcmds.h"
#include "commands/lang/textutil.h"
#include "interp/interp.h"

namespace {

bool is_separator(char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; }

}  // namespace

int oxlinCommandChomp(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51100);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t count = argc > 2 ? text_leadint(argv[2]) : 0;
    bool leave = false;
    for (int i = 2; i < argc; i++)
        if (strcmp(argv[i], "-leave") == 0) leave = true;
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    if (!v || v->type != OXLIN_VAR_AUTO || v->is_constant) {
        text_result(interp, "");
        oxlinReportError(interp, "%s: Variable '%s' is invalid\r\n", argv[0], argv[1]);
        return 1;
    }
    char* val = v->val;
    if (!val || !*val) {
        text_result(interp, "");
        return 0;
    }
    size_t len = strlen(val);
    bool edited = false;
    if (count == 0) {
        // The separators in front go from the variable itself; the count is
        // then the length of the first word.
        size_t lead = 0;
        while (lead < len && is_separator(val[lead])) lead++;
        if (lead) {
            memmove(val, val + lead, len - lead + 1);
            len -= lead;
            edited = true;
        }
        size_t word = 0;
        while (word < len && !is_separator(val[word])) word++;
        count = (int32_t)word;
    }
    size_t take = (count <= 0 || (size_t)count > len) ? len : (size_t)count;
    text_result(interp, val, take);
    if (!leave && take) {
        memmove(val, val + take, len - take + 1);
        edited = true;
    }
    if (edited) text_changed(v, 1);
    return 0;
}
