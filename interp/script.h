// Compiled scripts as handlers use them: a text compiled once, through the
// interpreter's cache of compiled texts, and evaluated as often as needed
// (a loop body, a condition). The codes inside are the core's own
// (interp/eval/scriptcode.h).
//
// Scripts are shared: a holder (the cache, a procedure, a running
// evaluation, a handler) takes a reference with oxlinScriptHold and lets it
// go with oxlinScriptRelease; the last one frees the script.
#pragma once
#include <cstdint>

struct OxlinInterp;
struct OxlinScript;

// The interpreter's compiled form of the text, found by content (length and
// hash, confirmed byte for byte) or compiled now and kept; held once for the
// caller. NULL for a NULL or empty text, or when memory ran out.
OxlinScript* oxlinCompile(OxlinInterp* interp, const char* text);

// Evaluates a compiled script as oxlinEval evaluates its text.
int oxlinEvalScript(OxlinInterp* interp, OxlinScript* script, int16_t substonly = 0, int16_t keepvars = 0);

// One more holder; NULL is let alone.
void oxlinScriptHold(OxlinScript* script);
// One holder fewer: the last one frees the script. NULL is let alone.
void oxlinScriptRelease(OxlinScript* script);

// A held reference that goes with the scope.
struct OxlinScriptRef {
    OxlinScript* script;  // the script held, or NULL
    explicit OxlinScriptRef(OxlinScript* s = nullptr) : script(s) {}
    OxlinScriptRef(const OxlinScriptRef&) = delete;
    OxlinScriptRef& operator=(const OxlinScriptRef&) = delete;
    ~OxlinScriptRef() { oxlinScriptRelease(script); }
};
