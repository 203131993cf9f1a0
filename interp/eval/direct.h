// Core only: direct runs of the built-in commands of interp/directrun.h.
//
// The direct form of a short-road command (an operator, set, incr, lappend,
// append, a string command or comparison, a plain if, a return of one word
// or a switch: interp/eval/directswitch.h), or of a shaped one (set of an
// element, lappend of an expanded variable), is worked out from its codes on
// its first run and kept in its first code; every run checks anew what the
// form takes for granted: the remembered handlers, the variables' kinds and
// values, the room, the depth. Whatever fails, nothing has changed yet and
// the text road runs the command. No direct run happens while commands are
// traced, stepped or recorded for stack traces or while the run budget
// counts; a result on loan ends, nothing copied, when a direct run replaces
// it. A check build (KESMOOR_CACHE_CHECK) never runs one: it works out what
// the direct run would give, lets the text road run, and stops when the two
// differ. Where the text road cannot run without running a script twice, it
// runs the script on the text road and compares what it can: an if's
// condition runs as a script and must have the truth predicted, and a return
// of a bracket hands the bracket's result to the return handler, which must
// leave it as the result; a switch hands its value to the handler, which
// must choose the arm foretold.
#pragma once
#include <cstddef>
#include <cstdint>
#ifdef KESMOOR_CACHE_CHECK
#include <string>
#endif

#include "interp/eval/budget.h"
#include "interp/eval/directlink.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/resultlend.h"
#include "interp/eval/scriptcode.h"

struct OxlinDirect;

// What a direct run would have given, for the check build's comparison.
struct OxlinDirectCheck {
    bool predicted;  // a direct run would have taken the command
    bool list;       // lappend: the result is the variable's list, which grows by tail
    int64_t value;   // otherwise its result as a number
    OxlinVar* var;   // set, incr, lappend: the variable written (an element's array), else NULL
    bool make;       // set: there is no such variable yet, and it is made
#ifdef KESMOOR_CACHE_CHECK
    const char* name;  // set: the variable's name
    size_t before;     // lappend: the list's length before (append: the value's)
    std::string tail;  // and what it adds at the end (append: its value)
    bool appended;     // append: the value grows by tail, and the result is empty
    bool element;      // set of an element: the result is its new value
    bool pair;         // dict set: the key holds text in var's table, and the result is the pair
    std::string key;   // and the element's key (dict set: the key)
    bool flow;         // return, dict get: the code and the result text are predicted
    int code;          // return: the code
    std::string text;  // set of an element: its new value; return, dict get: the result; dict set: the value
    int links;         // upvar, global: the links made (0: none)
    bool linked_all;   // global: the result is 1
    OxlinVar* link_targets[OXLIN_LINK_NAMES];  // the variable each link stands for
    const char* link_names[OXLIN_LINK_NAMES];  // and its name (the form's own text)
    const OxlinDirect* form;    // the form tried, for a report
    const OxlinScript* script;  // the script of the command it stands in for
    const OxlinCode* first;     // and that command's first code
#endif
};

// The stand-in a first code points at when its command has no direct form.
extern OxlinDirect oxlin_no_direct;
// The one a short-road command's first code points at when it has no direct
// form of its own: a script run directly runs it on the short road, as the
// general road would (oxlinRunShortCommand); elsewhere it has no form.
extern OxlinDirect oxlin_short_road;

// Runs the command whose first code is c directly: its result code, or -1
// when the text road must run it. nesting: evaluations running now.
int oxlinRunDirect(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, int32_t nesting,
                   OxlinDirectCheck& check);

// Whether commands run watched (traced, stepped, recorded for stack traces)
// or counted by the run budget now: the text road runs them then.
inline bool oxlinDirectWatched(const OxlinInterp* interp) {
    return _eval_budget.on || interp->tracing || _opt_stacktrace || _single_step;
}

inline int oxlinTryDirect(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, int32_t nesting,
                          OxlinDirectCheck& check) {
    if (c.direct == &oxlin_no_direct || c.direct == &oxlin_short_road || oxlinDirectWatched(interp)) return -1;
    return oxlinRunDirect(interp, script, c, nesting, check);
}

// Whether running the bracket of code c, where it stands, reads variables
// and changes none and runs no script: its one command is an operator whose
// direct form stands under the current command epoch (its operands numbers,
// plain variables, elements of "$name" and such brackets; no bracket of any
// command, as a staged one has), or such a form of llength, lindex or split
// (interp/eval/directlist.h), and nothing watches. Only a bracket run once
// already can be known so.
bool oxlinBracketOnlyReads(OxlinInterp* interp, const OxlinCode& c);

// The number a compiled script of one command gives when its command only
// reads and its text is a decimal as the operators write theirs (no "+",
// no leading zero, no "-0"): an operator whose direct form stands (no
// staged one), or llength or lindex answered from the list's index. Worked
// out by the command's direct form without a run, changing nothing: false
// when the script must be evaluated. nesting: evaluations running now, the
// script's own counted; commands counts the commands it would dispatch.
bool oxlinReadingScriptNumber(OxlinInterp* interp, OxlinScript* script, int32_t nesting, int64_t* value,
                              int32_t* commands);

// How a script may run directly (OxlinScript::all_direct), worked out on
// its first call: kDirectPure, every command has a direct form that runs no
// script; kDirectRuns, every command has a direct form or is a short-road
// command (oxlin_short_road), and some run scripts; kDirectShort, it is one
// short-road command; kDirectEmpty, it has no command (but separators);
// kDirectNone otherwise.
enum : uint8_t {
    kDirectUnknown = 0,
    kDirectPure = 1,
    kDirectNone = 2,
    kDirectRuns = 3,
    kDirectShort = 4,
    kDirectEmpty = 5
};
uint8_t oxlinWorkOutDirectKind(OxlinScript* script);
inline uint8_t oxlinDirectKind(OxlinScript* script) {
    return script->all_direct != kDirectUnknown ? script->all_direct : oxlinWorkOutDirectKind(script);
}

// Evaluates a kDirectPure script as oxlinEvalPlain does (its kind worked out
// first when not known yet): its code; or -1 for a script of another kind,
// which the text road must run (*from NULL: from its start). nesting:
// evaluations running now, the script's own counted. The caller has checked
// the nesting bound.
int oxlinRunDirectScript(OxlinInterp* interp, OxlinScript* script, int32_t nesting, OxlinCode** from);
// Runs the command whose first code c holds its direct form (no stand-in)
// directly, in a script run as the general road runs it (kDirectRuns):
// its result code, or -1 when the text road must run it, which predicts
// anew what the check build compares. nesting: evaluations running now.
int oxlinRunForm(OxlinInterp* interp, OxlinCode& c, int32_t nesting);

// Runs a compiled script of one command whose form runs no script
// (kDirectPure) directly, as oxlinEvalScript would run it from an
// evaluation nesting - 1 deep: its code; -1 when the form refused, nothing
// having run, and the general road evaluates the script; -2 for another
// script (or one whose kind is not yet known).
int oxlinRunOneForm(OxlinInterp* interp, OxlinScript* script, int32_t nesting);

// Evaluates the compiled script of a loop's condition as oxlinEvalScript
// does: its code. A script of one command that a direct if takes for its
// condition (an operator, dict exists, a string comparison) runs directly,
// nesting evaluations running now, the script's own counted: *truth is
// then 1 or 0, and a true condition's result is left unwritten, the body
// that runs next replacing it at once; else *truth is -1 and the result is
// the script's. The check build runs every script on the text road and
// stops when its truth is not the one worked out.
int oxlinRunTestScript(OxlinInterp* interp, OxlinScript* script, int32_t nesting, int* truth);

// The check build compares the text road's outcome with the prediction.
#ifdef KESMOOR_CACHE_CHECK
void oxlinCheckDirect(OxlinInterp* interp, int code, const OxlinDirectCheck& check);
#else
inline void oxlinCheckDirect(OxlinInterp*, int, const OxlinDirectCheck&) {}
#endif

// Frees a first code's direct form.
void oxlinFreeDirect(OxlinDirect* direct);
