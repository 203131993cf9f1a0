// The interpreter record, call frames, variables, commands and result codes.
#pragma once
#include <cstdint>

#include "incw/sourceline.h"
#include "incw/variant.h"

struct Stack;
struct hash_table;
struct VariantList;
struct OxlinInterp;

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

struct OxlinVar {
    char* val;
    char* name;
    int32_t type;
    int32_t size;
    uint8_t is_pointer;
    uint8_t is_constant;
    uint8_t is_protected;
    uint8_t ignore_case;
    VariantList* list;
    VariantCell variant;
    int32_t level;
    OxlinVar* parent;
    Stack* stack;
    hash_table* table;
    OxlinVar* next;
    uint8_t changed;
    char* subscript;
};

struct OxlinCallFrame {
    int32_t level;
    int32_t argc;
    char** argv;
    OxlinVar* vars;
    OxlinCallFrame* caller;
    char* procname;
};

struct OxlinCmd {
    char* name;
    OxlinCmdProc handler;
    void* privdata;
    int16_t is_proc;
};

struct OxlinFormal {
    int32_t parts;  // 0 skipped, 1 name, 2 name and default
    char* name;
    char* def;
};

struct OxlinProc {
    char* args;
    char* body;
    int32_t formal_count;
    OxlinFormal* formals;
    int32_t refs;  // command names and running calls that hold it
};

struct OxlinInterp {
    int32_t level;
    OxlinCallFrame* callframe;
    OxlinCmd* commands;
    int32_t command_count;
    int16_t sorted;
    char* result;
    uint32_t result_len;
    int32_t command_counter;
    char* trace_line;
    int16_t tracing;
    char** trace_names;
    int32_t trace_count;
    int16_t watching;
    char** watch_names;
    int32_t watch_count;
    int32_t last_code;
    int32_t result_kind;
};

// Process-wide objects
extern OxlinInterp* _pglobal_interp;
extern Stack* _call_trace;
// The full path of the script file being run; empty when the script is not
// from a file.
extern char _script_path[261];
extern const char* const _type_name[12];
extern const char* const _error_table[8];

// Saves _source_line for the scope and restores it on every way out.
struct SourceLineGuard {
    int32_t saved;
    explicit SourceLineGuard(int32_t here) : saved(_source_line) { _source_line = here; }
    ~SourceLineGuard() { _source_line = saved; }
};

// Interpreter record and results
int oxlinInitInterp(OxlinInterp* interp);
int oxlinFreeInterp(OxlinInterp* interp);
int oxlinFreeCommands(OxlinInterp* interp);
void oxlinFreeProc(OxlinProc* proc);
int oxlinSetResult(OxlinInterp* interp, const char* text, int length);
const char* oxlinResultCodeName(OxlinInterp* interp, int code);
const char* oxlinVarKindName(int kind);
void oxlinCallTraceInit();

// Error reporting
int oxlinReportError(OxlinInterp* interp, const char* fmt, ...);
int oxlinReportMessage(OxlinInterp* interp, const char* msg);  // a plain text, never a format
void oxlinReportException(const char* name, const char* detail);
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
void oxlinFreeVar(OxlinVar* var);
