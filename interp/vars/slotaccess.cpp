// Remembered lookups for handlers that look the same name up again and
// again while they run (a loop's variables).
#include <new>

#include "interp/numread.h"
#include "interp/storevar.h"
#include "interp/varaccess.h"
#include "interp/vars/varslot.h"

OxlinVar* oxlinSlotLookUp(OxlinInterp* interp, OxlinVarSlot* slot, const char* name) {
    // Read before the search, so the slot is stamped with the epoch the search began under, not
    // one the search itself may have moved.
    uint64_t epoch = interp->core->var_epoch;
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (v && slot && interp->callframe) {
        // A slot keeps the first name it was filled for; later lookups through it do not replace
        // that name.
        if (slot->name.empty()) slot->name = name;
        oxlinFillVarSlot(interp, slot, epoch, v);
    }
    return v;
}

OxlinVar* oxlinSlotVar(OxlinInterp* interp, OxlinVarSlot* slot) {
    return oxlinSlotGetVar(interp, slot, slot->name.c_str());
}

// Answers -1 when the record is not a plain variable (another kind, a link or a pointer), 1 when
// the store fails, 0 once stored.
int oxlinSlotGiveText(OxlinInterp* interp, OxlinVarSlot* slot, const char* text, size_t n) {
    OxlinVar* v = oxlinSlotGetVar(interp, slot, slot->name.c_str());
    if (!v || v->type != OXLIN_VAR_AUTO || v->parent || v->is_pointer) return -1;
    if (oxlinStoreVarChars(v, text, n) != 0) return 1;
    int64_t number;
    // Only texts of 1 to 18 bytes are read as numbers, since n = 0 makes n - 1 wrap to the largest
    // size_t. "12345" (n = 5) gives 4 < 18 and is read.
    if (n - 1 < 18 && oxlinPlainDecimalOf(text, n, &number)) oxlinKnowNumber(v, number);
    return 0;
}

OxlinVarSlot* oxlinNewVarSlot(const char* name) {
    OxlinVarSlot* slot = new (std::nothrow) OxlinVarSlot{};
    if (!slot) return nullptr;
    try {
        slot->name = name;
    } catch (...) {
        delete slot;
        return nullptr;
    }
    return slot;
}

void oxlinFreeVarSlot(OxlinVarSlot* slot) { delete slot; }
