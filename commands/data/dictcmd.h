// The subcommands of the dict command, one handler each. Every handler takes
// the command's words as they came: argv[0] the command word, argv[1] the
// subcommand; the word counts are checked before it runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct OxlinInterp;
struct OxlinVar;

// The result kind that a dictionary result carries to the set taking it.
constexpr int32_t DICT_RESULT_KIND = 7;

// The elements of a list text (the general splitter), an empty one as "".
std::vector<std::string> dict_elements(const char* text);
// The variable when it is a dictionary with a table; else NULL.
OxlinVar* dict_table_var(OxlinInterp* interp, const char* name);
// Sets the result text and its kind.
int dict_result(OxlinInterp* interp, const std::string& text, int32_t kind);
// Sets a plain variable to a value, as the loops and with do; 0 done, 1 when
// the variable is a constant, of another kind or cannot be made.
int dict_set_plain(OxlinInterp* interp, const char* name, const char* value);

// A nested text for a key path: the first key, then each further key opening
// a brace, then the value, then the braces closed; every word as a
// dictionary text writes it. keys a b and value 1 give "a {b 1}".
std::string oxlinDictNestedText(char** keys, int32_t count, const char* value);
// Stores value at the key path inside a dictionary text, level by level: the
// first pair whose key equals the key word (byte for byte) is followed into,
// or, for the last key, gets the value; a missing key is appended with the
// nested text of the remaining keys. Each level is written again as a
// dictionary text into out. 0 when a level has an odd number of elements
// (out is then unspecified), 1 done.
int oxlinDictSetPath(const char* text, char** keys, int32_t count, const char* value, std::string& out);

// Variable subcommands
int dict_create(OxlinInterp* interp, int argc, char** argv);
int dict_set(OxlinInterp* interp, int argc, char** argv);
int dict_unset(OxlinInterp* interp, int argc, char** argv);
int dict_exists(OxlinInterp* interp, int argc, char** argv);
int dict_size(OxlinInterp* interp, int argc, char** argv);
int dict_clear(OxlinInterp* interp, int argc, char** argv);
int dict_lappend(OxlinInterp* interp, int argc, char** argv);
int dict_append(OxlinInterp* interp, int argc, char** argv);
int dict_with(OxlinInterp* interp, int argc, char** argv);
// Reports
int dict_walk(OxlinInterp* interp, int argc, char** argv);
int dict_debug(OxlinInterp* interp, int argc, char** argv);
int dict_info(OxlinInterp* interp, int argc, char** argv);
// Value subcommands
int dict_get(OxlinInterp* interp, int argc, char** argv);  // get and filter
int dict_item(OxlinInterp* interp, int argc, char** argv);
int dict_keys(OxlinInterp* interp, int argc, char** argv);
int dict_values(OxlinInterp* interp, int argc, char** argv);
int dict_merge(OxlinInterp* interp, int argc, char** argv);
int dict_remove(OxlinInterp* interp, int argc, char** argv);
int dict_replace(OxlinInterp* interp, int argc, char** argv);
int dict_for(OxlinInterp* interp, int argc, char** argv);
int dict_map(OxlinInterp* interp, int argc, char** argv);
