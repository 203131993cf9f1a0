// Creating and releasing an interpreter; the result text; code and kind names.
#include "interp/interp.h"

#include <cstdlib>
#include <cstring>

#include "incw/addrnumber.h"
#include "incw/copybytes.h"
#include "incw/format.h"
#include "incw/stack.h"
#include "incw/strings.h"
#include "interp/blocks.h"
#include "interp/cmdtable.h"
#include "interp/eval/core.h"
#include "interp/numwrite.h"
#include "interp/vars/records.h"
#include "interp/resultlend.h"
#include "interp/script.h"
#include "interp/varaccess.h"

OxlinInterp* _pglobal_interp = nullptr;
Stack* _call_trace = nullptr;
char _script_path[261] = "";
int32_t _script_running = 0;

const char* const _type_name[12] = {"auto",       "const", "array", "struct",  "field", "pointer",
                                    "variant",    "dictionary", "stack", "unknown", "list", "error"};

const char* const _error_table[8] = {"No error",          "Syntax error",
                                     "Expected integer",  "Stack overflow",
                                     "Error calling Velement", "Memory allocation",
                                     "Can't unset a struct member", "Error"};

static const char* const code_names[9] = {"ok",   "error", "return", "break",  "continue",
                                          "exit", "stop",  "goto",   "defined"};

void oxlinCallTraceInit() {
    if (!_call_trace) _call_trace = new Stack(100, 1);
}

static OxlinCallFrame* new_frame(int32_t level, OxlinCallFrame* caller) {
    OxlinCallFrame* f = oxlinNewFrame();
    if (f) {
        f->level = level;
        f->caller = caller;
        f->serial = oxlinNewFrameSerial();
    }
    return f;
}

int oxlinInitInterp(OxlinInterp* interp) {
    interp->level = 0;
    interp->callframe = new_frame(0, nullptr);
    interp->innermost = interp->callframe;
    interp->commands = nullptr;
    interp->command_count = 0;
    interp->sorted = 0;
    interp->command_counter = 0;
    oxlinOpenCore(interp);
    interp->reports = 0;
    interp->trace_line = nullptr;
    interp->trace_names = nullptr;
    interp->tracing = 0;
    interp->result = strdup("");
    interp->result_len = 0;
    interp->result_room = interp->result ? 1 : 0;
    _pglobal_interp = interp;
    // Reports show the registry's numbers, never machine addresses.
    setaddressnumbering(oxlinAddressOfRecord);
    return 0;
}

void oxlinFreeProc(OxlinProc* proc) {
    if (!proc) return;
    free(proc->args);
    free(proc->body);
    for (int32_t i = 0; proc->formals && i < proc->formal_count; i++) {
        free(proc->formals[i].name);
        free(proc->formals[i].def);
    }
    free(proc->formals);
    // The kept frames hold only their parameters' records, as their
    // variables (interp/procs/proc.cpp).
    while (OxlinCallFrame* f = proc->kept) {
        proc->kept = f->caller;
        for (OxlinVar* v = f->vars; v;) {
            OxlinVar* next = v->next;
            oxlinReleaseVarRecord(v);
            v = next;
        }
        f->vars = nullptr;
        oxlinReleaseFrame(f);
    }
    oxlinScriptRelease(proc->compiled);
    free(proc);
}

int oxlinFreeCommands(OxlinInterp* interp) {
    if (!interp) return 1;
    SourceLineGuard line(2101);
    for (int32_t i = 0; i < interp->command_count; i++) {
        OxlinCmd& c = interp->commands[i];
        free(c.name);
        // A descriptor shared by aliases goes with the last name that holds it.
        if (c.is_proc && c.privdata) {
            OxlinProc* p = (OxlinProc*)c.privdata;
            if (--p->refs <= 0) oxlinFreeProc(p);
        }
    }
    free(interp->commands);
    interp->commands = nullptr;
    interp->command_count = 0;
    interp->sorted = 0;
    oxlinCommandsChanged(interp);
    return 0;
}

int oxlinFreeInterp(OxlinInterp* interp) {
    if (!interp) return 0;
    static const char* const startup[] = {
        "argc",         "argv",        "argv0",    "env",      "eof",       "exe_name",
        "false",        "NAN",         "pi",       "qbf",      "autoexec_ran", "tcl_cli",
        "tcl_cgi",      "tcl_date",    "tcl_precision", "tcl_threaded", "tcl_config", "tcl_version",
        "true",         "win64",       "errorCode", "errorInfo", "errorLine", "errorMsg"};
    for (const char* name : startup) oxlinUnsetArray(interp, name);
    oxlinDropCallFrame(interp);
    oxlinFreeCommands(interp);
    if (_lend.interp == interp) oxlinDropLend();
    free(interp->result);
    free(interp->trace_line);
    strarrayfree(&interp->trace_names, interp->trace_count);
    strarrayfree(&interp->watch_names, interp->watch_count);
    // What remains is the global frame, when the dropped one was a procedure's.
    while (interp->callframe) oxlinDropCallFrame(interp);
    oxlinCloseCore(interp);
    if (_pglobal_interp == interp) _pglobal_interp = nullptr;
    memset(interp, 0, sizeof *interp);
    return 0;
}

// The room a result buffer gets for a text of len bytes: a little to spare,
// so that results that grow a little each time do not move each time.
static uint32_t room_for(uint32_t len, uint32_t room) {
    uint64_t want = (uint64_t)len + 1;
    uint64_t grown = (uint64_t)room + room / 2;
    if (grown > want && grown <= UINT32_MAX) want = grown;
    if (want < 32) want = 32;  // room for any number's text, written at once
    return (uint32_t)((want + 15) & ~(uint64_t)15);
}

int oxlinSetResult(OxlinInterp* interp, const char* text, int length) {
    // A borrowed result ends; the text may still lie in the lender's buffer.
    if (_lend.interp == interp) oxlinDropLend();
    if (!text) {
        free(interp->result);
        interp->result = nullptr;
        interp->result_len = 0;
        interp->result_room = 0;
        return 0;
    }
    uint32_t len = length < 1 ? (uint32_t)strlen(text) : (uint32_t)length;
    uint32_t room = interp->result ? interp->result_room : 0;
    // A large buffer is not kept for a small text.
    bool oversized = room > 4096 && (uint64_t)len + 1 <= room / 8;
    if ((uint64_t)len + 1 <= room && !oversized) {
        // The text may be the result itself, or a part of it.
        oxlinMoveBytes(interp->result, text, len);
        interp->result[len] = 0;
        interp->result_len = len;
        return 0;
    }
    uint32_t want = oversized ? len + 1 : room_for(len, room);
    char* copy = (char*)malloc(want);
    if (!copy) {
        // As an empty result the buffer still serves.
        if (interp->result && room) interp->result[0] = 0;
        interp->result_len = 0;
        return 0;
    }
    oxlinCopyBytes(copy, text, len);  // before the old buffer goes: the text may lie in it
    copy[len] = 0;
    free(interp->result);
    interp->result = copy;
    interp->result_len = len;
    interp->result_room = want;
    return 0;
}

int oxlinSetIntResult(OxlinInterp* interp, int64_t value) {
    // The digits end at end; one fixed-size copy takes them, their end and
    // bytes past it that the result's buffer has room for.
    constexpr uint32_t copied = 24;
    char buf[OXLIN_DECIMAL_ROOM + copied];
    char* end = buf + OXLIN_DECIMAL_ROOM;
    char* text = oxlinSignedText(end, value);
    *end = 0;
    uint32_t len = (uint32_t)(end - text);
    if (interp->result && interp->result_room >= copied && interp->result_room <= 4096) {
        memcpy(interp->result, text, copied);
        interp->result_len = len;
        return 0;
    }
    return oxlinSetResult(interp, text, (int)len);
}

const char* oxlinResultCodeName(OxlinInterp* interp, int code) {
    if (code < 0 || code > 8) return "Unhandled error";
    if (interp) oxlinSetVar(interp, "::errorCode", formatstr("%i", code).c_str(), -1);
    return code_names[code];
}

const char* oxlinVarKindName(int kind) {
    if (kind < 0 || kind > 10) return "error";
    return _type_name[kind];
}
