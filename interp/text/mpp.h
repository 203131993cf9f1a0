// Core only: the state of one preprocessor run, shared by its passes and directives.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "incw/variantlist.h"
#include "interp/text/preprocess.h"

// Most open braces whose lines the run keeps.
constexpr size_t MPP_BRACE_LINES = 1000;

struct MppRun {
    const char* text;      // the input text
    size_t length;         // its length
    size_t pos;            // where the scan stands
    std::string out;       // the output of the first pass
    int32_t line;          // line ends (LF) passed
    bool in_quote;         // inside a double-quoted text
    bool skip;             // inside a false conditional block: nothing is copied
    int32_t depth;         // open conditional blocks
    int32_t if_count;      // blocks opened minus #endif
    int32_t braces_open, braces_close;      // { and } outside quotes
    int32_t brackets_open, brackets_close;  // [ and ]
    int32_t parens_open, parens_close;      // ( and )
    int32_t quotes;                         // double quotes counted
    std::vector<int32_t> brace_lines;       // the line of each open {
    int32_t popped_brace_line;     // line of the { matched last
    int32_t unmatched_brace_line;  // that line, when a } found no open {
    int32_t open_bracket_line, close_bracket_line, close_brace_line, directive_line;  // last ones
    int32_t error_line;      // 1-based line of the fault that ended the first pass, 0 for none
    int16_t escape_fault;    // the line of an invalid hex escape, 0 for none
    int32_t status;          // 0, -12 or -13
    char prev;               // the last character copied, 0 before any
    bool ended;              // the first pass is over
    bool failed;             // the run fails: the caller's text stays
    bool counts_valid;       // the counts are reported (not after too many open braces)
    VariantList defs;        // the macros in order of definition, "__LINE__" first
    int evaluate;            // #if and #exec run their expressions
    OxlinInterp* priv;       // the interpreter of #if, #exec and constant forms, once made
    OxlinRegisterWords priv_words;  // the words it gets (those current when the run began)
    bool priv_made;          // the run has made it (or failed to)

    int32_t line1() const { return line + 1; }  // the current line, 1-based
    void emit(const char* s, size_t n) {
        if (!n) return;
        out.append(s, n);
        prev = s[n - 1];
    }
    void emit(const std::string& s) { emit(s.data(), s.size()); }
};

// The run's private interpreter, made the first time the run needs it (and
// made current then); NULL when it cannot be made. A run that evaluates
// nothing does without one.
OxlinInterp* oxlinMppInterp(MppRun& run);

// Takes the characters of set off both ends of s.
inline void mpp_trim(std::string& s, const char* set) {
    size_t b = s.find_first_not_of(set);
    if (b == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(s.find_last_not_of(set) + 1);
    s.erase(0, b);
}

// The first pass over the input, into run.out.
void mpp_first_pass(MppRun& run);
// The directive or comment at the "#" where the scan stands.
void mpp_directive(MppRun& run);
// Drops the rest of the line from where the scan stands, its line end
// included; a line end comes out as CR LF unless the output is at a line start.
void mpp_drop_line(MppRun& run);
// The second pass: each calc and expr expression of in, compiled, into out.
// False when the run fails (reported).
bool mpp_second_pass(MppRun& run, const std::string& in, std::string& out);
// Sets the macro __LINE__ to the current line.
void mpp_set_line_macro(MppRun& run);
