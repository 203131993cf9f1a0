// Running operating-system commands: exec and @.
#pragma once

struct OxlinInterp;

int oxlinCommandExec(OxlinInterp* interp, int argc, char** argv, void* privdata);
