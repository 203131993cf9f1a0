// apply, which lmap runs for each element as well.
#pragma once

struct OxlinInterp;

// apply {PARAMS BODY ?NAMESPACE?} ?ARG ...?: defines the pair as a
// temporary procedure, runs it with the arguments and removes it again;
// answers the procedure's code.
int oxlinCommandApply(OxlinInterp* interp, int argc, char** argv, void* privdata);
