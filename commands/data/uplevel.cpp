// uplevel: a script evaluated in the frame of another level.
#include "commands/data/data.h"
#include "commands/data/scope.h"
#include "interp/evaluator.h"
#include "interp/guard.h"

static int uplevel_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4103);
    if (argc != 2 && argc != 3) return oxlinWrongArgs(interp, argc, argv);
    // Without a level word the script runs at the global level.
    int32_t level = argc == 2 ? 0 : oxlinLevelWord(interp, argv[1]);
    OxlinCallFrame* frame = oxlinFrameOfLevel(interp, level);
    if (!frame) {
        oxlinReportError(interp, "%s: Callframe %i not found\r\n", argv[0], level);
        return OXLIN_ERROR;
    }
    FrameSwitch in_frame(interp, frame);
    return oxlinEval(interp, argv[argc - 1]);
}

int oxlinCommandUplevel(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandUplevel", [&] { return uplevel_command(interp, argc, argv); });
}
