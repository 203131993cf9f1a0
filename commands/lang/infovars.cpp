// info vars, info locals and info globals: the sorted names of a frame's
// variables.
#include <cstdlib>
#include <string>

#include "commands/common/lists.h"
#include "commands/lang/reflection.h"
#include "commands/lang/textutil.h"
#include "incw/search.h"
#include "interp/interp.h"

// Sets the result to the sorted names of one frame's variables that match a wildcard pattern: the
// level-0 frame when globals is set, else the current call frame, and an empty list when there is
// no frame. The pattern is argv[2] unless it starts with '-', else "*"; -nocase and -const
// anywhere from argv[2] on make matching case-blind and keep only constants.
int oxlinInfoVars(OxlinInterp* interp, int argc, char** argv, bool globals) {
    const OxlinCallFrame* frame = globals ? oxlinFrameAtLevel(interp, 0) : interp->callframe;
    const char* pattern = argc > 2 && argv[2][0] != '-' ? argv[2] : "*";
    int16_t nocase = 0;
    bool constants_only = false;
    for (int i = 2; i < argc; i++) {
        if (text_eqi(argv[i], "-nocase")) nocase = 1;
        else if (text_eqi(argv[i], "-const")) constants_only = true;
    }
    std::string names;
    for (const OxlinVar* v = frame ? frame->vars : nullptr; v; v = v->next) {
        if (constants_only && !v->is_constant) continue;
        if (wildcmp(v->name ? v->name : "", pattern, nocase)) oxlinAppendName(names, v->name);
    }
    char* sorted = oxlinSortList(names.c_str(), 1, 0, 0, 0);
    oxlinSetResult(interp, sorted ? sorted : "", 0);
    free(sorted);
    return OXLIN_OK;
}
