// Taking a struct away: its members, its block, then the struct itself.
#include <cstring>
#include <vector>

#include "incw/variantlist.h"
#include "interp/blocks.h"
#include "interp/interp.h"
#include "interp/varaccess.h"

// The frame whose list holds the record, among the live frames of the
// current chain; NULL when none does.
static OxlinCallFrame* frame_holding(OxlinInterp* interp, const OxlinVar* var) {
    for (OxlinCallFrame* f = interp->callframe; f; f = f->caller)
        for (OxlinVar* v = f->vars; v; v = v->next)
            if (v == var) return f;
    for (OxlinCallFrame* f = interp->innermost; f; f = f->older)
        for (OxlinVar* v = f->vars; v; v = v->next)
            if (v == var) return f;
    return nullptr;
}

static bool in_frame(const OxlinCallFrame* f, const OxlinVar* var) {
    for (const OxlinVar* v = f->vars; v; v = v->next)
        if (v == var) return true;
    return false;
}

int oxlinStructRelease(OxlinInterp* interp, OxlinVar* root, int16_t report) {
    const char* name = root->name ? root->name : "";
    if (root->parent) return oxlinRemoveVar(interp, root) ? 0 : 1;
    OxlinCallFrame* frame = frame_holding(interp, root);
    if (!frame) {
        if (report) oxlinReportError(interp, "%s: Failed to delete '%s'\r\n", "struct unset", name);
        return 1;
    }
    // Every member must be there before any goes: a member list never points
    // at a record that is gone.
    std::vector<OxlinVar*> members;
    for (VariantListNode* node = root->list ? root->list->head : nullptr; node; node = node->next) {
        if (variant_type(node->key) != VT_I4 || !node->key.ptr) continue;
        OxlinVar* m = (OxlinVar*)node->key.ptr;
        if (!in_frame(frame, m)) {
            if (report) oxlinReportError(interp, "Failed to release struct member '%s'\r\n", m->name ? m->name : "");
            return 1;
        }
        members.push_back(m);
    }
    if (root->list) root->list->clear();
    for (OxlinVar* m : members) oxlinRemoveVar(interp, m);
    if (root->block) oxlinBlockFree(root->block, OXLIN_BLOCK_STRUCT);
    root->block = 0;
    oxlinTakeValue(root, nullptr, 0);
    // The links that shared the member list let go of it as the record goes,
    // and the record's own list goes with it (oxlinFreeVar).
    if (!oxlinRemoveVar(interp, root)) {
        if (report) oxlinReportError(interp, "%s: Failed to delete '%s'\r\n", "struct unset", name);
        return 1;
    }
    return 0;
}

int oxlinStructUnset(OxlinInterp* interp, const char* name, int16_t report) {
    OxlinVar* v = (name && *name) ? oxlinGetVar(interp, name, -1) : nullptr;
    if (!v) return report ? 1 : 0;
    if (v->type != OXLIN_VAR_STRUCT || !v->list) {
        if (!report) return 0;
        oxlinReportError(interp, "%s: '%s' not found\r\n", "struct unset", name);
        return 1;
    }
    return oxlinStructRelease(interp, v, report);
}
