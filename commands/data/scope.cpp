// Level words and the frame of a level.
#include "commands/data/scope.h"

#include "interp/numread.h"

int32_t oxlinLevelWord(OxlinInterp* interp, const char* word) {
    int64_t level;
    // With the current frame at level 3, "@1" gives 1 and "1" gives 2, while "5" gives -2, which
    // becomes 0; values above INT32_MAX are clipped to it.
    if (word[0] == '@') level = oxlinLeadingWide(word + 1);
    else level = (int64_t)interp->callframe->level - oxlinLeadingWide(word);
    if (level < 0) return 0;
    return level > INT32_MAX ? INT32_MAX : (int32_t)level;
}

OxlinCallFrame* oxlinFrameOfLevel(OxlinInterp* interp, int32_t level) {
    for (OxlinCallFrame* f = interp->callframe; f && f->level >= level; f = f->caller)
        if (f->level == level) return f;
    return nullptr;
}
