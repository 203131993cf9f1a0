// Starting other programs and the process environment: shell, spawn,
// elevate, setenv and getenv (exec and @ are in exec.h).
#pragma once

struct OxlinInterp;

int oxlinCommandShell(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSpawn(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandElevate(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSetenv(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetenv(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The output of a child read from its pipe in blocks of up to 4096 bytes
// until the pipe reports its end; with echo each block is also written to
// standard output. A block whose first byte is zero is not kept. NULL when
// nothing was kept; the caller frees the text (strfree).
struct ProcessCapture;
char* ReadPipeOutput(ProcessCapture* child, int echo);
