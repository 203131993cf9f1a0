// info args, info body and info default: what a procedure was defined with.
#include <cstring>
#include <string>

#include "commands/lang/reflection.h"
#include "commands/lang/textutil.h"
#include "interp/cmdtable.h"
#include "interp/interp.h"
#include "interp/varaccess.h"

namespace {

// The descriptor of the procedure of that name, or NULL for a missing
// command and a command that is no procedure.
const OxlinProc* proc_named(OxlinInterp* interp, const char* name, const OxlinCmd** cmd) {
    *cmd = oxlinGetCommand(interp, name);
    if (!*cmd || !(*cmd)->is_proc) return nullptr;
    return (const OxlinProc*)(*cmd)->privdata;
}

// Stores the text in the variable that info default names. 0, or 1 after
// reporting.
int store(OxlinInterp* interp, char** argv, const char* text) {
    if (oxlinSet(interp, argv[4], text, 0) == 0) return OXLIN_OK;
    oxlinReportError(interp, "%s %s: Failed to set '%s'\r\n", argv[0], argv[1], argv[4]);
    return OXLIN_ERROR;
}

}  // namespace

// The procedure argv[2] names; NULL after the message for a missing command
// or one without a procedure's data.
static const OxlinProc* defined_proc(OxlinInterp* interp, char** argv) {
    const OxlinCmd* cmd = nullptr;
    const OxlinProc* proc = proc_named(interp, argv[2], &cmd);
    if (!cmd) {
        oxlinReportError(interp, "proc '%s' not defined\r\n", argv[2]);
        return nullptr;
    }
    if (!proc) oxlinReportError(interp, "proc '%s' data is empty\r\n", argv[2]);
    return proc;
}

int oxlinInfoArgs(OxlinInterp* interp, int, char** argv) {
    const OxlinProc* proc = defined_proc(interp, argv);
    if (!proc) return OXLIN_ERROR;
    std::string names;
    for (int32_t i = 0; i < proc->formal_count; i++) {
        const OxlinFormal& f = proc->formals[i];
        if (f.parts > 0 && f.name) oxlinAppendName(names, f.name);
    }
    oxlinSetResult(interp, names.c_str(), 0);
    return OXLIN_OK;
}

int oxlinInfoBody(OxlinInterp* interp, int, char** argv) {
    const OxlinProc* proc = defined_proc(interp, argv);
    if (!proc) return OXLIN_ERROR;
    oxlinSetResult(interp, proc->body ? proc->body : "", 0);
    return OXLIN_OK;
}

int oxlinInfoDefault(OxlinInterp* interp, int argc, char** argv) {
    if (argc != 5) return oxlinWrongArgs(interp, argc, argv);
    const OxlinCmd* cmd = nullptr;
    const OxlinProc* proc = proc_named(interp, argv[2], &cmd);
    if (!proc || proc->formal_count <= 0) {
        oxlinSetResult(interp, "0", 0);
        return OXLIN_OK;
    }
    for (int32_t i = 0; i < proc->formal_count; i++) {
        const OxlinFormal& f = proc->formals[i];
        if (f.parts != 2 || !f.name || strcmp(f.name, argv[3]) != 0) continue;
        // The default is copied first: the store may not look at the
        // descriptor again.
        std::string def = f.def ? f.def : "";
        if (store(interp, argv, def.c_str()) != OXLIN_OK) return OXLIN_ERROR;
        oxlinSetResult(interp, "1", 0);
        return OXLIN_OK;
    }
    if (store(interp, argv, "") != OXLIN_OK) return OXLIN_ERROR;
    oxlinSetResult(interp, "0", 0);
    return OXLIN_OK;
}
