// The language commands: operators and interpreter options.
#pragma once
#include <cstddef>
#include <cstdint>

struct OxlinInterp;
struct OxlinVar;

// Operators; each handler tells its operator by the command word.
int oxlinCommandMathOp(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRelational(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCombiMath(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStrRelational(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandNot(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIncr(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTriplePlus(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Interpreter options
int oxlinCommandOption(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandAutoexec(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Gives a variable found by name (var, looked up as name) a new value text of
// len characters, marks it changed and writes it through its links. A plain
// variable is written in place when the text fits; element links and other
// kinds go through oxlinSetVar. 0 written, 1 refused.
int oxlinStoreVarText(OxlinInterp* interp, OxlinVar* var, const char* name, const char* text,
                      size_t len);
// The same for the decimal text of value: a plain variable keeps the integer
// beside its new text.
int oxlinStoreVarNumber(OxlinInterp* interp, OxlinVar* var, const char* name, const char* text, size_t len,
                        int64_t value);
