// The command table: registration into place, bisection lookup, removal, and
// the queries by handler, by private data and by running procedure.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "interp/cmdtable.h"
#include "interp/eval/core.h"
#include "interp/resultlend.h"

static inline int name_cmp(const char* a, const char* b) { return strcmp(a ? a : "", b); }

// Room in the array for n records. The array grows by doubling, so that the
// few hundred registrations at start-up do not reallocate each time; the
// room is a function of the count alone and needs no field of its own.
static int32_t table_room_for(int32_t n) { return n <= 16 ? 16 : (int32_t)std::bit_ceil((uint32_t)n); }

// Index of the first record whose name is not below name.
static int32_t lower_bound(const OxlinCmd* table, int32_t count, const char* name) {
    int32_t lo = 0, hi = count;
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (name_cmp(table[mid].name, name) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Index of the record of exactly that name, or -1.
static int32_t exact_index(const OxlinInterp* interp, const char* name) {
    if (!interp->commands || interp->command_count <= 0) return -1;
    int32_t i = lower_bound(interp->commands, interp->command_count, name);
    if (i < interp->command_count && name_cmp(interp->commands[i].name, name) == 0) return i;
    return -1;
}

static bool holds_descriptor(const OxlinCmd& c) { return c.is_proc && c.privdata; }

void oxlinProcHold(OxlinProc* proc) {
    if (proc) proc->refs++;
}

void oxlinProcRelease(OxlinProc* proc) {
    if (proc && --proc->refs <= 0) oxlinFreeProc(proc);
}

int oxlinFindCommand(const OxlinCmd* table, int count, const char* name, int) {
    if (!table || count <= 0 || !name) return 0;
    if (name[0] == ':' && name[1] == ':') name += 2;
    if (name_cmp(table[0].name, name) == 0) return 1;
    if (count > 1 && name_cmp(table[count - 1].name, name) == 0) return count;
    // Bisection over the entries strictly between the first and the last.
    int lo = 0, hi = count - 1;
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        int c = name_cmp(table[mid].name, name);
        if (c == 0) return mid + 1;
        if (c < 0)
            lo = mid;
        else
            hi = mid;
    }
    return 0;
}

OxlinCmd* oxlinGetCommand(OxlinInterp* interp, const char* name) {
    if (!interp || !name || !interp->commands || interp->command_count <= 0 || !interp->sorted)
        return nullptr;
    int i = oxlinFindCommand(interp->commands, interp->command_count, name, 0);
    return i > 0 ? &interp->commands[i - 1] : nullptr;
}

int oxlinLookupCommand(OxlinInterp* interp, const char* name, OxlinCmdCall* call) {
    const OxlinCmd* c = oxlinGetCommand(interp, name);
    if (!c) {
        *call = OxlinCmdCall{nullptr, nullptr, 0};
        return 0;
    }
    *call = OxlinCmdCall{c->handler, c->privdata, c->is_proc, c->words};
    return 1;
}

int oxlinRegisterCommand(OxlinInterp* interp, const char* name, OxlinCmdProc handler, void* privdata,
                         int16_t is_proc) {
    return oxlinRegisterCall(interp, name, OxlinCmdCall{handler, privdata, is_proc});
}

int oxlinRegisterCall(OxlinInterp* interp, const char* name, const OxlinCmdCall& call) {
    OxlinCmdProc handler = call.handler;
    void* privdata = call.privdata;
    int16_t is_proc = call.is_proc;
    if (!interp || !name) return 1;
    int32_t count = interp->command_count;
    if (oxlinFindCommand(interp->commands, count, name, 0) || exact_index(interp, name) >= 0)
        return OXLIN_DEFINED;
    char* copy = strdup(name);
    if (!copy) return 1;
    if (!interp->commands || count + 1 > table_room_for(count)) {
        void* grown = realloc(interp->commands, (size_t)table_room_for(count + 1) * sizeof(OxlinCmd));
        if (!grown) {
            free(copy);
            return 1;
        }
        interp->commands = (OxlinCmd*)grown;
    }
    // Inserting at the record's place gives the order a full sort of the
    // unique names would give.
    interp->sorted = 0;
    OxlinCmd* t = interp->commands;
    int32_t at = lower_bound(t, count, name);
    memmove(&t[at + 1], &t[at], (size_t)(count - at) * sizeof(OxlinCmd));
    t[at] = OxlinCmd{copy, handler, privdata, is_proc, call.words};
    interp->command_count = count + 1;
    oxlinCommandsChanged(interp);
    if (holds_descriptor(t[at])) oxlinProcHold((OxlinProc*)privdata);
    interp->sorted = 1;
    return 0;
}

int oxlinUnregisterCommand(OxlinInterp* interp, const char* name) {
    if (!interp || !name) return 0;
    int32_t at = exact_index(interp, name);
    if (at < 0) return 0;
    // The name may be the record's own: take the record out before freeing.
    OxlinCmd gone = interp->commands[at];
    int32_t count = interp->command_count - 1;
    memmove(&interp->commands[at], &interp->commands[at + 1], (size_t)(count - at) * sizeof(OxlinCmd));
    interp->command_count = count;
    oxlinCommandsChanged(interp);
    if (count == 0) {
        free(interp->commands);
        interp->commands = nullptr;
    }
    free(gone.name);
    // A descriptor shared with an alias, or whose body is running, stays.
    if (holds_descriptor(gone)) oxlinProcRelease((OxlinProc*)gone.privdata);
    return 1;
}

const char* oxlinFindCommandByHandler(OxlinInterp* interp, OxlinCmdProc handler) {
    if (!interp) return nullptr;
    for (int32_t i = 0; i < interp->command_count; i++)
        if (interp->commands[i].handler == handler) return interp->commands[i].name;
    return nullptr;
}

int oxlinUnregisterCommandsByHandler(OxlinInterp* interp, OxlinCmdProc handler) {
    if (!interp || !handler) return 0;
    for (;;) {
        const char* name = oxlinFindCommandByHandler(interp, handler);
        if (!name) return 1;
        if (!oxlinUnregisterCommand(interp, name)) return 0;
    }
}

int oxlinCountCommandsByData(OxlinInterp* interp, void* privdata) {
    if (!interp) return 0;
    int n = 0;
    for (int32_t i = 0; i < interp->command_count; i++)
        if (interp->commands[i].privdata == privdata) n++;
    return n;
}

int oxlinActiveProcLevel(OxlinInterp* interp, const char* name) {
    if (!interp || !name) return 0;
    OxlinCallFrame* f = interp->callframe;
    if (!f || f->level == 0 || !f->procname) return 0;
    if (strcmp(f->procname, name) == 0) return 1;
    for (f = f->caller; f; f = f->caller)
        if (f->procname && strcmp(f->procname, name) == 0) return 2;
    return 0;
}

int oxlinCallWords(OxlinInterp* interp, const OxlinCmdCall& call, std::vector<std::string>& words) {
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    oxlinEndLend();  // the handler may change values in place
    return call.handler(interp, (int)words.size(), argv.data(), call.privdata);
}

// Enters many rows at once: they are sorted and merged into the table in
// one pass, with the outcome of entering them one by one (the first row of a
// name wins, a name already in the table stays). False, with nothing
// changed, when memory runs out.
static bool register_merged(OxlinInterp* interp, const OxlinCommandRow* rows, int count, const char* except) {
    std::vector<const OxlinCommandRow*> order;
    order.reserve((size_t)count);
    for (int i = 0; i < count; i++)
        if (rows[i].handler && !(except && strcmp(rows[i].name, except) == 0)) order.push_back(&rows[i]);
    std::stable_sort(order.begin(), order.end(), [](const OxlinCommandRow* a, const OxlinCommandRow* b) {
        return strcmp(a->name, b->name) < 0;
    });
    int32_t have = interp->command_count;
    size_t most = (size_t)have + order.size();
    OxlinCmd* merged = (OxlinCmd*)malloc((size_t)table_room_for((int32_t)most) * sizeof(OxlinCmd));
    if (!merged) return false;
    std::vector<char*> names;
    names.reserve(order.size());
    int32_t n = 0, i = 0;
    const char* last = nullptr;  // the name of the row entered last
    for (const OxlinCommandRow* row : order) {
        if (last && strcmp(last, row->name) == 0) continue;  // a later row of the same name
        last = row->name;
        while (i < have && name_cmp(interp->commands[i].name, row->name) < 0) merged[n++] = interp->commands[i++];
        if (i < have && name_cmp(interp->commands[i].name, row->name) == 0) continue;  // registered before
        char* copy = strdup(row->name);
        if (!copy) {
            for (char* c : names) free(c);
            free(merged);
            return false;
        }
        names.push_back(copy);
        merged[n++] = OxlinCmd{copy, row->handler, nullptr, 0, row->words};
    }
    while (i < have) merged[n++] = interp->commands[i++];
    free(interp->commands);
    interp->commands = merged;
    interp->command_count = n;
    interp->sorted = 1;
    oxlinCommandsChanged(interp);
    return true;
}

int oxlinRegisterTable(OxlinInterp* interp, const OxlinCommandRow* rows, int count, const char* except) {
    if (count > 1 && register_merged(interp, rows, count, except)) return 0;
    int failed = 0;
    for (int i = 0; i < count; i++) {
        const OxlinCommandRow& row = rows[i];
        if (!row.handler || (except && strcmp(row.name, except) == 0)) continue;
        if (oxlinRegisterCall(interp, row.name, OxlinCmdCall{row.handler, nullptr, 0, row.words}) == 1) failed = 1;
    }
    return failed;
}
