// Conversions between arrays and texts or lists: string_to_array,
// array_to_string, list_to_array and array_to_list. Elements that they number
// have the decimal keys "0", "1", ...
#pragma once

struct OxlinInterp;

int oxlinCommandStringToArray(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandArrayToString(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandListToArray(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandArrayToList(OxlinInterp* interp, int argc, char** argv, void* privdata);
