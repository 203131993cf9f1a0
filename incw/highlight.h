// The syntax highlighter: prints one line of script text in colours, with
// comments, numbers, brackets, variables, strings, operators and a caller's
// highlight words told apart. Whether the text stands inside a string or a
// block comment carries over from one call to the next until a reset.
#pragma once
#include <cstdint>

// One call of the highlighter.
struct HighlightRequest {
    int reset;                    // non-zero: forget the carried state, print nothing
    const char* const* keywords;  // the highlight words; "#name" is shown as name
    int keyword_count;            // entries in keywords
    const char* text;             // the line to print
    int16_t trailer;              // end the line with a return symbol
    int keyword_colour;           // attribute of a highlight word
    int background;               // bits OR'd into the operator and word colours
    int string_colour;            // attribute of a double-quoted string
    int nocase;                   // non-zero: words match without regard to case
};

// Prints the line through standard output and ends it with the reset
// attribute 7 and "\r\n". Answers 0.
int PrintHighlighted(const HighlightRequest* request);
