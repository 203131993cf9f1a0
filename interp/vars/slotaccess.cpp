// Remembered lookups for handlers that look the same name up again and
// again while they run (a loop's variables).
#include <new>

#include "interp/varaccess.h"
#include "interp/vars/varslot.h"

OxlinVar* oxlinSlotVar(OxlinInterp* interp, OxlinVarSlot* slot) {
    return oxlinSlotGetVar(interp, slot, slot->name.c_str());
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
