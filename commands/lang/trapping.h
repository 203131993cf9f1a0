// Error trapping, termination, subroutines and jumps: try, catch, error, die,
// exit, stop, sub, gosub, call, K, expand, pipe, goto, goto_block, cmdcount,
// after and vwait (apply is in commands/common/apply.h).
//
// These commands steer evaluation through result codes: 1 error, 2 return,
// 3 break, 5 exit (ends every evaluation up to the program entry), 6 stop and
// 7 goto (caught by goto_block, otherwise travelling outward).
#pragma once

struct OxlinInterp;

int oxlinCommandTry(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCatch(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandError(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDie(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandExit(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStop(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSub(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGosub(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCall(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandK(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGoto(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGotoBlock(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandExpand(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandPipe(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCmdcount(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandAfter(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandVwait(OxlinInterp* interp, int argc, char** argv, void* privdata);
