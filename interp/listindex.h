// A list's element index: where each element of a variable's value text
// begins, as the index-access splitter (oxlinParseList, empty elements kept;
// OxlinListScan) reads the text, kept beside the value so that the commands
// reading a list held in a variable need not scan it again.
//
// The variable keeps the index (OxlinVar::elements) for the value of one
// generation (OxlinVar::list_stamp). A new value text starts a new
// generation, and every writer that changes the text in place tells or
// forgets its length (oxlinKnowLength, oxlinForgetLength), which drops the
// index too; lappend, which knows what it added, brings the index up to date
// for the new text (oxlinListIndexExtend), and so does lset of one word
// written where its element stood (interp/listset.h). An index is made only of a value
// long enough to be worth one, and only for the splitter's rules above: the
// other splitters (interp/listtext.h) read some texts otherwise.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "interp/interp.h"

// What is known of a list text's elements: this record, followed in the
// same heap block by room entries, one per element, saying where its scan
// begins (OxlinListScan::position()), counted from the start of the text
// (oxlinListStarts).
struct OxlinListIndex {
    uint32_t count;       // the elements
    uint32_t room;        // entries the block has room for
    uint32_t length;      // bytes of the text it describes
    bool quote_line_end;  // the scan of the whole text passes a closing double quote directly followed
                          // by a CR or LF (OxlinListScan::quote_line_end())
    bool quoted;          // the text holds a double quote
    bool bare;            // the text holds no double quote, brace, tab, CR or LF: its elements are the
                          // stretches between its blanks
    bool plain;           // bare, and no backslash either: the general splitter (oxlinSplitList)
                          // reads the same elements
    bool spaced_known;    // spaced has been worked out for the text (by oxlinListSetWord)
    bool spaced;          // bare with one blank between two elements and none at either end
};

// The element an "end" form picks among count elements (count > 0): the
// last for "end", and for "end-N" the Nth before it, the first when N
// reaches past it; an N below 1 leaves the last.
inline uint32_t oxlinEndIndex(uint32_t count, int32_t back) {
    if (back <= 0) return count - 1;
    if ((uint32_t)back >= count) return 0;
    return count - 1 - (uint32_t)back;
}

// Where each element's scan begins.
inline const uint32_t* oxlinListStarts(const OxlinListIndex* index) {
    return reinterpret_cast<const uint32_t*>(index + 1);
}

// The index of the list text that word i of the running command is, kept by
// the variable it was lent from (oxlinWordVariable): current for the value,
// made now (with make) when there is none and the text is long enough to be
// worth keeping one for. NULL for any other word, or when memory
// ran out; the caller then scans the text itself. Valid as oxlinWordVariable's
// answer is. The check build compares an index it answers with one made
// afresh.
const OxlinListIndex* oxlinWordListIndex(OxlinInterp* interp, int argc, char** argv, int i, bool make);

// The index of a variable's list text (the variable has a value) for a
// direct run (interp/eval/directlist.h), which reads the same list again and
// again: current for the value, or made now whatever the text's length. NULL
// when memory ran out. The check build compares an index it answers with one
// made afresh.
const OxlinListIndex* oxlinVarListIndex(OxlinInterp* interp, OxlinVar* var);

// The text of element k (below the index's count) of the text the index
// describes: *start and *length as OxlinListScan::next gives them (in the
// text, or in *held when the element is broken up by quotes, braces or tabs).
void oxlinListIndexElement(const OxlinListIndex* index, const char* text, uint32_t k, const char** start,
                           size_t* length, std::string* held);

// The element whose scan begins at offset at of the text, or the count when
// none does (a binary search of the starts).
uint32_t oxlinListIndexFind(const OxlinListIndex* index, uint32_t at);

// Whether the variable keeps an index current for its value: what an append
// to the value asks before it writes (oxlinListIndexExtend after it).
inline bool oxlinListIndexCurrent(const OxlinVar* var) {
    return var->elements && var->list_stamp == var->generation + 1 && var->list_stamp != 0;
}
// The value text was lengthened in place by words added at its end, as
// lappend adds them, and its length told (the index is no longer current
// then): the index, current for the text before, is brought up to date for
// the text as it is now and made current again; it goes when memory runs out.
void oxlinListIndexExtend(OxlinVar* var);

// The record's value goes with the record, or the record is kept for reuse:
// the index goes.
void oxlinListIndexForget(OxlinVar* var);
