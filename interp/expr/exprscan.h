// Core only: the expression scan on a text it may write to: a parenthesised group or a
// function argument is cut off in place with a NUL (put back afterwards), so
// nested groups are evaluated without copying the text at each level.
#pragma once

struct OxlinInterp;

// As oxlinEvalExpression, on a writable text; *stop receives where the scan ended.
char* oxlinExprScan(OxlinInterp* interp, char* text, char** stop, int* error);

// As oxlinCalcFunct, on a writable text at (or blanks before) the "(";
// *stop receives the position of the closing ")" (or the end of the text).
char* oxlinExprCallFunct(OxlinInterp* interp, const char* name, char* text, char** stop);
