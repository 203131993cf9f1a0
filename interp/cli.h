// The interactive command line and its prompt.
#pragma once
#include <string>

struct OxlinInterp;

// The prompt template of the command line (at most 255 characters).
extern char _prompt_template[256];

// Shows the prompt, reads a line, preprocesses and evaluates it and shows
// its code, until a command ends with code 5, or the input ends while it
// comes from a pipe or a file. Answers the leading number of the last
// non-empty result (0 when none). host is the text of the prompt's $h.
int oxlinCli(OxlinInterp* interp, const char* host, const char* prompt_template);

// The prompt a template gives now: its codes replaced, without regard to
// case, in a fixed order ($s $c $f $g $h $d $t, the date macros, $k $l $p $n
// $u $_).
std::string oxlinCliPrompt(OxlinInterp* interp, const char* host, const char* prompt_template);

int oxlinCommandPrompt(OxlinInterp* interp, int argc, char** argv, void* privdata);
