// Core only: the direct run of switch, which matches its value without the
// command's words.
//
// The form of `switch [OPTION...] WORD {PATTERN BODY ...}` or of `switch
// [OPTION...] WORD PATTERN BODY ...` (the options literal ones but -eval,
// every word but WORD a literal, the body braced; WORD a literal, a plain
// variable or a bracket of any command) is worked out once from its codes.
// A braced body's split (interp/switcharms.h) is the one the handler keeps
// with the literal, made here when the handler has not made it yet; pairs of
// words get a split of their own with the form. A run makes the value as the
// text road makes the word (a bracket runs where it stands; one that only
// reads, an operator or llength, lindex, split, list, dict get or a string
// form, is worked out by the caller's direct run, and its result is written
// only where the arm chosen does not replace it), sets `this` as the handler
// does (through a slot of its own), and matches and runs the arm as the
// handler would (oxlinRunSwitchArms), one level deeper. A variable
// that is missing or no plain one, or whose value is an option word, leaves
// the command to the text road before anything changed; a bracket whose
// result is one, or that redefined a command or began to watch, hands its
// result as the word to the text road (oxlinRunWords). Only inside a
// procedure or a handler (never at the top, where a return ends the script).
// The check build makes the value and sets `this` likewise (a lookup must
// find the record written, holding the value; a bracket worked out by the
// caller must give the text road's result), foretells the arm
// (oxlinPredictSwitchArm), lets the handler run on the words and stops when
// it chose another.
#pragma once
#include <cstdint>

#include "interp/interp.h"

struct OxlinScript;
struct OxlinCode;
struct OxlinSwitchForm;
struct OxlinSwitchBody;

// The form of the command of first code c, whose word is switch, or NULL for
// none.
OxlinSwitchForm* oxlinMakeSwitchForm(OxlinScript* script, OxlinCode& c);
void oxlinFreeSwitchForm(OxlinSwitchForm* form);

// The code of the form's value word when it is a bracket, else NULL.
OxlinCode* oxlinSwitchValueBracket(const OxlinSwitchForm& form);

// The form's pattern and body words, with their compiled forms.
const OxlinSwitchBody& oxlinSwitchFormArms(const OxlinSwitchForm& form);

// Runs the form as its handler would run the command: its result code, or
// -1 when the text road must run it (nothing changed). The caller has found
// the command word naming the handler under the current command epoch and
// nothing watching. worked: the value bracket's result (length bytes, no NUL
// needed after them), worked out by the caller, which ran the bracket as
// its direct run would (counted, the result's loan ended) but for writing
// the result; NULL when the bracket is to run here. The check build runs
// the bracket here all the same and stops when its result is another.
// nesting: the evaluations running now.
int oxlinRunSwitchForm(OxlinInterp* interp, OxlinSwitchForm& form, int32_t nesting, const char* worked = nullptr,
                       size_t length = 0);
