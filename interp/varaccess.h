// Variable access by name, the layer under every variable command: reading
// and writing in every name form, array elements, the array flags, the
// resolution of reference texts, and taking variables away.
//
// Name forms: "name", "::name" (global), "name(subscript)" (an array element)
// and "struct.member" (a struct member).
#pragma once
#include <cstdint>
#include <string>

struct OxlinInterp;
struct OxlinVar;

// Reads (value NULL) or writes a variable in any name form; the value read or
// written becomes the result. A nonzero report prints the lookup and syntax
// messages. 0 success, 1 failure.
int oxlinSet(OxlinInterp* interp, const char* name, const char* value, int16_t report);
// What oxlinGetVar(interp, argv[index], -1) answers, for a command whose
// words are argv. A word that is a literal of the running script, unchanged,
// remembers the record in its code while the frame and the variable records
// stand, so a loop does not look the name up again.
OxlinVar* oxlinGetWordVar(OxlinInterp* interp, char** argv, int index);
struct OxlinVarSlot;
// The remembered lookup oxlinGetWordVar uses for word index, for a handler
// that looks the same word's variable up again and again while it runs (a
// loop's variable); NULL when the word has none (oxlinGetWordVar then looks
// the name up each time). Good while the handler runs, with its words as
// they were given.
OxlinVarSlot* oxlinWordVarSlot(OxlinInterp* interp, char** argv, int index);
// What oxlinGetVar(interp, name, -1) answers for the slot's name, through
// the slot (this one, or one of oxlinNewVarSlot).
OxlinVar* oxlinSlotVar(OxlinInterp* interp, OxlinVarSlot* slot);
// Gives the variable the slot finds, when a plain one (no link, pointer,
// table or other kind), the n characters of text (which do not lie in its
// value) where it stands, as a loop gives a variable its element: a text
// that is a plain decimal of at most 18 characters is kept as the integer
// too. 0 given; 1 when memory ran out; -1, nothing done, for a variable of
// any other kind or none (the caller sets it by name).
int oxlinSlotGiveText(OxlinInterp* interp, OxlinVarSlot* slot, const char* text, size_t n);
// A remembered lookup of a name of the handler's own (not a word of its
// command), for a handler that looks it up again and again while it runs;
// NULL when memory ran out. The handler frees it with oxlinFreeVarSlot
// before it returns.
OxlinVarSlot* oxlinNewVarSlot(const char* name);
void oxlinFreeVarSlot(OxlinVarSlot* slot);
// The value set writes into a plain variable that is no link, constant or
// pointer, which becomes the result: 0, or 1 when memory ran out; -1 (nothing
// done) for any other variable.
int oxlinSetPlain(OxlinInterp* interp, OxlinVar* var, const char* value);

// The element's stored value through *out (the table's own text; the caller
// must not free it). One leading "$" of the array name is skipped; nocase or
// the array's ignore_case flag matches the key without regard to case.
// 1 found, 0 not.
int16_t oxlinGetArrayItem(OxlinInterp* interp, const char* array, const char* key, const char** out,
                          int16_t nocase);
// Writes an element, making the array (or turning a plain variable into one)
// as needed; reserved is not read. 0 success, 1 failure.
int oxlinSetArrayItem(OxlinInterp* interp, const char* array, const char* key, const char* value,
                      int reserved, uint8_t is_static, uint8_t nocase);
// The same with var, what oxlinGetVar answers for the array's name now
// (possibly NULL), found already.
int oxlinSetArrayItemOf(OxlinInterp* interp, OxlinVar* var, const char* array, const char* key,
                        const char* value, uint8_t is_static, uint8_t nocase);
// The same for a reference text "name(key)" with an optional leading "$"; the
// key runs to the "(" 's matching ")".
int16_t oxlinGetArrayItemText(OxlinInterp* interp, const char* ref, const char** out, int16_t nocase);
int oxlinSetArrayItemText(OxlinInterp* interp, const char* ref, const char* value, int reserved,
                          uint8_t is_static, uint8_t nocase);
// The variable named before the "(" of a reference text, or NULL.
OxlinVar* oxlinGetArrayVarText(OxlinInterp* interp, const char* ref);
// Splits an element name "name(key)": the name before the first "(", the key
// up to that "("'s matching ")" (nested parentheses count), both taken as
// they are. False, leaving both untouched, when there is no "(" after at least
// one character, the "(" is never closed or the key would be empty.
bool oxlinSplitElementName(const char* text, std::string& name, std::string& key);

// The key of an element name as set reads it, from the characters between
// "(" and ")": runs of double quotes off both ends, a backslash before a
// blank dropped.
std::string oxlinCleanSubscript(const char* from, const char* to);

// Flags by name: 0 done, 1 no such variable (or no array for the nocase flag).
int oxlinSetConstFlag(OxlinInterp* interp, const char* name);
int oxlinClearConstFlag(OxlinInterp* interp, const char* name);  // const and static
int oxlinSetArrayNocase(OxlinInterp* interp, const char* name);


// The value a reference text names ($name chains, {...}), as the
// interpreter's result text (valid until the result next changes), or NULL.
const char* oxlinResolveVarRef(OxlinInterp* interp, const char* ref);
// Expands a reference text and then the "$" + expansion once more; a new heap
// text (the caller frees it) or NULL.
char* oxlinDoubleDeref(OxlinInterp* interp, const char* ref);
// Replaces the references of a text by their values; a new heap text or NULL
// when nothing was produced.
char* oxlinExpandVarRefs(OxlinInterp* interp, const char* text);
// Resolves "$name(key)" (the key may itself be a reference) or "$name"; a new
// heap text or NULL.
char* oxlinResolveArrayRef(OxlinInterp* interp, const char* ref);

// The struct member that a name "root.member" denotes, or NULL.
OxlinVar* oxlinFindMember(OxlinInterp* interp, const char* name);
// The text form of a struct member or a dictionary as a new heap text.
char* oxlinVarText(OxlinInterp* interp, OxlinVar* var);

// Taking variables away

// Frees an array's table, makes the variable plain and unsets it (quietly,
// constants too) through the interpreter's unset hook, or, in an interpreter
// without the built-in words, removes it. 1 when the variable is missing,
// else the code of unset.
int oxlinUnsetArray(OxlinInterp* interp, const char* name);

// Unsets a struct and its members; 0 on success, 1 on failure. A missing
// variable gives 1 only when reporting; another kind is reported as not found.
int oxlinStructUnset(OxlinInterp* interp, const char* name, int16_t report);
// The same for the struct record itself: its member records (those of its
// member list, in the frame that holds it) go, its block is released, so its
// addresses name nothing from then on, and then the record goes. A link to a
// struct is only the link: it alone goes.
int oxlinStructRelease(OxlinInterp* interp, OxlinVar* root, int16_t report);

// Deletes a plain or struct variable by exact name ("::name" in the global
// frame, any other in the current one); a struct goes with its members
// (oxlinStructRelease), a member only with its struct. 1 deleted, 0 not.
int16_t oxlinDeleteVar(OxlinInterp* interp, const char* name);

// Takes a variable record out of whichever live frame holds it (the current
// chain, and the frames uplevel hides from it) and frees it. Links that stood
// for it, in every live frame, are re-pointed at its own target, or, when it
// had none, cut loose: they keep their value copy and lose the table, stack
// and members they shared with it. 1 done, 0 when no live frame holds the
// record (nothing is freed then).
int oxlinRemoveVar(OxlinInterp* interp, OxlinVar* var);

// Records changed frames (a rename across frames): no live frame's names are
// known to be unique any more.
void oxlinNamesMayRepeat(OxlinInterp* interp);

// Frees the table of an array or dictionary variable and clears its table
// field. A link only lets go of the table it shares; the variable that owns a
// table frees it, and every link of the chain that shared it lets go too.
// An array or dictionary left without a table becomes plain.
void oxlinReleaseTable(OxlinInterp* interp, OxlinVar* var);

// The same for the stack of a stack variable: the owner destroys it and every
// link that shared it lets go; a link only lets go. The variable becomes
// plain (its value text stays).
void oxlinReleaseStack(OxlinInterp* interp, OxlinVar* var);
