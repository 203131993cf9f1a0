// dumpmem: a listing of memory through the block registry (dump itself is
// in commands/common/dump.h).
#pragma once

struct OxlinInterp;

int oxlinCommandDumpmem(OxlinInterp* interp, int argc, char** argv, void* privdata);
