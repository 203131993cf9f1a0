// Queries and predicates: the info ensemble, the listings of commands,
// procedures and expression functions, the existence and value tests, subst
// and explain. Truth results are "1" and "0".
#pragma once
#include <cstdint>
#include <string>

struct OxlinInterp;

// A truth result.
inline const char* oxlinTruth(bool yes) { return yes ? "1" : "0"; }

// The folder that holds the command modules; nothing sets it, so info lib
// answers "/lib".
extern char _lib_dir[261];

// The info ensemble
int oxlinCommandInfo(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The parts of info that have their own files; each answers the handler's
// code. argv[0] is "info" and argv[1] the subcommand.
// vars and locals (the current frame) or globals (the global frame)
int oxlinInfoVars(OxlinInterp* interp, int argc, char** argv, bool globals);
int oxlinInfoArgs(OxlinInterp* interp, int argc, char** argv);
int oxlinInfoBody(OxlinInterp* interp, int argc, char** argv);
int oxlinInfoDefault(OxlinInterp* interp, int argc, char** argv);
int oxlinInfoArgcount(OxlinInterp* interp, int argc, char** argv);
int oxlinInfoLevel(OxlinInterp* interp, int argc, char** argv);     // level N
int oxlinInfoMemory(OxlinInterp* interp, const char* word);         // memtotal ... mempercentfree
int oxlinInfoDisks(OxlinInterp* interp);
int oxlinInfoDisksize(OxlinInterp* interp, int argc, char** argv);
int oxlinInfoDisktype(OxlinInterp* interp, int argc, char** argv);
int oxlinInfoMonitorCount(OxlinInterp* interp);
int oxlinInfoIsNetworked(OxlinInterp* interp);

// A name as a list element: braced when it holds a blank or a tab, "{}" when
// empty; appended to list with one blank before it when list is not empty.
void oxlinAppendName(std::string& list, const char* name);

// Listings and existence tests
int oxlinCommandCommands(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandProcs(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFunctions(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsCommand(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsProc(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDefined(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Variable tests
int oxlinCommandIsSet(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsConst(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsStatic(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsPointer(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsEmpty(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Value tests; the character classes tell their class by the command word
// (is_alpha, is_alnum, is_digit, is_lower, is_punct, is_space, is_upper,
// is_xdigit).
int oxlinCommandIsNull(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsNumeric(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsList(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsMod(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsCharClass(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Substitution and the expression explainer
int oxlinCommandSubst(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandExplain(OxlinInterp* interp, int argc, char** argv, void* privdata);
