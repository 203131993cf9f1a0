// The dictionary text: a list text of alternating keys and values, as
// dictionaries are written for scripts. Each key and value is written "{}"
// when empty, between braces when it holds a blank or a tab, otherwise as it
// is, with one blank between elements.
#pragma once
#include <string>

struct OxlinInterp;
struct OxlinVar;
struct hash_table;

// Appends one key or value as a dictionary text writes it (NULL as empty).
void oxlinAppendDictItem(std::string& out, const char* text);
// Appends the table's pairs in its walk order, one blank before each element
// but the first of out.
void oxlinAppendDictPairs(std::string& out, hash_table* table);
// The dictionary text of a dictionary variable as a new heap text; NULL for
// another kind or a variable without a table.
char* oxlinDictToList(OxlinInterp* interp, OxlinVar* var);
