// Core only: the expression scan on a text it may write to: a parenthesised group or a
// function argument is cut off in place with a NUL (put back afterwards), so
// nested groups are evaluated without copying the text at each level.
#pragma once
#include <cstdint>
#include <string>

struct OxlinInterp;

// As oxlinEvalExpression, on a writable text; *stop receives where the scan ended.
char* oxlinExprScan(OxlinInterp* interp, char* text, char** stop, int* error);

// As oxlinCalcFunct, on a writable text at (or blanks before) the "(";
// *stop receives the position of the closing ")" (or the end of the text).
char* oxlinExprCallFunct(OxlinInterp* interp, const char* name, char* text, char** stop);

// Expression scans running now (the bound of OXLIN_MAX_EXPR_NESTING counts them).
extern int32_t g_expr_nesting;
inline int32_t oxlinExprNesting() { return g_expr_nesting; }

// A recording of a scan (interp/expr/exprplan.cpp): the operator commands
// the scan would run and the operands it would resolve, in order.
struct OxlinExprRecorder;

// Scans the writable text as oxlinExprScan would, running nothing and
// reporting nothing: each operator command and each resolution of a scan's
// last operand goes to the recording instead. Answers the value's token (a
// heap string), or NULL once the recording failed (the scan takes a road a
// recording cannot stand for: a ternary, a function, a failure).
char* oxlinExprRecordScan(OxlinInterp* interp, char* text, OxlinExprRecorder* rec);

// The recording's side, called by the scan. The operator command the scan
// would run: false when no recording can stand for it, else token is what
// the scan keeps as its result.
bool oxlinRecordCommand(OxlinExprRecorder* rec, const std::string& command, std::string& token);
// The last operand of a scan, which the scan would resolve: false when no
// recording can stand for its resolution.
bool oxlinRecordResolve(OxlinExprRecorder* rec, const std::string& operand);
// A scan begins with nesting scans running outside it.
void oxlinRecordDepth(OxlinExprRecorder* rec, int32_t nesting);
// The scan took a road the recording cannot stand for.
void oxlinRecordFailed(OxlinExprRecorder* rec);

// The operator command "+ A B", "- A B" or "* A B" of the scan, its operands
// numbers of at most nine characters (digits, at most one point, an optional
// "-" first), run as its evaluation would run it while the operator's word
// names the arithmetic built-in and nothing watches: the command counted,
// its result the interpreter's, the result's kind 0. Its code, or -1 when
// the command must be evaluated, nothing having changed.
int oxlinExprNumberOperator(OxlinInterp* interp, const std::string& command);

// The expr command of three words "A OP B" (argc 4), OP one of +, - and *,
// A and B unsigned numbers of at most nine characters, one of them with a
// point, run as the operator command the scan of its words would run (as
// oxlinExprNumberOperator runs it), while no variable can be named by a
// number: true with the command's code; false when road (the command's run
// on its words) must run it, nothing having changed. The check build runs
// road and compares.
bool oxlinNumberExpr(OxlinInterp* interp, int argc, char** argv, int (*road)(OxlinInterp*, int, char**), int* code);
