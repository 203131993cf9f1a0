// Numeric and value commands: statistics, rounding and parts of numbers,
// conversions and casts, tests, random numbers, grouping and characters.
//
// Words are read with the language's number readings (interp/numread.h) and
// the radix rules of the number model (commands/lang/numbermodel.h).
#pragma once

struct OxlinInterp;

// Statistics, rounding and parts (numparts.cpp)
int oxlinCommandMean(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMedian(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMode(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMinMax(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCeil(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandAtof(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFtoa(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFmod(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRound(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFPart(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFraction(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandPrecision(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandVfract(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Conversions, tests, random numbers and characters (numeric.cpp)
int oxlinCommandHextoint(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTypeCast(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandAll(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandAny(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandInrange(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandBool(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFib(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandBit(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRnd(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRndseq(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSrand(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandComma(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandChr(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandAsc(OxlinInterp* interp, int argc, char** argv, void* privdata);
