// The interpreter record, call frames, variables, commands and result codes;
// results and error reporting; variables and call frames by name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "incw/copybytes.h"
#include "incw/sourceline.h"
#include "incw/variant.h"

struct Stack;
struct hash_table;
struct VariantList;
struct OxlinInterp;
struct OxlinScript;
struct OxlinCore;
struct OxlinNameIndex;
struct OxlinDictKept;
struct OxlinListIndex;

// Result codes of every handler and of the evaluator.
enum {
    OXLIN_OK = 0,
    OXLIN_ERROR = 1,
    OXLIN_RETURN = 2,
    OXLIN_BREAK = 3,
    OXLIN_CONTINUE = 4,
    OXLIN_EXIT = 5,
    OXLIN_STOP = 6,
    OXLIN_GOTO = 7,
    OXLIN_DEFINED = 8
};

// Variable kinds; the names are in _type_name.
enum {
    OXLIN_VAR_AUTO = 0,
    OXLIN_VAR_CONST = 1,
    OXLIN_VAR_ARRAY = 2,
    OXLIN_VAR_STRUCT = 3,
    OXLIN_VAR_FIELD = 4,
    OXLIN_VAR_POINTER = 5,
    OXLIN_VAR_VARIANT = 6,
    OXLIN_VAR_DICT = 7,
    OXLIN_VAR_STACK = 8,
    OXLIN_VAR_UNKNOWN = 9,
    OXLIN_VAR_LIST = 10
};

typedef int (*OxlinCmdProc)(OxlinInterp* interp, int argc, char** argv, void* privdata);
// Enters the built-in words into an interpreter (commands/register.h); 0, or
// 1 when memory ran out.
typedef int (*OxlinRegisterWords)(OxlinInterp* interp, int leave_out_exit);

// One variable of a call frame.
struct OxlinVar {
    char* val;             // the value text (heap), "<array>" for an array
    char* name;            // the name without any leading "::" (heap)
    int32_t type;          // the kind, OXLIN_VAR_*
    int32_t size;          // the value's length, or a struct member's width in bytes
    uint8_t is_pointer;    // val holds an address (a pointer or a struct member)
    uint8_t is_constant;   // const: assignments are refused
    uint8_t is_protected;  // static: unset refuses it
    uint8_t ignore_case;   // an array whose keys match without regard to case
    uint8_t changed;       // set by each write
    VariantList* list;     // a struct's member variables
    VariantCell variant;   // a variant variable's cell
    int32_t level;         // level of the frame that made it
    OxlinVar* parent;      // the variable a link stands for, or NULL
    Stack* stack;          // a stack variable's stack (shared by its links)
    hash_table* table;     // an array's or dictionary's items (shared by its links)
    OxlinVar* next;        // the variable made before it in the same frame
    char* subscript;       // an element link's key in its parent array (heap), or NULL
    uint32_t serial;       // names the record for the block registry; never reused, 0 until given
    uint32_t generation;   // counts the value texts the record has held (oxlinTakeValue)
    uint32_t capacity;     // bytes of the value buffer, terminator included; 0: its text's length + 1
    uint32_t block;        // a struct's or member's block: its first address in the registry, 0 none
    uint32_t offset;       // a member's first byte, counted from the start of its struct's block
    uint32_t text_length;  // the value's length, while length_stamp is generation + 1
    uint32_t length_stamp; // generation + 1 of the value text_length counts; 0: not known
    uint32_t number_stamp; // generation + 1 of the value number was read from; 0: not known
    int64_t number;        // the value read as a plain decimal, while number_stamp is generation + 1
    uint32_t room;         // bytes of val's buffer known to be usable, terminator included (never
                           // more than the allocator gave; every writer that gives val another
                           // buffer sets it); 0: not known
    uint32_t list_stamp;   // generation + 1 of the value text elements describes; 0: none does
    OxlinDictKept* dict;   // a dictionary's kept text and what is known of its items
                           // (interp/dicttext.h; owned), or NULL
    OxlinListIndex* elements;  // where the value's list elements start (interp/listindex.h; owned),
                               // current while list_stamp is generation + 1; or NULL
};

// Records a frame keeps by the order they were made in (OxlinCallFrame::first).
constexpr int OXLIN_FRAME_FIRST = 10;

// One level of variable scope: the global frame, or one procedure call.
struct OxlinCallFrame {
    int32_t level;           // 0 for the global frame, one more per call
    int32_t argc;            // word count of the command running in this frame
    char** argv;             // its words (the evaluator's, not owned)
    OxlinVar* vars;          // the frame's variables, newest first
    OxlinCallFrame* caller;  // the enclosing frame, NULL for the global one
    char* procname;          // the procedure running here (heap), NULL at level 0
    OxlinCallFrame* older;   // the live frame made just before it (see OxlinInterp::innermost)
    uint64_t serial;         // names the frame; never reused (0 for a frame made elsewhere)
    char* spare_name;        // a released procname buffer kept for the next one (heap), or NULL
    uint32_t spare_room;     // bytes of spare_name's buffer; without one, of procname's (0: not known)
    OxlinNameIndex* index;   // the variables by name, once there are many (interp/vars/nameindex.h), or NULL
    OxlinVar* first[OXLIN_FRAME_FIRST];  // the records made first in the frame, in the order made (a
                                         // procedure's parameters lead); NULL once gone or never made
    OxlinVar** spare;        // a frame kept for the next call of a procedure: the records the last call
                             // made in the places among the first ones after the parameters, each kept
                             // for the record the next call makes there if of the same name
                             // (interp/vars/records.h), OXLIN_FRAME_FIRST entries (heap, kept with the
                             // frame record once made); no variables of the frame; NULL: none yet
    bool spared;             // an entry of spare may hold a record (else none does)
    uint32_t shape;          // a procedure's call whose first records are its parameters', in order:
                             // the descriptor's shape (OxlinProc::shape); else 0
    uint8_t shaped;          // how many records lead so (the parameters); 0 without a shape
    uint8_t made;            // records made in the frame, counted up to OXLIN_FRAME_FIRST
    bool repeats;            // a name may have two records in the frame (else each name has one)
};

// How a command takes a word that is exactly one plain variable's value
// (interp/wordloan.h): a mark of the row that dispatches it.
enum OxlinWordUse : uint8_t {
    OXLIN_WORDS_COPIED = 0,  // as a copy among the evaluator's words
    OXLIN_WORDS_READ = 1,    // it only reads its words: it may be lent the variable's own text
    OXLIN_WORDS_BY_ROW = 2,  // an ensemble: the subcommand row it runs decides (oxlinRunRow)
    OXLIN_WORDS_TABLE = 3,   // as READ, and a dictionary variable's word may come with its text
                             // not made yet; an ensemble: as BY_ROW (interp/wordloan.h)
};

// One command of the table.
struct OxlinCmd {
    char* name;            // the command word (heap)
    OxlinCmdProc handler;  // what runs it
    void* privdata;        // handed to the handler; a procedure's OxlinProc
    int16_t is_proc;       // 1 for a procedure: privdata is its descriptor
    OxlinWordUse words = OXLIN_WORDS_COPIED;  // how its handler takes a variable's value as a word
};

// One parameter of a procedure.
struct OxlinFormal {
    int32_t parts;  // 0 skipped, 1 name, 2 name and default
    char* name;     // the parameter's name (heap)
    char* def;      // its default (heap), NULL for none or an empty one
    bool direct;    // a call makes its record in the new frame without a lookup: the name
                    // has no "::" and no earlier parameter has it
    bool rest;      // the last parameter, named "args": it takes the remaining words
    uint32_t name_length;  // bytes of name
    uint32_t def_length;   // bytes of def (0 for none)
};

// A procedure's descriptor, the privdata of its command.
struct OxlinProc {
    char* args;            // the parameter list as written (heap)
    char* body;            // the body text (heap)
    int32_t formal_count;  // entries in formals
    OxlinFormal* formals;  // the parameters in order
    int32_t refs;          // command names and running calls that hold it
    OxlinScript* compiled; // the body compiled, once it has run
    OxlinCallFrame* kept;  // frames of calls that ended, each with its parameters' records, for the
                           // next calls (linked by caller; interp/procs/proc.cpp); NULL: none
    int8_t kept_count;     // frames in kept
    int8_t bound;          // 0: not worked out; 1 + the parameters a call binds, when each gets its
                           // record without a lookup and there are few enough to keep (the first of
                           // them among the frame's first records); -1: not so
    uint32_t shape;        // with bound worked out and not -1: a number no other descriptor has had,
                           // which the frames of its calls show (OxlinCallFrame::shape); else 0
};

// The handlers and routines of the layers above the core that the core runs
// itself. The registration of the built-in words installs them into the
// interpreter it fills; a NULL entry means the interpreter has none.
struct OxlinHooks {
    OxlinCmdProc exec;                  // runs a word that names no command, while autoexec is on
    OxlinCmdProc unset;                 // the unset command, which oxlinUnsetArray runs
    OxlinRegisterWords register_words;  // the built-in words, for interpreters the core makes
};

// One interpreter.
struct OxlinInterp {
    int32_t level;              // nesting level shown by the trace
    OxlinCallFrame* callframe;  // the current frame; the global one at the end of the chain
    OxlinCmd* commands;         // the command table, sorted by name in byte order
    int32_t command_count;      // records in commands
    int16_t sorted;             // the table is in order and may be searched
    char* result;               // the result text (heap)
    uint32_t result_len;        // its length
    uint32_t result_room;       // bytes of the result's buffer, kept from one result to the next
    int32_t command_counter;    // commands dispatched so far
    uint32_t reports;           // failures reported into ::errorMsg so far (wraps around)
    char* trace_line;           // the traced command's words as list text (heap)
    int16_t tracing;            // commands named in trace_names are traced
    char** trace_names;         // the traced command words ("*": all)
    int32_t trace_count;        // entries in trace_names
    int16_t watching;           // the single-step prompt shows the watched variables
    char** watch_names;         // the watched variable names
    int32_t watch_count;        // entries in watch_names
    int32_t last_code;          // code of the last source or expression evaluation
    int32_t result_kind;        // 7: the result is a dictionary for the next set; else 0
    OxlinHooks hooks;           // what the core runs of the commands above it
    // The newest live frame. From it the frames' older links reach every live
    // frame, also those that uplevel hides from the current frame's chain.
    OxlinCallFrame* innermost;
    OxlinCore* core;  // what the evaluator keeps between calls (its own, made by oxlinInitInterp)
};

// Process-wide objects
extern OxlinInterp* _pglobal_interp;
extern Stack* _call_trace;
// The full path of the script file being run; empty when the script is not
// from a file.
extern char _script_path[261];
// Set while a script from a file runs at the interactive command line's
// request (run, or a line that sources one); load and run refuse then.
extern int32_t _script_running;
extern const char* const _type_name[12];
extern const char* const _error_table[8];

// Saves _source_line for the scope and restores it on every way out.
struct SourceLineGuard {
    int32_t saved;  // the value to put back
    explicit SourceLineGuard(int32_t here) : saved(_source_line) { _source_line = here; }
    ~SourceLineGuard() { _source_line = saved; }
};

// Interpreter record and results
int oxlinInitInterp(OxlinInterp* interp);
int oxlinFreeInterp(OxlinInterp* interp);
int oxlinFreeCommands(OxlinInterp* interp);
void oxlinFreeProc(OxlinProc* proc);
int oxlinSetResult(OxlinInterp* interp, const char* text, int length);
// The empty text becomes the result (oxlinSetResult with "").
inline void oxlinClearResult(OxlinInterp* interp) {
    if (interp->result && interp->result_room) {
        interp->result[0] = 0;
        interp->result_len = 0;
    } else {
        oxlinSetResult(interp, "", 0);
    }
}
// oxlinSetResult for a short text of length bytes (length >= 1) that does
// not lie in the result itself: copied straight into the result's buffer
// when it fits.
inline int oxlinSetShortResult(OxlinInterp* interp, const char* text, uint32_t length) {
    if (interp->result && length < interp->result_room && length < 16 && interp->result_room <= 4096) {
        char* r = interp->result;
        oxlinCopyBytes(r, text, length);
        r[length] = 0;
        interp->result_len = length;
        return 0;
    }
    return oxlinSetResult(interp, text, (int)length);
}
// oxlinSetShortResult of one character c (not NUL).
inline void oxlinSetCharResult(OxlinInterp* interp, char c) {
    if (interp->result && interp->result_room >= 2 && interp->result_room <= 4096) {
        interp->result[0] = c;
        interp->result[1] = 0;
        interp->result_len = 1;
        return;
    }
    const char text[2] = {c, 0};
    oxlinSetResult(interp, text, 1);
}
// The decimal text of value becomes the result; answers 0.
int oxlinSetIntResult(OxlinInterp* interp, int64_t value);
const char* oxlinResultCodeName(OxlinInterp* interp, int code);
const char* oxlinVarKindName(int kind);
void oxlinCallTraceInit();

// Error reporting
int oxlinReportError(OxlinInterp* interp, const char* fmt, ...);
int oxlinReportMessage(OxlinInterp* interp, const char* msg);  // a plain text, never a format
void oxlinReportException(const char* name, const char* detail);
// The report of an exception that left a command: "WORD: Unhandled exception",
// with the command word as its note.
void oxlinReportUnhandled(const char* word);
void oxlinSetErrorCode(OxlinInterp* interp, int index, const char* name);
int oxlinWrongArgs(OxlinInterp* interp, int argc, char** argv);
int oxlinPrintVisible(char replacement, const char* fmt, ...);

// Variables and call frames
OxlinVar* oxlinGetVar(OxlinInterp* interp, const char* name, int scope);
OxlinVar* oxlinGetVarGlob(OxlinInterp* interp, const char* pattern, int nocase, int scope);
int oxlinSetVar(OxlinInterp* interp, const char* name, const char* value, int spare);
int oxlinSetConst(OxlinInterp* interp, const char* name, const char* value, int prot, int overwrite);
int oxlinVarExists(OxlinInterp* interp, const char* name);
int oxlinSetVarKind(OxlinInterp* interp, const char* name, int kind);
int oxlinSetVarSize(OxlinInterp* interp, const char* name, int size);
int oxlinSetVarPointer(OxlinInterp* interp, const char* name, int flag);
void oxlinUpdateLinks(OxlinVar* var);
OxlinCallFrame* oxlinFrameAtLevel(OxlinInterp* interp, int level);
void oxlinDropCallFrame(OxlinInterp* interp);
// The two variables exchange their names (the records stay where they are).
void oxlinSwapVarNames(OxlinInterp* interp, OxlinVar* a, OxlinVar* b);

// The one way a variable record gets a new value text. The record takes the
// owned buffer (bytes long, terminator included; 0 when that is its text's
// length + 1), frees the old one and starts a new value generation, which
// ends every script-visible address into the old value (interp/blocks.h).
// Neither touches the changed mark or the size field.
void oxlinTakeValue(OxlinVar* var, char* owned, uint32_t bytes);
// A copy of text (NULL: the empty text) becomes the value; 1 when memory ran
// out (the old value stays), else 0.
int oxlinSetValue(OxlinVar* var, const char* text);
// The same for a text whose length (up to its terminator) is known.
int oxlinSetValueOf(OxlinVar* var, const char* text, size_t len);
// The value text was rewritten inside its own buffer by a command that gives
// the variable a new value (not a raw write through an address): a new
// generation all the same.
inline void oxlinValueRewritten(OxlinVar* var) { var->generation++; }
// The value's length, known without counting when the last writer told it.
// Every writer that changes the text without a new generation (oxlinTakeValue,
// oxlinSetValue, oxlinValueRewritten all start one) must tell the new length
// or forget it; either also forgets the integer and the list index kept
// beside the text (a writer that knows the index still holds makes it
// current again: interp/listindex.h).
#ifdef KESMOOR_CACHE_CHECK
// The check build: stops when a kept length is not the text's.
void oxlinCheckLength(const OxlinVar* var, size_t kept);
#endif
inline size_t oxlinValueLength(const OxlinVar* var) {
    if (!var->val) return 0;
    uint32_t n = var->text_length;
    // The text must still end there (a writer that cut it short in place
    // without telling leaves a terminator before that place).
    if (var->length_stamp == var->generation + 1 && var->val[n] == 0 && (n == 0 || var->val[n - 1] != 0)) {
#ifdef KESMOOR_CACHE_CHECK
        oxlinCheckLength(var, n);
#endif
        return n;
    }
    return strlen(var->val);
}
inline void oxlinKnowLength(OxlinVar* var, size_t length) {
    var->text_length = (uint32_t)length;
    var->length_stamp = length <= UINT32_MAX ? var->generation + 1 : 0;
    var->number_stamp = 0;
    var->list_stamp = 0;
}
inline void oxlinForgetLength(OxlinVar* var) { var->length_stamp = var->number_stamp = var->list_stamp = 0; }
// The value text of the current generation reads as the plain decimal value
// (interp/numread.h): a writer that made the text from the number tells it.
inline void oxlinKnowNumber(OxlinVar* var, int64_t value) {
    var->number = value;
    var->number_stamp = var->generation + 1;
}

// A link reached from a frame of another level reads its target's value
// anew (every lookup does this with the record it finds).
void oxlinRefreshLink(OxlinInterp* interp, OxlinVar* var);
