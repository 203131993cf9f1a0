// Core only: the codes of a compiled script and the lookups they remember.
//
// Compiled script texts: a text cut into its tokens once, so that a body run
// many times is not tokenised again on every pass.
//
// A compiled script is the tokenizer's stream of one text, kept as an array
// of codes with everything the evaluator works out from the tokens alone
// already worked out: where each word begins, the subscript of a variable
// reference, whether a literal word is a number. A bracketed command keeps
// its own compiled script, made the first time it runs. Evaluating replays
// the codes in order with the evaluator's own rules, so every command before
// a parse error still runs and the error is reported where the tokenizer
// met it.
//
// The codes also remember what the evaluator found last time: the command a
// literal command word named (valid while the interpreter's command epoch
// stands) and the variable record a plain reference named (valid while the
// frame and the interpreter's variable epoch stand; interp/eval/core.h). Neither
// is ever trusted past those checks, and neither passes them in another
// interpreter than the one that filled it.
//
// The text belongs to the outermost script; inner scripts are ranges of it.
// Scripts are shared: a holder (the cache, a procedure, a running
// evaluation, a handler running a braced word) takes a reference with
// oxlinScriptHold and lets it go with oxlinScriptRelease; the last one frees
// the script. A reference to an inner script is one to the outermost, which
// frees the inner ones with itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interp/cmdtable.h"
#include "interp/script.h"
#include "interp/text/tokenizer.h"

struct OxlinVar;
struct OxlinCallFrame;
struct OxlinDirect;

// A code that is no token: the parse error that ended the text.
constexpr uint8_t OXLIN_CODE_PARSE_ERROR = 100;

// What a literal command word found in the command table.
struct OxlinCommandSlot {
    uint64_t epoch;       // the interpreter's command epoch at the lookup (no other interpreter
                          // ever stands at it); 0: never looked up
    OxlinCmdCall call;    // the command's handler, privdata and procedure mark
    bool found;           // the word named a command
};

// Where a plain variable reference found its record.
struct OxlinVarSlot {
    uint64_t epoch;         // the variable epoch of the lookup; 0: never looked up
    OxlinCallFrame* frame;  // the frame that was current
    uint64_t frame_serial;  // and its serial
    OxlinVar* var;          // the record found there
    std::string name;       // the name as oxlinGetVar takes it
    int8_t position = -1;   // the record's index in that frame's first records, when the name has no
                            // "::" and the frame's names were unique; else -1
    uint32_t shape = 0;     // that frame's shape when the record was one of the parameters leading
                            // its first records (OxlinCallFrame::shape); else 0
};

// One token of a compiled text.
struct OxlinCode {
    uint8_t type;          // PT_* of the token, or OXLIN_CODE_PARSE_ERROR
    bool newword;          // the token before it was a separator or a command end
    bool sep_before;       // a separator came directly before it
    bool before_quote;     // PT_EXPAND: directly followed by a double quote
    bool has_subscript;    // PT_VAR: an array subscript follows the name
    bool plain_name;       // PT_VAR: the name begins with neither "$" nor "{"
    bool numeric;          // PT_ESC, PT_STR: the text is a numeric command word
    bool is_set;           // PT_ESC, PT_STR: the text is "set"
    int32_t start;         // the token's text: offset from the script's text
    int32_t length;        // and its length (for a parse error: the error's offset)
    int32_t sub_start;     // PT_VAR with a subscript: the subscript's offset
    int32_t sub_length;    // and its length
    int32_t simple;        // the first piece of a command whose words are one piece each, with
                           // no expansion and no double reference: the command's
                           // word count (an PT_EOL follows its last word); else 0
    int32_t shaped;        // the first piece of another command whose pieces a direct run may take
                           // (interp/eval/direct.h): its piece count (an PT_EOL follows the last); else 0
    OxlinScript* inner;    // PT_CMD: the bracketed text compiled, once it has run
    union {
        OxlinCommandSlot* command;  // PT_ESC, PT_STR: the command the word named, once looked up
        OxlinVarSlot* var;          // PT_VAR with a plain name: the record found, once looked up
    };
    OxlinVarSlot* named;   // PT_ESC, PT_STR: the record a command found by this word as a variable
                           // name (oxlinGetWordVar), once looked up; else NULL
    OxlinDirect* direct;   // the first code of a short-road command: its direct form (interp/eval/direct.h)
                           // once worked out; NULL before
};

// A bracket whose text begins with a digit is its own value: nothing runs,
// and the word (and the result) is the text itself. text: the script's text.
inline bool oxlinBracketIsOwnValue(const char* text, const OxlinCode& bracket) {
    return bracket.length > 0 && text[bracket.start] >= '0' && text[bracket.start] <= '9';
}

struct OxlinScript {
    const char* text;              // the text (inside the outermost script's copy)
    int32_t length;                // its length
    OxlinScript* outer;            // the script holding the whole text; itself for that one
    std::string own;               // the outermost script: its copy of the text
    OxlinBracketEnds ends;         // the outermost script: known bracket ends of the text
    std::vector<OxlinCode> codes;  // the tokens, ending with PT_EOF or a parse error
    int32_t refs;                  // holders of the script
    uint64_t hash;                 // the cache's key of the text
    OxlinScript* next;             // the cache's next script in the same slot
    uint8_t all_direct = 0;        // how its commands may run directly, worked out on its first run
                                   // (kDirectPure, kDirectRuns, ... of interp/eval/direct.h); 0: not yet
    OxlinDirect* one = nullptr;    // a kDirectPure script of one command: that command's form (else NULL)
    int32_t first_command = 0;     // a kDirectPure or kDirectShort script: the index of its first
                                   // command's first code
    int32_t last_command = 0;      // and of its last command's
    bool sole_operator = false;    // a kDirectPure script of one command, an operator that runs no
                                   // script (its first code at first_command)
    bool sole_number = false;      // a kDirectShort script of one word, a plain decimal (its code at
                                   // first_command)
    bool sole_out_of_line = false; // a kDirectPure script of one command, an incr, if or lappend (whose
                                   // forms run out of line)
    OxlinWordForm* form = nullptr;  // what a handler worked out from the text as a word of its command
                                   // (interp/script.h), or NULL; freed with the script
    int32_t lent_start = 0;        // the outermost script: the innermost braced word of the text lent
                                   // to a running handler now (its text's offset), or those words'
                                   // span when one command was lent several
    int32_t lent_end = -1;         // and the offset where that span ends (a NUL stands there for
                                   // the while); -1: none lent
};

// A new outermost script of the text (a copy is taken), held once by the
// caller; NULL when memory ran out.
OxlinScript* oxlinCompileText(const char* text, size_t length);

// The compiled form of a bracketed command, made on its first run.
OxlinScript* oxlinInnerScript(OxlinScript* script, OxlinCode& code);

// Frees a script no holder holds any longer, with the inner scripts it made.
void oxlinFreeScript(OxlinScript* script);

// Lets go of every script the interpreter's cache holds.
void oxlinFreeScriptCache(OxlinInterp* interp);

// The same holds and releases as the face's, inline for the evaluator: on
// the outermost script, whichever part of it is named.
inline void oxlinHoldScriptHere(OxlinScript* script) {
    if (script) script->outer->refs++;
}
inline void oxlinReleaseScriptHere(OxlinScript* script) {
    if (script && --script->outer->refs <= 0) oxlinFreeScript(script->outer);
}
