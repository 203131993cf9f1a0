// Subcommands: the table an ensemble (a command whose word 1 chooses what it
// does) keeps of its subcommands, and the one lookup every ensemble uses.
// Each ensemble names how its word matches a row and what it says when no
// row matches or the count of words is wrong, so one lookup serves them all
// and their messages stay their own.
#pragma once

#include <cstdint>

#include "interp/interp.h"
#include "interp/wordloan.h"

// How the subcommand word matches a row's name.
enum OxlinSubcommandRule : uint8_t {
    OXLIN_SUB_EXACT,    // the whole name, letter case as written
    OXLIN_SUB_ANYCASE,  // the whole name, without regard to case
    OXLIN_SUB_PREFIX,   // the whole name or a prefix that only one row has, without regard to case
};

// One subcommand.
struct OxlinSubcommand {
    const char* name;      // the subcommand word
    OxlinCmdProc handler;  // what runs it; its privdata is the data the ensemble hands to the run
    int min_words;         // the fewest words of the whole command, the command word included; 0 for any
    int max_words;         // the most words of the whole command, or 0 for no limit
    bool shifted;          // the handler sees the words from the subcommand on, the subcommand as its command word
    OxlinWordUse words = OXLIN_WORDS_COPIED;  // how the handler takes a variable's value as a word
};

// What the lookup found for a word.
enum OxlinSubcommandFind : uint8_t {
    OXLIN_SUB_FOUND,      // one row
    OXLIN_SUB_UNKNOWN,    // no row
    OXLIN_SUB_AMBIGUOUS,  // a prefix several rows share
};

// An ensemble: its subcommands and how it answers a word it cannot run.
struct OxlinEnsemble {
    const OxlinSubcommand* rows;  // the subcommands, in the order they are tried
    int count;                    // how many rows
    OxlinSubcommandRule rule;     // how the word matches a row
    OxlinCmdProc unknown;         // reports a word no row matches (whole command; the run's data)
    OxlinCmdProc miscount;        // reports a matched row given the wrong count of words; NULL for the wrong-args message
    OxlinCmdProc ambiguous;       // reports a prefix several rows share; NULL to report it as unknown
};

// The row `word` chooses in `ensemble`, or NULL; `*found` (if given) says why.
const OxlinSubcommand* oxlinFindSubcommand(const OxlinEnsemble* ensemble, const char* word,
                                           OxlinSubcommandFind* found = nullptr);

// True when argc lies within the row's counts.
inline bool oxlinSubcommandCounted(const OxlinSubcommand* row, int argc) {
    return argc >= row->min_words && (row->max_words == 0 || argc <= row->max_words);
}

// Runs the row argv[1] chooses, with `data` as its privdata; or the
// ensemble's report for an unknown word, an ambiguous prefix or a wrong count
// of words. The caller has made sure argv[1] is there.
int oxlinRunSubcommand(OxlinInterp* interp, const OxlinEnsemble* ensemble, int argc, char** argv, void* data);

// Runs one row found already (its counts checked by the caller). A row not
// marked to read lent words gets the running command's words as copies; one
// marked OXLIN_WORDS_READ gets every dictionary's text made.
inline int oxlinRunRow(OxlinInterp* interp, const OxlinSubcommand* row, int argc, char** argv, void* data) {
    if (row->words == OXLIN_WORDS_COPIED) oxlinOwnWords(interp);
    else if (row->words == OXLIN_WORDS_READ && _unmade_words) oxlinMakeWords(interp);
    return row->shifted ? row->handler(interp, argc - 1, argv + 1, data) : row->handler(interp, argc, argv, data);
}

// A handler that takes no privdata, as a row's handler.
template <int (*F)(OxlinInterp*, int, char**)>
int oxlinSubProc(OxlinInterp* interp, int argc, char** argv, void*) {
    return F(interp, argc, argv);
}

// The rows of a table as an ensemble's rows and count.
#define OXLIN_SUBCOMMANDS(table) table, (int)(sizeof(table) / sizeof((table)[0]))
