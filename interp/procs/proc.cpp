// Defining procedures (proc) and calling them (oxlinInvokeProc).
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/strings.h"
#include "interp/cmdtable.h"
#include "interp/eval/cachecheck.h"
#include "interp/eval/evalcore.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/procs.h"
#include "interp/vars/records.h"
#include "interp/eval/scriptcode.h"
#include "interp/subst.h"

int32_t _max_proc_depth = 1000;

namespace {

// A heap copy of a parameter part; one enclosed in double quotes loses them.
char* unquoted(const char* part) {
    if (!part) return nullptr;
    size_t len = strlen(part);
    if (len > 1 && part[0] == '"' && part[len - 1] == '"') return strndup(part + 1, len - 2);
    return strdup(part);
}

// The default as the procedure keeps it: empty forms give NULL, anything
// else has its bracketed commands run now.
char* default_value(OxlinInterp* interp, char* def) {
    if (!def || !*def || strcmp(def, "{}") == 0 || strcmp(def, "\"\"") == 0) return nullptr;
    return oxlinSubstText(interp, def, 0, 1, 1);
}

// Fills the parameters from the list text. 0, or 1 when an element has more
// than two parts.
int parse_formals(OxlinInterp* interp, OxlinProc* proc, const char* list) {
    char** elems = nullptr;
    int n = oxlinSplitList(list, &elems, 0, 0);
    int rc = 0;
    if (n > 0) {
        proc->formals = (OxlinFormal*)calloc((size_t)n, sizeof(OxlinFormal));
        if (!proc->formals) {
            strarrayfree(&elems, n);
            return 1;
        }
        proc->formal_count = n;
    }
    for (int k = 0; k < n && rc == 0; k++) {
        OxlinFormal& fm = proc->formals[k];
        if (!elems[k]) continue;
        rtrimset(elems[k], " \t");
        char** parts = nullptr;
        int m = oxlinSplitList(elems[k], &parts, 0, 0);
        if (m > 2) {
            rc = 1;
        } else if (m > 0) {
            fm.parts = m;
            fm.name = unquoted(parts[0]);
            if (m == 2) {
                char* def = unquoted(parts[1]);
                fm.def = default_value(interp, def);
                fm.def_length = fm.def ? (uint32_t)strlen(fm.def) : 0;
                free(def);
            }
        }
        strarrayfree(&parts, m);
    }
    strarrayfree(&elems, n);
    for (int k = 0; k < n && rc == 0; k++) {
        OxlinFormal& fm = proc->formals[k];
        if (!fm.name) continue;
        fm.name_length = (uint32_t)strlen(fm.name);
        fm.rest = k == n - 1 && strcmp(fm.name, "args") == 0;
        if (!*fm.name || (fm.name[0] == ':' && fm.name[1] == ':')) continue;
        fm.direct = true;
        for (int j = 0; j < k && fm.direct; j++)
            if (proc->formals[j].name && strcmp(proc->formals[j].name, fm.name) == 0) fm.direct = false;
    }
    return rc;
}

// Binds the words to the parameters in the current frame f, new and empty:
// a parameter the frame cannot hold yet gets its record without a lookup. 0,
// or 1 after reporting a value that could not be stored. Out of line: its
// locals need no room on the stack while the body runs.
[[gnu::noinline]] int bind_words(OxlinInterp* interp, OxlinCallFrame* f, const OxlinProc* proc, int argc, char** argv) {
    int w = 1;
    int n = proc->formal_count;
    std::string rest;
    for (int k = 0; k < n; k++) {
        const OxlinFormal& fm = proc->formals[k];
        if (fm.parts == 0 || !fm.name || !*fm.name) continue;
        const char* value;
        if (w < argc) {
            if (fm.rest) {
                rest = oxlinJoinArgs(argc, argv, w);
                value = rest.c_str();
                w = argc;
            } else {
                value = argv[w++];
            }
        } else {
            value = fm.def ? fm.def : "";
        }
#ifdef KESMOOR_CACHE_CHECK
        if (fm.direct)
            if (OxlinVar* held = oxlinGetVar(interp, fm.name, -1))
                oxlinCacheMismatch(interp, "a parameter made without a lookup", oxlinWordsText(argc, argv),
                                   "the new frame should not hold %s yet; a lookup finds %s", fm.name,
                                   oxlinRecordText(held).c_str());
#endif
        bool stored = fm.direct ? oxlinPushVar(interp, f, fm.name, fm.name_length, value, strlen(value)) != nullptr
                                : oxlinSetVar(interp, fm.name, value, -1) == 0;
        if (!stored) {
            oxlinReportError(interp, "proc '%s' Failed to set variable '%s'\r\n", argv[0], fm.name);
            oxlinReportError(interp, "proc: Exception calling '%s'\r\n", argv[0]);
            oxlinSetResult(interp, "", 0);
            return 1;
        }
    }
    return 0;
}

// The parameters a call binds, when each gets its record without a lookup
// and none is skipped, OXLIN_KEPT_PARAMETERS at most (so that a frame of an
// ended call can be kept with their records, the first of them in their
// places among its first records); else -1. Worked out once per descriptor.
int bound_count(OxlinProc* proc) {
    if (proc->bound == 0) {
        int n = proc->formal_count;
        bool all = n <= OXLIN_KEPT_PARAMETERS && (n == 0 || proc->formals);
        for (int k = 0; k < n && all; k++) {
            const OxlinFormal& fm = proc->formals[k];
            all = fm.parts > 0 && fm.name && *fm.name && fm.direct;
        }
        proc->bound = (int8_t)(all ? n + 1 : -1);
        static uint32_t last_shape = 0;
        if (all) proc->shape = ++last_shape;
    }
    return proc->bound - 1;
}

// The report of a value a call could not store; 1.
[[gnu::noinline, gnu::cold]] int not_bound(OxlinInterp* interp, const OxlinFormal& fm, char** argv) {
    oxlinReportError(interp, "proc '%s' Failed to set variable '%s'\r\n", argv[0], fm.name);
    oxlinReportError(interp, "proc: Exception calling '%s'\r\n", argv[0]);
    oxlinSetResult(interp, "", 0);
    return 1;
}

// The words from word k + 1 on, joined as args takes them, given to the
// kept record v as bind_kept gives a word: false when memory ran out.
[[gnu::noinline]] bool rebind_rest(OxlinCallFrame* f, OxlinVar* v, int argc, char** argv, int k) {
    std::string rest = oxlinJoinArgs(argc, argv, k + 1);
    return oxlinRebindKeptVar(f, v, rest.c_str(), rest.size());
}

// Binds the words to the parameters in f, a kept frame made anew
// (oxlinReopenFrame), whose records, one per parameter, each take their word
// back as bind_words would make them. 0, or 1 after the same report (the
// frame then is not kept again).
inline int bind_kept(OxlinInterp* interp, OxlinCallFrame* f, const OxlinProc* proc, int bound, int argc,
                     char** argv) {
    // The records of the parameters past the first records lead the list.
    OxlinVar* later[OXLIN_KEPT_PARAMETERS];
    OxlinVar* v = f->vars;
    for (int k = bound - 1; k >= OXLIN_FRAME_FIRST; k--, v = v->next) later[k] = v;
    for (int k = 0; k < bound; k++) {
        const OxlinFormal& fm = proc->formals[k];
        OxlinVar* record = k < OXLIN_FRAME_FIRST ? f->first[k] : later[k];
        bool stored;
        if (k + 1 >= argc) {
            stored = fm.def ? oxlinRebindKeptVar(f, record, fm.def, fm.def_length) : oxlinRebindKeptVar(f, record, "", 0);
        } else if (!fm.rest) {
            stored = oxlinRebindKeptWord(f, record, argv[k + 1]);
        } else {
            stored = rebind_rest(f, record, argc, argv, k);
        }
        if (!stored) {
            f->repeats = true;  // so the frame goes whole, with the record left without a value
            return not_bound(interp, fm, argv);
        }
    }
#ifdef KESMOOR_CACHE_CHECK
    // Each parameter's kept record is the one a lookup of its name finds.
    for (int k = 0; k < bound; k++) {
        const OxlinFormal& fm = proc->formals[k];
        OxlinVar* kept = k < OXLIN_FRAME_FIRST ? f->first[k] : later[k];
        OxlinVar* found = oxlinGetVar(interp, fm.name, -1);
        if (found != kept || strcmp(kept->name, fm.name) != 0)
            oxlinCacheMismatch(interp, "a parameter's kept record", oxlinWordsText(argc, argv),
                               "the record kept for %s is %s; a lookup finds %s", fm.name,
                               oxlinRecordText(kept).c_str(), oxlinRecordText(found).c_str());
    }
    // The places past the parameters' are empty.
    for (int k = f->made; k < OXLIN_FRAME_FIRST; k++)
        if (f->first[k])
            oxlinCacheMismatch(interp, "a kept frame's first records", oxlinWordsText(argc, argv),
                               "place %d past the parameters holds %s", k, oxlinRecordText(f->first[k]).c_str());
#endif
    return 0;
}

// The frame for a call: a kept one of the procedure's, made anew with its
// parameters' records (*reused true), or a new one.
OxlinCallFrame* call_frame(OxlinProc* proc, int bound, bool* reused) {
    OxlinCallFrame* f = proc->kept;
    *reused = f != nullptr;  // only a procedure that binds its parameters so keeps frames
    if (!f) return oxlinNewFrame();
    proc->kept = f->caller;
    proc->kept_count--;
    oxlinReopenFrame(f, bound);
    return f;
}

// Drops the call's own frame, whatever frame is current now; the procedure
// keeps it with its parameters' records when it may: in a frame whose names
// may not repeat, no record was renamed (interp/vars/deletevar.cpp), so
// each parameter's record, while it is still there, holds its name.
void drop_frame(OxlinInterp* interp, OxlinCallFrame* f, OxlinProc* proc, int bound) {
    interp->callframe = f;
    if (bound < 0 || proc->kept_count >= OXLIN_KEPT_CALL_FRAMES || f->repeats) {
        oxlinDropCallFrame(interp);
        return;
    }
#ifdef KESMOOR_CACHE_CHECK
    for (int k = 0; k < bound && k < f->made; k++)
        if (f->first[k] && strcmp(f->first[k]->name, proc->formals[k].name) != 0)
            oxlinCacheMismatch(interp, "a call frame kept", f->procname ? f->procname : "",
                               "the record of parameter %s is %s", proc->formals[k].name,
                               oxlinRecordText(f->first[k]).c_str());
#endif
    if (OxlinCallFrame* kept = oxlinKeepCallFrame(interp, bound, proc->formals)) {
        kept->caller = proc->kept;
        proc->kept = kept;
        proc->kept_count++;
    }
}

}  // namespace

int oxlinCommandProc(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(2171);
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    OxlinProc* proc = (OxlinProc*)calloc(1, sizeof(OxlinProc));
    if (!proc) {
        oxlinReportException("proc", "Unhandled exception");
        return OXLIN_ERROR;
    }
    try {
        if (parse_formals(interp, proc, argv[2]) != 0) {
            oxlinFreeProc(proc);
            oxlinReportError(interp, "%s: Invalid argument '%s'\r\n", argv[0], name);
            return OXLIN_ERROR;
        }
        proc->args = strdup(argv[2]);
        proc->body = strdup(argv[3]);
    } catch (...) {
        oxlinFreeProc(proc);
        oxlinReportException("proc", "Unhandled exception");
        return OXLIN_ERROR;
    }
    int rc = oxlinRegisterCommand(interp, name, oxlinInvokeProc, proc, 1);
    if (rc == OXLIN_DEFINED) {
        oxlinFreeProc(proc);
        oxlinReportError(interp, "%s: '%s' is already defined\r\n", argv[0], name);
        return OXLIN_ERROR;
    }
    if (rc != 0) oxlinFreeProc(proc);  // the table took no reference
    oxlinSetResult(interp, "", 0);
    return rc;
}

namespace {

// The call's frame, made current with the words bound to the parameters
// (the caller has checked the depth and the parameter list): *code stays
// OXLIN_OK, or becomes OXLIN_ERROR after the report (the frame is current
// still, to be dropped). NULL, after the report, when no frame could be had.
// Out of line: its locals need no room on the stack while the body runs.
[[gnu::noinline]] OxlinCallFrame* open_call(OxlinInterp* interp, OxlinProc* proc, int bound, int argc, char** argv,
                                           int* code) {
    bool reused = false;
    OxlinCallFrame* f = call_frame(proc, bound, &reused);
    if (!f) {
        oxlinReportException("proc", "Unhandled exception");
        return nullptr;
    }
    OxlinCallFrame* caller = interp->callframe;
    f->level = (caller ? caller->level : 0) + 1;
    f->caller = caller;
    f->serial = oxlinNewFrameSerial();
    f->older = interp->innermost ? interp->innermost : caller;
    interp->callframe = f;
    interp->innermost = f;
    try {
        if ((reused ? bind_kept(interp, f, proc, bound, argc, argv) : bind_words(interp, f, proc, argc, argv)) != 0) {
            *code = OXLIN_ERROR;
        } else {
            // Each parameter's record is in its place among the first ones.
            if (bound > 0) {
                f->shape = proc->shape;
                f->shaped = (uint8_t)bound;
            }
            oxlinSetFrameName(f, argv[0]);
        }
    } catch (...) {
        oxlinReportException("proc", "Unhandled exception");
        *code = OXLIN_ERROR;
    }
    return f;
}

}  // namespace

int oxlinInvokeProc(OxlinInterp* interp, int argc, char** argv, void* privdata) {
    SourceLineGuard line(2172);
    OxlinProc* proc = (OxlinProc*)privdata;
    if (!proc) {
        oxlinReportError(interp, "proc: NULL pointer in pd\r\n");
        return OXLIN_ERROR;
    }
    int32_t level = interp->callframe ? interp->callframe->level : 0;
    if (level >= _max_proc_depth) {
        oxlinReportError(interp, "Stack overflow in proc '%s' at level %li (check recursion)\r\n", argv[0],
                         level);
        return OXLIN_ERROR;
    }
    if (proc->formal_count > 0 && !proc->formals) {
        oxlinReportError(interp, "proc '%s' argument list '%s' is invalid\r\n", argv[0],
                         proc->args ? proc->args : "");
        return OXLIN_ERROR;
    }
    int bound = bound_count(proc);
    // The body may redefine, rename or remove this procedure: the descriptor
    // stays alive until the call is done (held as oxlinProcHold holds it).
    proc->refs++;
    int code = OXLIN_OK;
    OxlinCallFrame* f = open_call(interp, proc, bound, argc, argv, &code);
    if (!f) {
        oxlinProcRelease(proc);
        return OXLIN_ERROR;
    }
    if (code == OXLIN_OK) {
        try {
            if (!proc->compiled && proc->body && *proc->body)
                proc->compiled = oxlinCompileText(proc->body, strlen(proc->body));
            // The held descriptor holds its compiled body for the call.
            code = proc->compiled ? oxlinEvalInner(interp, proc->compiled) : oxlinEvalScript(interp, nullptr);
        } catch (...) {
            oxlinReportException("proc", "Unhandled exception");
            code = OXLIN_ERROR;
        }
    }
    drop_frame(interp, f, proc, bound);  // frees the procedure name too
    if (--proc->refs <= 0) oxlinFreeProc(proc);  // as oxlinProcRelease lets it go
    return code;
}
