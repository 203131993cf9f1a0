// The subcommands of the array command, one handler each; every one takes
// the command's words as they came and the options found in them.
#pragma once
#include <string>

struct OxlinInterp;
struct OxlinVar;

struct ArrayOptions {
    bool complain;  // no -nocomplain
    bool pair;      // -pair
    bool nocase;    // -nocase
};

// Messages that only a complaining call in verbose or debug mode shows.
bool array_verbose(const ArrayOptions& opt);

// The variable, when it exists and has a table; else NULL.
OxlinVar* array_var(OxlinInterp* interp, const char* name);

// An element text as a list element: braced when it holds a blank or a tab.
void array_append_item(std::string& out, const char* text);

int array_get_names(OxlinInterp* interp, int argc, char** argv, const ArrayOptions& opt, bool names);
int array_sort_list(OxlinInterp* interp, int argc, char** argv, const ArrayOptions& opt, bool sort);
int array_unset(OxlinInterp* interp, int argc, char** argv, const ArrayOptions& opt);
int array_walk(OxlinInterp* interp, int argc, char** argv);
int array_setint(OxlinInterp* interp, int argc, char** argv);
int array_append(OxlinInterp* interp, int argc, char** argv);
int array_blank(OxlinInterp* interp, int argc, char** argv);
