// The arms of a switch: its body split into pattern and body words, the
// rules by which a pattern matches the value, and the run of the arm chosen,
// for the switch handler and its direct run alike.
//
// A body split once is kept with the braced literal it came from (as a word
// form, interp/script.h) together with each braced body's compiled form and
// an index of its patterns for exact matching: a value that the rules compare
// as text or as an integer finds its arm there without a walk. The walk of
// the arms in order is the rule; the index answers only where the walk must
// give the same arm (no pattern read as a variable or as a decimal with a
// point, a default pattern only last, the value no text the walk reads
// otherwise), and the check build walks every time and stops when the two
// differ.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interp/script.h"

struct OxlinInterp;
struct OxlinScript;

// How the patterns match the value, as the options say.
struct OxlinSwitchMode {
    bool glob = false;    // -glob: wildcard patterns
    bool nocase = false;  // -nocase: letters match in any case
    bool eval = false;    // -eval: each pattern is an expression, its value compared
};

// Reads an option word of switch into the mode: false for a word that is no
// option (a value or a body beginning with "-"). "--" is one, changing nothing.
bool oxlinSwitchOption(const char* word, OxlinSwitchMode& mode);

// One entry of a body's index of patterns.
struct OxlinSwitchKey {
    uint64_t hash;         // the key's hash (0: the entry is free)
    union {
        const char* text;  // a text key: the pattern's text
        int64_t number;    // a number key: the integer the pattern reads as
    };
    uint32_t length;       // a text key: its text's length
    int32_t arm;           // the pattern's word index
    uint8_t tag;           // what the key stands for (switcharms.cpp)
};

// The pattern and body words of a switch, with what each reads as.
struct OxlinSwitchBody : OxlinWordForm {
    std::vector<std::string> words;     // the words (in a split body an empty one is "{}", as the
                                        // splitter keeps it)
    std::vector<OxlinScript*> scripts;  // each word's compiled form when it is a braced word kept with
                                        // the body's compiled form; else NULL
    std::vector<uint8_t> kinds;         // what each word reads as (its number kinds, default, "-")
    std::vector<const char*> texts;     // each word's text
    std::vector<OxlinSwitchKey> index;  // the patterns' index for exact matching (a power of two of
                                        // entries), empty when the walk must answer every value
    std::vector<std::string> folded;    // each pair's pattern in lower case, the index's key for
                                        // -nocase (empty for a pattern whose body is "-")
    bool dashed = false;                // the index holds a pattern whose body is "-"
    std::vector<int32_t> byte_arms;     // with an index, once values of one byte have been met often:
                                        // the arm exact matching as written chooses for each such
                                        // value (by its byte; switcharms.cpp), else empty
    mutable uint32_t byte_runs = 0;     // the values of one byte met before byte_arms was made
};

// The marker of the bodies kept as word forms.
extern const char oxlin_switch_body;

// Splits the text of a switch body (length bytes, or to a NUL before them)
// into its words, with where each braced word's text starts in it (-1 for
// the others). keepempty: an empty word becomes "{}".
void oxlinSplitSwitchText(const char* text, size_t length, int keepempty, std::vector<std::string>& words,
                          std::vector<int32_t>& starts);

// A new body of the words, with their kinds, and with their index when it
// is to be kept (a body split for one run walks its arms); no compiled forms
// yet. NULL when memory ran out.
OxlinSwitchBody* oxlinMakeSwitchBody(std::vector<std::string>&& words, bool kept);

// The split body of the braced body word of the running command: the one
// kept with the word, or split now and kept with it (the scripts found),
// or, when the word is no braced literal of the running script, split now
// and given to owned. The check build splits a kept one again and stops
// when the words differ.
OxlinSwitchBody* oxlinSwitchBodyOf(OxlinInterp* interp, const char* body, std::unique_ptr<OxlinSwitchBody>& owned);

// Matches the value against the pairs (pair_words pattern and body words:
// a body's texts, or the words of the command) as the mode says and runs the
// arm chosen: its code, the result as the handler leaves it. value_length:
// the value's bytes (to its NUL). body: what the
// words read as, with their compiled forms and index, or NULL when they are
// the command's own words. command: the command word, for a report. `this`
// has been set to the value. owed: the result must be the value (a bracket's
// that gave it) but is not yet: it is written unless the arm chosen runs a
// script that replaces it at once. nesting: the evaluations running now when
// the caller knows them (a direct run's), which lets an arm of one command
// run directly; else -1.
int oxlinRunSwitchArms(OxlinInterp* interp, const char* command, const OxlinSwitchMode& mode, const char* value,
                       size_t value_length, const char* const* pairs, size_t pair_words, const OxlinSwitchBody* body,
                       bool owed = false, int32_t nesting = -1);

#ifdef KESMOOR_CACHE_CHECK
// The check build: the arm a run would choose (its pattern's word index), or
// -1 for none (an odd count, a misplaced default, no match, an empty
// default), changing nothing; not for -eval, whose patterns run.
int32_t oxlinPredictSwitchArm(OxlinInterp* interp, const OxlinSwitchMode& mode, const char* value,
                              const char* const* pairs, size_t pair_words, const OxlinSwitchBody* body);
// The next run of the arms writes the arm it chooses to *out, as
// oxlinPredictSwitchArm answers it, before it runs the arm (which may run
// switches of its own); NULL: none is written.
void oxlinSwitchArmTo(int32_t* out);
#endif
