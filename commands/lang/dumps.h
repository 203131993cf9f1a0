// The dump commands: a variable's record and bytes, the held program in the
// pager, and a listing of memory through the block registry.
#pragma once
#include <cstdint>

struct OxlinInterp;

int oxlinCommandDump(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDumpmem(OxlinInterp* interp, int argc, char** argv, void* privdata);
