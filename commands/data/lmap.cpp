// lmap: a lambda applied to each element of a list; its results as a list.
#include <string>
#include <vector>

#include "commands/common/apply.h"
#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "interp/cmdtable.h"
#include "interp/interp.h"
#include "interp/listtext.h"

int oxlinCommandLMap(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41147);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    ListItems list;
    list.count = oxlinSplitList(argv[2], &list.items, 0, 0);
    const OxlinCmdCall apply{oxlinCommandApply, nullptr, 0};
    std::string out;
    for (int i = 0; i < list.count; i++) {
        std::vector<std::string> words{"apply", argv[1], list.at(i)};
        // An error ends the map with apply's own result; any other code goes on.
        if (oxlinCallWords(interp, apply, words) == OXLIN_ERROR) return OXLIN_ERROR;
        if (i > 0) out += ' ';
        list_add_element(out, interp->result ? interp->result : "");
    }
    oxlinSetResult(interp, list.count > 0 ? out.c_str() : "{}", 0);
    return OXLIN_OK;
}
