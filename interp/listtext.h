// List text: splitting, joining and backslash escaping.
//
// A list is plain text: elements separated by blanks or line ends, grouped by
// braces or double quotes, an empty element written "{}". There are four
// splitters, each with its own rules, and commands rely on the differences:
//
//   oxlinSplitList        the general splitter; backslash pairs are kept, a
//                         line end inside quotes splits the element, the
//                         character after a closing brace is skipped.
//   oxlinParseList        for index access; quotes and braces may stand
//                         inside an element and are dropped, tabs are
//                         deleted, "{}" and "" give empty elements.
//   oxlinSplitListSimple  no escapes; an empty quoted element is dropped, a
//                         lone CR is content.
//   oxlinSplitLines       lines and top-level brace groups; quotes are
//                         ordinary characters.
//
// Every splitter answers the element count and, unless counting only, stores
// a string array of heap copies in *holder, which must be NULL on entry (the
// caller frees it with strarrayfree). An empty element is a NULL entry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

int oxlinSplitList(const char* text, char*** holder, int16_t countonly, int spare);
// *quotereport (optional) becomes 1 when a closing double quote is directly
// followed by a CR or LF.
int oxlinParseList(const char* text, char*** holder, int* quotereport, int16_t countonly,
                   int16_t keepempty);
// The elements of oxlinParseList (keepempty as there) in two heap blocks
// instead of one per element: *items (count entries, NULL for an empty
// element) points into *block, where each element's text ends with a NUL.
// Both stay NULL for no elements; the caller frees both with free().
int oxlinParseListBlock(const char* text, char*** items, char** block, int* quotereport, int16_t keepempty);
// With keepempty, an empty brace group or pair of double quotes is an empty
// element (a NULL entry) instead of being dropped.
int oxlinSplitListSimple(const char* text, char*** holder, int16_t countonly, int16_t keepempty = 0);
int oxlinSplitLines(const char* text, char*** holder);
// The element count of oxlinParseList, empty elements kept.
int oxlinListLength(const char* text);
// In a list text of bare words (no double quote, brace, tab or line end: its
// elements are the stretches between blanks), the index of the first element
// that is the n characters of word, with *at its text; -1 when none is, -2
// when a character before it makes the text no such list.
int oxlinFindBareWord(const char* text, const char* word, size_t n, const char** at);
// The same for a text of length bytes (its NUL there), many bytes a step.
int oxlinFindBareWordIn(const char* text, size_t length, const char* word, size_t n, const char** at);
// Calls take(context, start, length) for each element of oxlinSplitList in
// order, each a stretch of the text (length 0 for an empty element), and
// answers the count.
int oxlinSplitListEach(const char* text, void (*take)(void* context, const char* start, size_t length),
                       void* context);
// The elements of oxlinSplitList in two heap blocks instead of one per
// element: *items (count entries, NULL for an empty element) points into
// *block, where each element's text ends with a NUL. Both stay NULL for no
// elements; the caller frees both with free().
int oxlinSplitListBlock(const char* text, char*** items, char** block);

// Walks the elements of oxlinParseList one at a time, copying none that is
// one stretch of the text: the commands that want one element, a count or a
// comparison with each element need no array of copies.
class OxlinListScan {
public:
    OxlinListScan(const char* text, int16_t keepempty);
    // The same for a text whose length (up to its NUL) is known.
    OxlinListScan(const char* text, size_t length, int16_t keepempty);
    // The next element: *start and *length become its text (not terminated;
    // in the list text or in the scanner's own buffer, good until the next
    // call) and its length, 0 for an empty element. False after the last.
    bool next(const char** start, size_t* length);
    // Whether a closing double quote directly followed by a CR or LF (inside
    // the text's trimmed end) has been passed.
    bool quote_line_end() const { return quote_line_end_; }
    // Where the next element's scan begins; at() starts a scan there again.
    const char* position() const { return at_; }
    void at(const char* position) { at_ = position; }

private:
    // next() for an element that quotes, braces or tabs break up.
    bool next_broken(const char** start, size_t* length);

    const char* at_;          // where the scan goes on
    const char* end_;         // the end of the text, trailing white space left out
    bool keepempty_;          // a line end after "{}" or "" gives an empty element too
    bool quote_line_end_;     // a closing quote followed by a CR or LF was passed
    std::string pieced_;      // an element broken up by quotes, braces or tabs, put together
};

// The joiners: single blanks between the words, nothing escaped, an empty
// word as "{}" unless said; NULL for no words. Callers rely on the differences.
// Every word, a lone one too, braced for a blank or tab unless it starts "{"; at most cap (> 0).
char* oxlinMergeList(char** words, int count, int cap);
// A lone word as it is; braced for a blank only, even one that starts with "{"; into *held (NULL).
char* oxlinJoinList(char** held, int argc, char** argv);
// A lone word as it is; braced for a blank or tab; the words from first on (an args parameter).
std::string oxlinJoinArgs(int argc, char** argv, int first);
// Outer braces come off in place; a lone word as it is; braced for blank or tab; "" adds nothing.
char* oxlinJoinWords(char** words, int count, int start);

// Appends text to a command text as one literal word: bare when nothing in it
// is special, else braced, else double-quoted with a backslash before each
// "$", "[" and double quote (and a last backslash doubled), so that nothing
// in it runs. Braced and bare words arrive unchanged; a quoted one arrives
// with its backslashes, as every backslash-quoted word does.
void oxlinAppendLiteralWord(std::string& out, const char* text);

// New heap texts with a backslash before each of { } [ ] $ and backslash.
char* EscapeListChars(const char* text);
char* EscapeString(const char* text);
// Removes backslash escapes in place (\r \n \t become CR LF tab, \x becomes x;
// a backslash at the very end stays) and answers the text.
char* UnescapeString(char* text);
