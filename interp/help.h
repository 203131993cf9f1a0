// The help system: topics of the help file.
#pragma once

struct OxlinInterp;

int oxlinCommandHelp(OxlinInterp* interp, int argc, char** argv, void* privdata);
