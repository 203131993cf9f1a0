// The language commands: operators and interpreter options.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interp/storevar.h"  // oxlinStoreVarText, oxlinStoreVarNumber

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

