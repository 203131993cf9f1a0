// Creating and releasing an interpreter; the result text; code and kind names.
#include "interp/interp.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "incw/addrnumber.h"
#include "incw/format.h"
#include "incw/stack.h"
#include "incw/strings.h"
#include "interp/blocks.h"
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

// Only the first call makes the stack; later calls keep the one already there, with whatever it
// holds.
void oxlinCallTraceInit() {
    if (!_call_trace) _call_trace = new Stack(100, 1);
}

static OxlinCallFrame* new_frame(int32_t level, OxlinCallFrame* caller) {
    // calloc zeroes every field not set below, so the frame starts with no variables, no procedure
    // name, no index and no first records.
    OxlinCallFrame* f = (OxlinCallFrame*)calloc(1, sizeof(OxlinCallFrame));
    if (f) {
        f->level = level;
        f->caller = caller;
    }
    return f;
}

int oxlinInitInterp(OxlinInterp* interp) {
    interp->level = 0;
    // The global frame is at level 0 with no caller, and it is also the innermost live frame until
    // a call adds another.
    interp->callframe = new_frame(0, nullptr);
    interp->innermost = interp->callframe;
    interp->commands = nullptr;
    interp->command_count = 0;
    interp->sorted = 0;
    interp->command_counter = 0;
    interp->reports = 0;
    interp->trace_line = nullptr;
    interp->trace_names = nullptr;
    interp->tracing = 0;
    // The result starts as an owned empty text, so a later oxlinSetResult can free it and readers
    // never meet NULL.
    interp->result = strdup("");
    interp->result_len = 0;
    // The interpreter set up last becomes the process-wide one.
    _pglobal_interp = interp;
    // Reports show the registry's numbers, never machine addresses.
    setaddressnumbering(oxlinAddressOfRecord);
    return 0;
}

void oxlinFreeProc(OxlinProc* proc) {
    if (!proc) return;
    free(proc->args);
    free(proc->body);
    // The formals check covers a descriptor with a count but no array.
    for (int32_t i = 0; proc->formals && i < proc->formal_count; i++) {
        free(proc->formals[i].name);
        free(proc->formals[i].def);
    }
    free(proc->formals);
    free(proc);
}

int oxlinFreeCommands(OxlinInterp* interp) {
    if (!interp) return 1;
    // The guard puts _source_line back on every return from this function.
    SourceLineGuard line(2101);
    for (int32_t i = 0; i < interp->command_count; i++) {
        OxlinCmd& c = interp->commands[i];
        free(c.name);
        // A descriptor shared by aliases goes with the last name that holds it.
        if (c.is_proc && c.privdata) {
            OxlinProc* p = (OxlinProc*)c.privdata;
            // Aliases share one descriptor: with refs 2, the first name only lowers it to 1, and
            // the second name frees it.
            if (--p->refs <= 0) oxlinFreeProc(p);
        }
    }
    free(interp->commands);
    interp->commands = nullptr;
    interp->command_count = 0;
    interp->sorted = 0;
    return 0;
}

int oxlinFreeInterp(OxlinInterp* interp) {
    if (!interp) return 0;
    static const char* const startup[] = {
        "argc",         "argv",        "argv0",    "env",      "eof",       "exe_name",
        "false",        "NAN",         "pi",       "qbf",      "autoexec_ran", "tcl_cli",
        "tcl_cgi",      "tcl_date",    "tcl_precision", "tcl_threaded", "tcl_config", "tcl_version",
        "true",         "win64",       "errorCode", "errorInfo", "errorLine", "errorMsg"};
    // The startup variables go first, while frames and commands still exist, because
    // oxlinUnsetArray runs the unset hook.
    for (const char* name : startup) oxlinUnsetArray(interp, name);
    oxlinDropCallFrame(interp);
    oxlinFreeCommands(interp);
    free(interp->result);
    free(interp->trace_line);
    strarrayfree(&interp->trace_names, interp->trace_count);
    strarrayfree(&interp->watch_names, interp->watch_count);
    // What remains is the global frame, when the dropped one was a procedure's.
    while (interp->callframe) oxlinDropCallFrame(interp);
    // The process-wide pointer is cleared only when it names this interpreter.
    if (_pglobal_interp == interp) _pglobal_interp = nullptr;
    // Every field is zeroed, so no pointer outlives the memory it pointed to.
    memset(interp, 0, sizeof *interp);
    return 0;
}

int oxlinSetResult(OxlinInterp* interp, const char* text, int length) {
    // The text may be the interpreter's own result, or a part of it: copy first.
    char* copy = nullptr;
    uint32_t len = 0;
    if (text) {
        // A length below 1 means the text is measured: "abc" with length 0 gives 3 bytes.
        len = length < 1 ? (uint32_t)strlen(text) : (uint32_t)length;
        copy = (char*)malloc((size_t)len + 1);
        if (copy) {
            memcpy(copy, text, len);
            copy[len] = 0;
        } else {
            // If the copy fails, the result becomes NULL with length 0.
            len = 0;
        }
    }
    // The old result is freed only after the copy, since text may point into it.
    free(interp->result);
    interp->result = copy;
    interp->result_len = len;
    return 0;
}

int oxlinSetIntResult(OxlinInterp* interp, int64_t value) {
    char buf[24];
    // 24 bytes hold any int64_t, since INT64_MIN is 20 characters; -42 gives "-42" and length 3.
    char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return oxlinSetResult(interp, buf, (int)(end - buf));
}

const char* oxlinResultCodeName(OxlinInterp* interp, int code) {
    // Codes outside 0..8 leave ::errorCode untouched.
    if (code < 0 || code > 8) return "Unhandled error";
    // Code 3 sets ::errorCode to "3" and answers "break".
    if (interp) oxlinSetVar(interp, "::errorCode", formatstr("%i", code).c_str(), -1);
    return code_names[code];
}

const char* oxlinVarKindName(int kind) {
    // Kinds 0..10 index their names, and every other kind, 11 included, gives "error".
    if (kind < 0 || kind > 10) return "error";
    return _type_name[kind];
}
