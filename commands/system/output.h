// Text output to standard output and to streams: puts, echo, newline.
// Every line end written here is CR LF; nothing translates it.
#pragma once

struct OxlinInterp;

int oxlinCommandPuts(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandEcho(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandNewline(OxlinInterp* interp, int argc, char** argv, void* privdata);
