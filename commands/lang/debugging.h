// Tracing and debugging: the trace and watch name lists, the debug switch,
// single-stepping, assertions, the echo and heap probes, util and the
// interactive command line inside a script. The evaluator, the step prompt
// and the error reporter read what these commands set (interp/eval/trace.h,
// interp/options.h).
#pragma once

struct OxlinInterp;

int oxlinCommandTrace(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandWatch(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDebug(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandHaltResume(OxlinInterp* interp, int argc, char** argv, void* privdata);  // halt, resume
int oxlinCommandAssert(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDummy(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCheckheap(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUtil(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCli(OxlinInterp* interp, int argc, char** argv, void* privdata);
