// after and vwait: waiting before a script, and waiting for an assignment.
#include <cstdint>
#include <cstring>
#include <string>

#include "commands/lang/trapping.h"
#include "incw/winsys.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "platform/clock.h"

int oxlinCommandAfter(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5412);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    int32_t delay = oxlinLeadingInteger(argv[1] ? argv[1] : "");
    if (delay < 0) delay = 0;
    std::string script;
    for (int i = 2; i < argc; i++) {
        // Each word stays one literal word of the command.
        if (i > 2) script += ' ';
        oxlinAppendLiteralWord(script, argv[i]);
    }
    if (delay > 0) clock_sleep((uint32_t)delay);
    return oxlinEval(interp, script.c_str());
}

namespace {

bool changed(OxlinInterp* interp, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    return v && v->changed;
}

}  // namespace

int oxlinCommandVwait(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5413);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1] ? argv[1] : "";
    // An unsigned count: past its range it is held at the largest one.
    int64_t asked = argc > 2 && argv[2] ? oxlinLeadingWide(argv[2]) : 0;
    uint32_t timeout = asked > (int64_t)UINT32_MAX ? UINT32_MAX : (uint32_t)asked;
    if (!changed(interp, name)) {
        uint32_t start = clock_ticks();
        for (;;) {
            clock_sleep(10);
            PumpMessages();
            if (changed(interp, name)) break;
            if (timeout && clock_ticks() - start > timeout) break;
        }
    }
    oxlinSetResult(interp, "1", -1);
    return OXLIN_OK;
}
