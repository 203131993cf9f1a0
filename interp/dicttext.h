// The dictionary text: a list text of alternating keys and values, as
// dictionaries are written for scripts. Each key and value is written "{}"
// when empty, between braces when it holds a blank or a tab, otherwise as it
// is, with one blank between elements.
//
// A dictionary variable that owns its table (no link) keeps that text beside
// the table, made once per change of the table, and knows whether the text
// gives every key and value back as itself, so that a key's value can be
// read from the table as the text would give it (interp/wordloan.h lends the
// variable's word to the commands that ask).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct OxlinInterp;
struct OxlinVar;
struct hash_table;

// What a dictionary variable keeps beside its table (OxlinVar::dict). Both
// the text and what is known of the items hold only for the table they were
// made for, the value generation of the record and the table's count of
// changes (hash_table::changes) then: any write of the table drops them. The
// dict writers tell what they wrote (oxlinDictWrote, oxlinDictRemoved,
// oxlinDictCleared), which keeps what is known of the items; one that gives
// the record another table forgets both (oxlinDictForget).
struct OxlinDictKept {
    char* text;                // the table's dictionary text (heap, NUL-ended), or NULL
    uint32_t length;           // bytes of text, the NUL not counted
    uint32_t room;             // bytes of text's buffer
    uint32_t text_stamp;       // generation + 1 of the record the text was made in; 0: to be made again
    uint32_t text_changes;     // the table's count of changes then
    uint32_t plain_stamp;      // generation + 1 of the record plain was worked out in; 0: not known
    uint32_t plain_changes;    // the table's count of changes it holds for
    bool plain;                // every key and value is written so that the general splitter
                               // (oxlinSplitList) gives it back whole as itself: the text's
                               // elements are the table's pairs in walk order
    const hash_table* table;   // the table both were made for
    OxlinVar* owner;           // the record that keeps it
    char stand_in[1];          // an empty text: a word lent before the dictionary's text is made
                               // points here (interp/wordloan.h)
};

// Appends one key or value as a dictionary text writes it (NULL as empty).
void oxlinAppendDictItem(std::string& out, const char* text);
// A key or value of a set or append result at out (room for length + 2):
// "{}" when empty, between braces when it holds a blank, so that the pair
// reads back as two elements; answers the bytes written.
size_t oxlinPutPairWord(char* out, const char* text, size_t length);
// Appends the table's pairs in its walk order, one blank before each element
// but the first of out.
void oxlinAppendDictPairs(std::string& out, hash_table* table);
// The dictionary text of a dictionary variable as a new heap text, made
// afresh from the table; NULL for another kind or a variable without a table.
char* oxlinDictToList(OxlinInterp* interp, OxlinVar* var);

// The kept dictionary text of a dictionary variable that owns its table (a
// table, no parent), made now when the table changed since; *length gets its
// bytes. NULL for any other variable, or when memory ran out. Good until the
// table or the variable is next written. The check build compares a kept
// text it answers with one made afresh (oxlinDictCheckKept).
const char* oxlinDictText(OxlinVar* var, size_t* length);
// The same while it is kept and current; NULL when it would have to be made.
const char* oxlinDictKeptText(const OxlinVar* var, size_t* length);
// What a dictionary variable that owns its table keeps, made (empty) when
// missing; NULL for any other variable, or when memory ran out.
OxlinDictKept* oxlinDictKeeping(OxlinVar* var);
// Whether the variable's items all read back from its text as themselves
// (OxlinDictKept::plain), worked out by a walk when not known; false for a
// variable that does not own a dictionary's table.
bool oxlinDictPlain(OxlinVar* var);

// The dict writers tell what they did to a dictionary variable's table, right
// after each write (var may be a link: the record at the end of its chain
// keeps): key now holds value; a key went; the table was emptied.
void oxlinDictWrote(OxlinVar* var, const char* key, const char* value);
// oxlinDictWrote of key (nk bytes) and value (nv bytes), which also writes
// the pair at out as oxlinPutPairWord writes each, a blank between (room for
// nk + nv + 5); answers the bytes written. An item already looked at for
// what is known of the items is copied bare where it holds no blank.
size_t oxlinDictWrotePair(OxlinVar* var, const char* key, size_t nk, const char* value, size_t nv, char* out);
void oxlinDictRemoved(OxlinVar* var);
void oxlinDictCleared(OxlinVar* var);
// The record's table goes or it gets another, or the record goes: what it
// kept goes.
void oxlinDictForget(OxlinVar* var);

// The value of key in the dictionary whose variable word i of the running
// command stands for (oxlinWordDict), read from its table: 1 and *value (the
// table's own text, good while the word is) when the table answers as the
// dictionary's text would: its items read back as themselves and key is not
// empty. 0 when key has no value there or the table cannot tell; the caller
// then reads the text (oxlinMakeWords first).
int oxlinDictWordGet(OxlinInterp* interp, int argc, char** argv, int i, const char* key, const char** value);

// The value of key in the table of a dictionary variable that owns it, read
// as oxlinDictWordGet reads it (the same answers). The check build compares
// the answer with what the dictionary's text gives, reporting the command
// (NULL: the words of the one whose handler runs).
int oxlinDictTableGet(OxlinInterp* interp, OxlinVar* var, const char* key, const char** value, const char* command);

// The elements of the dictionary text of a dictionary variable that owns its
// table, read from the table when its items read back as themselves
// (oxlinDictPlain): each key and then its value, in walk order, appended to
// held NUL-ended one after another, and each one's bytes to lengths. false,
// nothing appended, when the text must be split. The check build compares
// the elements with the text's.
bool oxlinDictTableElements(OxlinVar* var, std::string& held, std::vector<size_t>& lengths);

#ifdef KESMOOR_CACHE_CHECK
// The check build: stops (oxlinCacheMismatch), naming the command (NULL: the
// words of the one whose handler runs), when the dictionary text kept by var
// differs from one made afresh.
void oxlinDictCheckKept(OxlinVar* var, const char* command);
// Stops when the pair oxlinDictWrotePair writes from the items' shapes
// differs from the one oxlinPutPairWord writes.
void oxlinDictCheckPairWords(const char* key, size_t nk, const char* value, size_t nv, const char* command);
#endif
