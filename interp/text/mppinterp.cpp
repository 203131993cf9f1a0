// The private interpreter of a preprocessor run, in which #if and #exec
// evaluate their expressions and the compiler computes constant forms.
#include <cstdlib>

#include "interp/text/mpp.h"
#include "interp/text/preprocess.h"
#include "interp/procs/startup.h"

OxlinRegisterWords _mpp_register_words = nullptr;

OxlinInterp* oxlinMppOpenInterp(OxlinRegisterWords words) {
    if (!words) words = _mpp_register_words;
    if (!words && _pglobal_interp) words = _pglobal_interp->hooks.register_words;
    OxlinInterp* interp = (OxlinInterp*)calloc(1, sizeof(OxlinInterp));
    if (!interp) return nullptr;
    oxlinCallTraceInit();
    oxlinInitInterp(interp);
    if (words) words(interp, 0);
    oxlinSetStartupVars(interp, 0, nullptr);
    return interp;
}

OxlinInterp* oxlinMppInterp(MppRun& run) {
    if (!run.priv_made) {
        run.priv_made = true;
        run.priv = oxlinMppOpenInterp(run.priv_words);
    }
    return run.priv;
}

void oxlinMppCloseInterp(OxlinInterp* interp) {
    if (!interp) return;
    oxlinFreeInterp(interp);
    free(interp);
}
