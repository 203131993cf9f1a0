// A frame's variables by name: a hash of the names to the newest record.
#include "interp/vars/nameindex.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>

#include "interp/eval/cachecheck.h"
#include "interp/eval/core.h"

struct OxlinNameIndex {
    uint64_t epoch = 0;  // the core's variable epoch the index was built or kept in step at
    std::unordered_map<std::string_view, OxlinVar*> by_name;  // names (the records' own texts) to records
};

namespace {

// The record a walk of the list finds, as oxlinGetVar's walk does.
[[maybe_unused]] OxlinVar* walk(OxlinCallFrame* f, const char* name) {
    for (OxlinVar* v = f->vars; v; v = v->next)
        if (v->name && strcmp(v->name, name) == 0) return v;
    return nullptr;
}

}  // namespace

OxlinVar* oxlinIndexFind(OxlinInterp* interp, OxlinCallFrame* f, const char* name, bool* used) {
    OxlinNameIndex* index = f->index;
    *used = index && interp->core && index->epoch == interp->core->var_epoch;
    if (!*used) return nullptr;
    auto it = index->by_name.find(std::string_view(name));
    OxlinVar* v = it == index->by_name.end() ? nullptr : it->second;
#ifdef KESMOOR_CACHE_CHECK
    if (OxlinVar* walked = walk(f, name); v != walked)
        oxlinCacheMismatch(interp, "a name index", std::string("the lookup of ") + name,
                           "the frame's index finds %s; a walk of its list finds %s", oxlinRecordText(v).c_str(),
                           oxlinRecordText(walked).c_str());
#endif
    return v;
}

void oxlinIndexBuild(OxlinInterp* interp, OxlinCallFrame* f) {
    if (!interp->core) return;
    OxlinNameIndex* index = f->index;
    if (!index && !(index = f->index = new (std::nothrow) OxlinNameIndex)) return;
    index->by_name.clear();
    try {
        // Newest first: the first record of a name is the one a walk finds.
        for (OxlinVar* v = f->vars; v; v = v->next)
            if (v->name) index->by_name.emplace(std::string_view(v->name), v);
    } catch (...) {
        oxlinIndexFree(f);
        return;
    }
    index->epoch = interp->core->var_epoch;
}

void oxlinIndexAdd(OxlinInterp* interp, OxlinCallFrame* f, OxlinVar* v) {
    OxlinNameIndex* index = f->index;
    if (!index || !interp->core || index->epoch != interp->core->var_epoch || !v->name) return;
    try {
        index->by_name.insert_or_assign(std::string_view(v->name), v);
    } catch (...) {
        index->epoch = 0;  // out of step: built anew next time
    }
}

void oxlinIndexFree(OxlinCallFrame* f) {
    delete f->index;
    f->index = nullptr;
}
