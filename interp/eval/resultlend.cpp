// The result's loan of a variable's value text.
#include "interp/resultlend.h"

OxlinLend _lend = {nullptr, nullptr, nullptr, 0};

namespace {

// The handlers marked lend-safe (a handful: a fixed table).
OxlinCmdProc g_safe[8];
int g_safe_count = 0;

}  // namespace

void oxlinEndLend() {
    if (!_lend.interp) return;
    OxlinInterp* interp = _lend.interp;
    const char* text = interp->result;
    uint32_t length = interp->result_len;
    oxlinGiveBackResult();
    // The variable's buffer stays as it is until this returns.
    oxlinSetResult(interp, text, (int)length);
}

void oxlinMarkLendSafe(OxlinCmdProc handler) {
    if (oxlinIsLendSafe(handler) || g_safe_count == (int)(sizeof g_safe / sizeof g_safe[0])) return;
    g_safe[g_safe_count++] = handler;
}

bool oxlinIsLendSafe(OxlinCmdProc handler) {
    for (int i = 0; i < g_safe_count; i++)
        if (g_safe[i] == handler) return true;
    return false;
}
