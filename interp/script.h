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

// The compiled form of a word of the running command, for a handler that
// runs it (a loop body, a condition): for a braced literal of the running
// script, unchanged, the literal's own compiled form, made once and kept
// with the script (the hold is on the script holding it); otherwise
// oxlinCompile's. Held once for the caller; NULL as oxlinCompile answers it.
OxlinScript* oxlinCompileWord(OxlinInterp* interp, const char* text);

// What a handler works out once from a braced literal word of its command
// (the pairs of a switch body, say), kept with the literal's compiled form
// and freed with it.
struct OxlinWordForm {
    const void* kind = nullptr;  // whose form it is: the address of a marker of the maker's own
    virtual ~OxlinWordForm() = default;
};

// The form of this kind kept for a word of the running command (a braced
// literal of the running script, unchanged, as for oxlinCompileWord); NULL
// when none is kept or the word is no such literal. It lives while the
// running script does: for as long as the handler runs.
OxlinWordForm* oxlinWordForm(OxlinInterp* interp, const char* word, const void* kind);
// Keeps the form for such a word, which takes it over; false, the form still
// the caller's, when the word is no such literal or has a form already.
bool oxlinKeepWordForm(OxlinInterp* interp, const char* word, OxlinWordForm* form);
// The compiled form of the stretch of such a word (from offset, length bytes)
// that the word read as a script holds as one braced word: made once, kept
// with the word's and living as long; NULL when the word holds no such stretch.
OxlinScript* oxlinWordPartScript(OxlinInterp* interp, const char* word, size_t offset, size_t length);

// Marks a handler that may be given a long braced literal word as the
// running script's own text, ended by a NUL in place of its closing brace
// while the handler runs, instead of a copy: a nest of such commands then
// holds its text once, not once per level. Such a handler never writes into
// its words, keeps none past its return, reads them only while it runs and
// runs its scripts in the frame it was called in.
void oxlinMarkTakesText(int (*handler)(OxlinInterp*, int, char**, void*));

// Evaluates a compiled script as oxlinEval evaluates its text.
int oxlinEvalScriptWith(OxlinInterp* interp, OxlinScript* script, int16_t substonly, int16_t keepvars);
// The same without a substitution or kept references: a script whose
// commands all run directly, as a loop's body often is, runs them at once.
int oxlinEvalPlain(OxlinInterp* interp, OxlinScript* script);
// A loop's condition, evaluated as oxlinEvalScript evaluates it for a
// handler that tests its result: a script of one operator that runs
// directly, or of one plain decimal word, gives its number in *value
// (*known true) and writes its result
// only when that is 0, for a caller that runs a script next otherwise, which
// replaces the result; any other runs as oxlinEvalScript runs it (*known
// false), its result the text to test. Its code.
int oxlinEvalCondition(OxlinInterp* interp, OxlinScript* script, int64_t* value, bool* known);
// The passes of a loop whose condition is one operator or one plain decimal
// word (as oxlinEvalCondition takes them): each runs the
// condition, as oxlinEvalCondition runs it, and when its number is not 0 the
// body and then the step, each as oxlinEvalScript runs it.
struct OxlinPasses {
    OxlinScript* test;   // the condition (compiled already)
    OxlinScript* body;   // the body, or NULL for none
    OxlinScript* step;   // the script after the body (for's), or NULL for none
    int code = 0;        // the code the body or the step gave, when not OK
    bool never = false;  // set when the condition is no such script: no pass ever runs here
};
// Where oxlinRunPasses stopped.
enum : int {
    OXLIN_PASSES_ENDED,    // a condition gave 0, its result written: the loop is over
    OXLIN_PASSES_AT_TEST,  // the next pass is the caller's, from its condition (nothing of it ran)
    OXLIN_PASSES_BODY,     // the body gave passes.code (not OK), the pass run up to there
    OXLIN_PASSES_STEP,     // the step gave passes.code (not OK)
};
// Runs whole passes, one after another, while the condition runs directly
// and the body and the step give OK.
int oxlinRunPasses(OxlinInterp* interp, OxlinPasses& passes);
struct OxlinExprPair;
// The same in expression mode for a condition text whose plan is one
// operator (passes.test unused): each pass tests the text by its pair as
// oxlinExprPairTruth does, while the mode stays, and runs the body and the
// step (when stepped: a for's, which may be empty) as oxlinEvalHeldScript
// runs them.
int oxlinRunPairPasses(OxlinInterp* interp, const char* text, OxlinExprPair& pair, OxlinPasses& passes,
                       bool stepped);
struct OxlinBracketCondition;
// The same for a condition holding brackets, tested by its kept form as
// oxlinBracketConditionTruth tests it (interp/expr.h).
int oxlinRunBracketPasses(OxlinInterp* interp, OxlinBracketCondition* cond, OxlinPasses& passes, bool stepped);

struct OxlinVarSlot;
// One pass of a loop over elements: the variable the slot finds (through
// oxlinSlotVar), when a plain one (no link, pointer, table or other kind),
// is given the n characters of text (which do not lie in its value) where it
// stands, an element that is a plain decimal of at most 18 characters kept
// as the integer too, and the body is evaluated as oxlinEvalScript
// evaluates it: its code (OXLIN_ERROR too when memory ran out for the
// element). -1, nothing done, for a variable of any other kind or none: the
// caller sets it by name and evaluates the body.
int oxlinRunElementPass(OxlinInterp* interp, OxlinVarSlot* slot, const char* text, size_t n, OxlinScript* body);

// A walk over a list of bare words (OxlinListIndex::bare), where each
// element begins known: the blanks before the next element's start (one at
// least), or the list's end, end it.
struct OxlinBareWalk {
    const char* list;        // the list text
    const uint32_t* starts;  // each element's first character, counted from the list's start
    uint32_t count;          // the elements
    uint32_t length;         // bytes of the list text
    uint32_t next = 0;       // the element the walk gives next
    int code = 0;            // the code the body gave, when not OK
};
// Element k (below the count) of the walk's list.
inline void oxlinBareElement(const OxlinBareWalk& w, uint32_t k, const char** start, size_t* length) {
    uint32_t at = w.starts[k];
    uint32_t end = k + 1 < w.count ? w.starts[k + 1] - 1 : w.length;
    while (end > at && w.list[end - 1] == ' ') end--;
    *start = w.list + at;
    *length = end - at;
}
// Runs passes of oxlinRunElementPass over the walk's elements from walk.next
// on, one after another, while the slot finds a plain variable and the body
// gives OK: OXLIN_PASSES_ENDED after the last, OXLIN_PASSES_BODY when the body
// gave walk.code (not OK) in the pass of element walk.next - 1, or
// OXLIN_PASSES_AT_TEST when the pass of element walk.next is the caller's
// (nothing of it ran).
int oxlinRunBarePasses(OxlinInterp* interp, OxlinVarSlot* slot, OxlinBareWalk& walk, OxlinScript* body);
// The most names oxlinRunGroupPasses gives elements to in a pass.
constexpr int OXLIN_GROUP_NAMES = 8;
// The same for a walk that gives count names (1 to OXLIN_GROUP_NAMES) an
// element each in a pass, slots[j] finding name j's variable: a pass runs
// only while a whole pass of elements remains and every slot finds a plain
// variable (all found before any is given its element, then given in
// order); OXLIN_PASSES_AT_TEST when the pass from element walk.next is the
// caller's (nothing of it ran).
int oxlinRunGroupPasses(OxlinInterp* interp, OxlinVarSlot* const* slots, int count, OxlinBareWalk& walk,
                        OxlinScript* body);

inline int oxlinEvalScript(OxlinInterp* interp, OxlinScript* script, int16_t substonly = 0, int16_t keepvars = 0) {
    return substonly || keepvars ? oxlinEvalScriptWith(interp, script, substonly, keepvars)
                                 : oxlinEvalPlain(interp, script);
}

// oxlinEvalScript of a script the caller holds for as long as it runs (a
// loop's body, held by its handler): the evaluation takes no hold of its own.
int oxlinEvalHeldScript(OxlinInterp* interp, OxlinScript* script);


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
