// Core only: the tokenizer, which cuts a script text into tokens for the evaluator.
//
// It never copies or changes the text: a token is a pair of positions into
// it, and escapes stay in the token's text. The evaluator glues consecutive
// tokens without a separator between them into one word.
//
// Use:
//     OxlinTokenizer t;
//     oxlinTokenInit(&t, text);
//     for (;;) {
//         int prev = t.type;                   // the type of the token before
//         if (oxlinNextToken(&t)) { ... }      // parse error at t.start
//         if (t.type == PT_EOF) break;
//         ... t.start, oxlinTokenLength(&t), t.has_subscript ...
//     }
// A text always ends with a PT_EOL, then PT_EOF for every further call.
// What follows the current token is at t.p (t.remaining characters; t.p is
// NULL after the last PT_EOL): a PT_EXPAND directly before a double quote is
// t.p && t.remaining > 0 && *t.p == '"'.
#pragma once
#include <cstdint>
#include <vector>

enum {
    PT_ESC = 0,     // a plain or quoted word piece
    PT_STR = 1,     // a braced text (without its braces), or a lone "$"
    PT_CMD = 2,     // the text inside brackets
    PT_VAR = 3,     // a variable reference (without the "$")
    PT_SEP = 4,     // blanks between words
    PT_EOL = 5,     // end of a command
    PT_EOF = 6,     // end of the text
    PT_FLOAT = 7,   // named only; no token has this type
    PT_NONE = 8,    // named only
    PT_EXPAND = 9,  // the "{*}" prefix (empty text)
    PT_UNKNOWN = 10 // named only
};

extern const char* const _token_type_name[11];

// Where the bracketed commands and braced texts of one text end, learnt
// while the text is evaluated. A command or braced text nested many levels
// deep is scanned once, by the level that holds it all, instead of again by
// every level inside: the scan of a bracketed command or a braced text that
// holds deep nesting notes the ends of the ones inside it, and the scans of
// the inner levels look them up. Nothing is kept (and nothing allocated) for
// texts without deep nesting.
struct OxlinBracketEnds {
    const char* base;           // the text the offsets count from
    int32_t length;             // its length
    // Per offset of a "[" or a "{": 0 not known; v > 0 its "]" or "}" is at
    // offset v - 1; v < 0 it is not closed before the end at offset -v - 1.
    std::vector<int32_t> ends;
};

struct OxlinTokenizer {
    const char* text;       // start of the text (not owned)
    const char* p;          // current position; NULL once the last PT_EOL was given
    int32_t remaining;      // characters left from p
    const char* start;      // first character of the current token
    const char* end;        // one past its last character; end == start: empty token
    int32_t type;           // type of the current token; PT_EOL before the first
    int32_t in_quote;       // inside a double-quoted word
    int32_t has_subscript;  // the PT_VAR token carries an array subscript
    const char* sub_start;  // first character inside the parentheses
    const char* sub_end;    // one past the last character inside them (at the ")")
    int32_t sub_len;        // characters inside the parentheses
    OxlinBracketEnds* ends; // the known bracket ends of the whole text, or NULL
};

void oxlinTokenInit(OxlinTokenizer* t, const char* text);
// A part of a longer text: length characters from text on (no terminator
// needed), with the bracket ends of the whole text (NULL: none kept).
void oxlinTokenInitRange(OxlinTokenizer* t, const char* text, int32_t length, OxlinBracketEnds* ends);

// 0 and the next token in t, or 1 for a parse error: "$" directly followed by
// "(" or ")", an unclosed "${", or "{*}" followed by a blank or a tab. On an
// error t->start is the position of the "$" or "{" where it was found.
int oxlinNextToken(OxlinTokenizer* t);

inline int32_t oxlinTokenLength(const OxlinTokenizer* t) { return (int32_t)(t->end - t->start); }
