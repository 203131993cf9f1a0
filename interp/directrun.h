// The built-in handlers the evaluator may stand in for.
//
// A command of the operators, set, incr, lappend or append whose words the evaluator
// can work out itself (literal numbers, plain variables holding plain
// decimals, brackets of such operators; for lappend and append also literal texts and
// plain variables holding any text) runs without its words being assembled,
// as the handler would run it. So do an if of one braced operator condition
// and one braced body, a return of one word, an upvar or global of plain
// names (their links made as the handlers make them), a switch on a value
// word (its arms matched and run as the handler would), dict exists, get
// and set on a dictionary variable (answered from its table), string index,
// range and length of a variable's text, the string comparisons of two
// words (texts, variables and such brackets) and the character class tests
// of one such word, llength and lindex of a
// plain variable's list (answered from its kept index), split of a plain
// variable and list of such words, expr of such words (by the plan of its
// expression's shape), info exists of a variable or an element, a set of a
// bracket of any command (the bracket run as the text road runs it), and
// break and continue. A handler marks itself once, at start-up, as
// the built-in of its family; a command runs directly only while the handler
// its command word names is the marked one, so a renamed or redefined word
// runs as it is.
#pragma once

#include "interp/interp.h"

// The families of built-in handlers.
enum {
    OXLIN_BUILTIN_ARITH = 0,     // + - * / % of two plain decimals
    OXLIN_BUILTIN_RELATION = 1,  // > >= < <= == != of two plain decimals
    OXLIN_BUILTIN_SET = 2,       // set NAME VALUE on a plain variable or an element of a plain array
    OXLIN_BUILTIN_INCR = 3,      // incr NAME [STEP] on a plain variable holding a plain decimal
    OXLIN_BUILTIN_LAPPEND = 4,   // lappend NAME WORD... on a plain variable
    OXLIN_BUILTIN_IF = 5,        // if {OPERATOR} {BODY} inside a procedure or a handler
    OXLIN_BUILTIN_RETURN = 6,    // return WORD inside a procedure or a handler
    OXLIN_BUILTIN_UPVAR = 7,     // upvar [LEVEL] SOURCE LOCAL of plain names
    OXLIN_BUILTIN_GLOBAL = 8,    // global NAME... of plain names
    OXLIN_BUILTIN_DICT = 9,      // dict exists, get and set on a dictionary variable owning its table
    OXLIN_BUILTIN_STRING = 10,   // string index, range and length of a variable's text
    OXLIN_BUILTIN_STRCMP = 11,   // eq ne lt gt le ge and their case-blind forms, of two words
    OXLIN_BUILTIN_APPEND = 12,   // append NAME WORD... on a plain variable
    OXLIN_BUILTIN_SWITCH = 13,   // switch WORD {PATTERN BODY...} inside a procedure or a handler
    OXLIN_BUILTIN_LLENGTH = 14,  // llength $NAME of a plain variable
    OXLIN_BUILTIN_LINDEX = 15,   // lindex $NAME INDEX of a plain variable
    OXLIN_BUILTIN_SPLIT = 16,    // split $NAME SEPARATOR of a plain variable
    OXLIN_BUILTIN_LIST = 17,     // list WORD... of words a direct run works out
    OXLIN_BUILTIN_BREAK = 18,    // break and continue, by their command words
    OXLIN_BUILTIN_EXPR = 19,     // expr WORD... of an expression a plan stands for (interp/expr/exprplan.h)
    OXLIN_BUILTIN_INFO = 20,     // info exists NAME of a variable or an element
    OXLIN_BUILTIN_CHARCLASS = 21,  // is_alpha to is_xdigit of one word (interp/charclass.h)
    OXLIN_BUILTINS = 22
};

// Marks handler as the built-in of the family.
void oxlinMarkBuiltin(OxlinCmdProc handler, int family);
// The handler marked as the built-in of the family, or NULL.
OxlinCmdProc oxlinBuiltinOf(int family);
