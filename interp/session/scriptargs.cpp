// The argv and argc a script sees.
#include "interp/session/scriptargs.h"

#include <string>

#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/varaccess.h"

namespace {

// A variable's constant and static marks, taken off for a change.
struct Marks {
    bool existed = false;  // the variable was there
    uint8_t constant = 0;  // its is_constant
    uint8_t prot = 0;      // its is_protected
};

Marks take_marks(OxlinInterp* interp, const char* name) {
    Marks m;
    if (OxlinVar* v = oxlinGetVar(interp, name, -1)) {
        m.existed = true;
        m.constant = v->is_constant;
        m.prot = v->is_protected;
        v->is_constant = v->is_protected = 0;
    }
    return m;
}

void put_marks(OxlinInterp* interp, const char* name, const Marks& m) {
    OxlinVar* v = m.existed ? oxlinGetVar(interp, name, -1) : nullptr;
    if (!v) return;
    v->is_constant = m.constant;
    v->is_protected = m.prot;
}

}  // namespace

OxlinScriptArgs oxlinSaveScriptArgs(OxlinInterp* interp) {
    OxlinScriptArgs saved;
    OxlinVar* argc = oxlinGetVar(interp, "argc", -1);
    if (!argc) return saved;
    int32_t n = oxlinLeadingInteger(argc->val ? argc->val : "");
    if (n < 0) return saved;
    saved.count = n;
    for (int32_t i = 0; i < n; i++) {
        const char* item = nullptr;
        oxlinGetArrayItem(interp, "argv", std::to_string(i).c_str(), &item, 0);
        saved.items.push_back(item ? item : "");
    }
    return saved;
}

void oxlinSetScriptArgs(OxlinInterp* interp, const std::vector<std::string>& items) {
    Marks argv = take_marks(interp, "argv");
    // Emptied, not removed: the variable keeps its marks for the next words.
    if (OxlinVar* v = oxlinGetVar(interp, "argv", -1)) {
        oxlinReleaseTable(interp, v);
        oxlinSetVar(interp, "argv", "", -1);
    }
    for (size_t i = 0; i < items.size(); i++)
        oxlinSetArrayItem(interp, "argv", std::to_string(i).c_str(), items[i].c_str(), 0, 0, 0);
    put_marks(interp, "argv", argv);
    Marks argc = take_marks(interp, "argc");
    oxlinSetVar(interp, "argc", std::to_string(items.size()).c_str(), -1);
    put_marks(interp, "argc", argc);
}
