// Lookups a handler remembers while it runs (interp/varaccess.h): slots of
// its own, checked as the evaluator checks a "$name" word's.
#include <new>
#include <vector>

#include "interp/varaccess.h"
#include "interp/vars/varslot.h"

struct OxlinVarMemo {
    std::vector<OxlinVarSlot> slots;  // one per name the handler looks up
};

OxlinVarMemo* oxlinNewVarMemo(int count) {
    OxlinVarMemo* memo = new (std::nothrow) OxlinVarMemo;
    if (!memo) return nullptr;
    try {
        memo->slots.resize((size_t)(count > 0 ? count : 0));
    } catch (...) {
        delete memo;
        return nullptr;
    }
    return memo;
}

void oxlinFreeVarMemo(OxlinVarMemo* memo) { delete memo; }

OxlinVar* oxlinMemoGetVar(OxlinInterp* interp, OxlinVarMemo* memo, int index, const char* name) {
    return oxlinSlotGetVar(interp, &memo->slots[(size_t)index], name);
}

OxlinVar* oxlinSlotVar(OxlinInterp* interp, OxlinVarSlot* slot, const char* name) {
    return oxlinSlotGetVar(interp, slot, name);
}
