// What the text commands share: ASCII character classes, the leading-integer
// reading of number words, the "-var" lookups, and the subcommand handlers
// that the `string` ensemble dispatches to.
#pragma once
#include <cstdint>
#include <cstring>

#include "interp/interp.h"

// ASCII classes: letters A-Z a-z, digits 0-9, white space blank, tab, LF,
// VT, FF and CR.
inline bool text_isspace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool text_isdigit(char c) { return c >= '0' && c <= '9'; }
inline bool text_isalpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline char text_lower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c + 32) : c; }
inline char text_upper(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 32) : c; }

// Texts equal without regard to ASCII case.
bool text_eqi(const char* a, const char* b);

// The leading integer of a word: optional white space and sign, then decimal
// digits up to the first other character; 0 without digits. Values beyond
// 32 bits stop at the bounds.
int32_t text_leadint(const char* text);

// The plain (kind 0) variable of that name in the current frame ("::name"
// global), or NULL.
OxlinVar* text_plainvar(OxlinInterp* interp, const char* name);

// The value of the variable of that name in any kind ("" when it has none),
// or NULL when there is no such variable.
const char* text_varvalue(OxlinInterp* interp, const char* name);

// Stores fields as the elements "0", "1", ... of the array `name` (a NULL
// field as the empty text), stopping at the first refusal, and frees them.
// The number stored becomes the result; answers the code of the last store,
// 0 when there were no fields.
int text_store_fields(OxlinInterp* interp, const char* name, char** fields, int32_t count);

// After an in-place edit of var's value: marks it changed and, when links is
// set, writes the value along its links (an element link into its array's
// element).
void text_changed(OxlinVar* var, int links);

// Sets the result to a text of len bytes (len may be 0).
void text_result(OxlinInterp* interp, const char* text, size_t len);
inline void text_result(OxlinInterp* interp, const char* text) {
    text_result(interp, text, strlen(text));
}

// The `string` subcommands, one entry each; argv[0] is "string" and argv[1]
// the subcommand. Each answers the handler's code.
int oxlinStringTolower(OxlinInterp* interp, int argc, char** argv);
int oxlinStringToupper(OxlinInterp* interp, int argc, char** argv);
int oxlinStringTotitle(OxlinInterp* interp, int argc, char** argv);
int oxlinStringInitcaps(OxlinInterp* interp, int argc, char** argv);
int oxlinStringTrim(OxlinInterp* interp, int argc, char** argv);
int oxlinStringTrimleft(OxlinInterp* interp, int argc, char** argv);
int oxlinStringTrimright(OxlinInterp* interp, int argc, char** argv);
int oxlinStringIsempty(OxlinInterp* interp, int argc, char** argv);
int oxlinStringLength(OxlinInterp* interp, int argc, char** argv);
int oxlinStringIsAlpha(OxlinInterp* interp, int argc, char** argv);
int oxlinStringIsAlnum(OxlinInterp* interp, int argc, char** argv);
int oxlinStringEqual(OxlinInterp* interp, int argc, char** argv);
int oxlinStringIndex(OxlinInterp* interp, int argc, char** argv);
int oxlinStringRepeat(OxlinInterp* interp, int argc, char** argv);
int oxlinStringReverse(OxlinInterp* interp, int argc, char** argv);
int oxlinStringReplace(OxlinInterp* interp, int argc, char** argv);
int oxlinStringRange(OxlinInterp* interp, int argc, char** argv);
int oxlinStringToarray(OxlinInterp* interp, int argc, char** argv);

// The text word of a subcommand whose "-var" is its last word (with at least
// min_words words): the value of the plain variable argv[2] names, with its
// variable in *var; otherwise argv[2] itself and NULL in *var.
char* oxlinStringText(OxlinInterp* interp, int argc, char** argv, int min_words, OxlinVar** var);
