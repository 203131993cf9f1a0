// Words lent a variable's own value text instead of a copy, and what the
// handler they are lent to may learn of them.
//
// A word of a command (not its first) that is exactly one plain variable's
// value (no link, pointer or constant, not ::errorMsg or ::errorCode), made
// on the evaluator's short road where no later word of the command runs
// anything, may point at the variable's own buffer (NUL-ended, as every value
// is) instead of a copy among the evaluator's words. Only a command whose
// dispatching row is marked OXLIN_WORDS_READ (or OXLIN_WORDS_TABLE, below)
// keeps such words: the row of a plain command (OxlinCommandRow,
// oxlinRegisterCall), or the subcommand row (OxlinSubcommand) that an
// ensemble marked OXLIN_WORDS_BY_ROW (or OXLIN_WORDS_TABLE) runs. A row
// marked to read promises that its handler only reads its words, changes and
// frees no variable's value text (a report's ::errorMsg and ::errorCode aside,
// which are never lent), runs no script and calls no handler of a row that
// is not so marked. An ensemble marked by row runs nothing before
// oxlinRunSubcommand or oxlinRunRow, which give any other row, and the
// reports of a word no row takes, copies. Watched commands (traces, the call
// trace, single steps, a "::" word) always get copies.
#pragma once

#include <cstddef>

#include "interp/interp.h"

// The variable whose value word i of the running command is, or NULL.
// argc and argv are the words the handler was given (a shifted row's too).
// Not NULL only for a word lent by the evaluator to the handler that asks:
// argv[i] is then v->val itself, the text of the generation v holds, and
// what v keeps for that generation (its length, text_length/length_stamp,
// and whatever else is stamped so) describes the word. The answer, and all
// read through it, is good while the handler runs nothing that may write a
// variable: no script, no other command, no write of its own. NULL for any
// other word (a literal, a copy, a bracket's result, an element's value), and
// for words the evaluator did not hand to this handler (oxlinCallWords, a
// handler calling another).
OxlinVar* oxlinWordVariable(OxlinInterp* interp, int argc, char** argv, int i);

// The length of word i (strlen(argv[i])): for a word oxlinWordVariable
// answers, its variable's kept length, without measuring; otherwise measured.
// Valid as oxlinWordVariable's answer is.
size_t oxlinWordLength(OxlinInterp* interp, int argc, char** argv, int i);

// The words lent to the running command become copies among its words, in
// their places (argv stays; its entries change, and the other words may
// move): for a handler about to do what a reader may not. Nothing when none
// is lent.
void oxlinOwnWords(OxlinInterp* interp);

// A dictionary variable's word. A word that is exactly `$name` of a
// dictionary variable that owns its table (no link) is lent, on the short
// road and on the terms above, as that dictionary's kept text
// (interp/dicttext.h); no length is kept for it. To a command whose literal
// command word's slot shows it marked OXLIN_WORDS_TABLE such a word (on
// either road, when no later word of the command runs anything and the run
// budget does not count) is lent before its text is made, as words 2 to 31
// only (an ensemble reads word 1 to choose its row): argv[i] is then an
// empty text, the stand-in of what the variable keeps. Such a command reads
// words 0 and 1 as any reader does; it asks oxlinWordDict about any other
// word before it makes the texts (oxlinMakeWords) and reads one. An ensemble
// so marked leaves the words to its rows: oxlinRunRow makes the texts for a
// row marked OXLIN_WORDS_READ and copies the words for one that takes copies
// (copies are always made from the texts); a row marked OXLIN_WORDS_TABLE
// takes them as such a command does.

// The dictionary variable whose text word i of the running command stands
// for, not made yet: one that owns its table. NULL for any other word (a
// dictionary's text already made among them). Valid as oxlinWordVariable's
// answer is, which is NULL for every dictionary's word: none is the
// variable's value text.
OxlinVar* oxlinWordDict(OxlinInterp* interp, int argc, char** argv, int i);

// The words of the running command that stand for a dictionary's text not
// made yet get that text, in their places (argv stays; its entries change).
void oxlinMakeWords(OxlinInterp* interp);
// Word i of the running command, which stands for a dictionary's text not
// made yet (oxlinWordDict answers its variable), stands for nothing more: it
// stays the empty stand-in, and no making or copy of the words makes its
// text. For a handler that took from the table all it reads of the word.
void oxlinDropDictWord(OxlinInterp* interp, int argc, char** argv, int i);
// Set while some words may stand for a text not made (a hint, cleared by
// oxlinMakeWords), so that a row need not ask.
extern bool _unmade_words;
