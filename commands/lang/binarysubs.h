// The subcommands of binary that read their input as a text or a variable's
// bytes and need no variable of their own first (binarycodes.cpp). Each
// answers the handler's code; argv[0] is "binary", argv[1] the subcommand.
#pragma once

struct OxlinInterp;

int oxlinBinaryTohex(OxlinInterp* interp, int argc, char** argv);
int oxlinBinaryFromhex(OxlinInterp* interp, int argc, char** argv);
int oxlinBinaryBase64(OxlinInterp* interp, int argc, char** argv);
