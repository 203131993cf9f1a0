// Substitution inside free text, the small value tests that classify a
// text, and the eval and @> commands.
#pragma once
#include <cstddef>

struct OxlinInterp;

// Substitutes "$" references (vars), bracketed commands (cmds) and, with
// backslashes, unescapes the values of braced references. A new heap text,
// or NULL for a NULL text, for an empty outcome and after a reported failure.
char* oxlinSubst(OxlinInterp* interp, const char* text, int vars, int cmds, int backslashes);
char* oxlinSubstText(OxlinInterp* interp, const char* text, int vars, int cmds, int backslashes);

// As oxlinSubst; *code receives 0, or the code that made it fail (1 for a
// missing variable, a bracketed command's own code otherwise).
char* oxlinSubstCode(OxlinInterp* interp, const char* text, int vars, int cmds, int backslashes,
                     int* code);

// Value tests: 1 or 0, and 0 for NULL.
int oxlinIsArrayRef(const char* text);
int oxlinIsOctal(const char* text);   // "" counts
int oxlinIsBinary(const char* text);  // "" counts
int oxlinIsHex(const char* text);     // "" counts
int oxlinIsScientific(const char* text);

// Writes the type name of text into buffer ("empty", "float", "hexint",
// "binary", "octal", "integer", "int64", "list", "sci" or "string"); 1, or 0
// without writing for a NULL text or a buffer below 256 bytes.
int oxlinValueType(const char* text, char* buffer, size_t size);

// Commands
int oxlinCommandEval(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSubstEval(OxlinInterp* interp, int argc, char** argv, void* privdata);  // @>
