// The result's loan of a variable's value text.
#include "interp/resultlend.h"

OxlinLend _lend = {nullptr, nullptr, nullptr, 0};

namespace {

// The handlers marked lend-safe (a handful: a fixed table).
OxlinCmdProc g_safe[8];
int g_safe_count = 0;

// Puts the interpreter's own buffer back as its result buffer.
void give_back() {
    OxlinInterp* interp = _lend.interp;
    interp->result = _lend.own;
    interp->result_room = _lend.own_room;
    interp->result_len = 0;
    if (interp->result && interp->result_room) interp->result[0] = 0;
    _lend = OxlinLend{nullptr, nullptr, nullptr, 0};
}

}  // namespace

void oxlinLendResult(OxlinInterp* interp, OxlinVar* var, uint32_t length) {
    if (_lend.interp) oxlinEndLend();
    _lend = OxlinLend{interp, var, interp->result, interp->result ? interp->result_room : 0};
    interp->result = var->val;
    interp->result_len = length;
    interp->result_room = 0;  // not the interpreter's: no writer may reuse it
}

void oxlinEndLend() {
    if (!_lend.interp) return;
    OxlinInterp* interp = _lend.interp;
    const char* text = interp->result;
    uint32_t length = interp->result_len;
    give_back();
    // The variable's buffer stays as it is until this returns.
    oxlinSetResult(interp, text, (int)length);
}

void oxlinDropLend() {
    if (_lend.interp) give_back();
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
