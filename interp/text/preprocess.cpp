// One preprocessor run (MPP) and its report (oxlinPreprocess): the private
// interpreter and the switches around the two passes, and the messages that
// tell what failed.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/console.h"
#include "incw/stdout.h"
#include "interp/evaluator.h"
#include "interp/text/mpp.h"
#include "interp/options.h"

namespace {

// The switches and the current interpreter of a run, put back on every way
// out, and the run's private interpreter released.
struct MppScope {
    MppRun& run;                                  // the run
    // Set when the scope is built, before the constructor body runs, so it holds the interpreter
    // that was current before the run opens its private one.
    OxlinInterp* saved_interp = _pglobal_interp;  // the current interpreter before the run
    int16_t saved_autoexec = _opt_autoexec;       // the autoexec switch before the run
    // Autoexec is switched off for the run. The word registration comes from _mpp_register_words,
    // else from the current interpreter's hooks, and stays NULL when neither exists.
    explicit MppScope(MppRun& r) : run(r) {
        _opt_autoexec = 0;
        oxlinCallTraceInit();
        run.priv_words = _mpp_register_words;
        if (!run.priv_words && _pglobal_interp) run.priv_words = _pglobal_interp->hooks.register_words;
    }
    // Runs on every way out of MPP, including a failed pass or a thrown exception. The private
    // interpreter is closed first, then the saved interpreter and autoexec switch are put back.
    ~MppScope() {
        oxlinMppCloseInterp(run.priv);
        _pglobal_interp = saved_interp;
        _opt_autoexec = saved_autoexec;
    }
};

// Zeroes results first, so every field it skips reads 0. Without counts, only the error line,
// escape fault and status are filled. Balances are openers minus closers: 3 "{" and 2 "}" give
// brace_balance 1.
void report(const MppRun& run, MppResults* results, bool counts) {
    if (!results) return;
    memset(results, 0, sizeof *results);
    results->error_line = run.error_line;
    results->escape_fault = run.escape_fault;
    results->status = run.status;
    if (!counts) return;
    results->brace_balance = run.braces_open - run.braces_close;
    results->bracket_balance = run.brackets_open - run.brackets_close;
    results->paren_balance = run.parens_open - run.parens_close;
    results->quote_count = run.quotes;
    results->if_count = run.if_count;
    // While an opened brace is still on the stack, its line is the innermost one. Otherwise it is
    // the line kept for a brace left unmatched.
    results->open_brace_line = !run.brace_lines.empty() ? run.brace_lines.back() : run.unmatched_brace_line;
    results->last_close_brace_line = run.close_brace_line;
    results->last_open_bracket_line = run.open_bracket_line;
    results->last_close_bracket_line = run.close_bracket_line;
    results->last_directive_line = run.directive_line;
    results->line_count = run.line;
}

// The "Near line" line of the balance messages.
void near_line(const MppResults& r) {
    // Prints nothing when the first pass ended without a fault line.
    if (r.error_line) out_printf("Error: Near line %li\r\n", r.error_line);
}

}  // namespace

char* MPP(char** holder, MppResults* results, int evaluate) {
    // Zeroed before the holder check, so a caller's results read all 0 even when no run happens.
    if (results) memset(results, 0, sizeof *results);
    if (!holder || !*holder) return nullptr;
    SourceLineGuard line(2111);
    MppRun run{};
    // Declared after run, so it is destroyed first and its destructor still reaches run.priv.
    MppScope scope(run);
    run.text = *holder;
    run.length = strlen(*holder);
    run.counts_valid = true;
    run.evaluate = evaluate;
    // __LINE__ starts defined as "0", and _expand_line starts from 0 for this run.
    run.defs.setstr("__LINE__", "0");
    _expand_line = 0;

    mpp_first_pass(run);
    // A failed first pass reports without counts and leaves *holder untouched.
    if (run.failed) {
        report(run, results, false);
        return nullptr;
    }
    // The second pass still runs on what a faulty first pass produced.
    std::string out;
    bool ok = mpp_second_pass(run, run.out, out);
    // Counts reach the caller only when the second pass succeeded and the run still marks them
    // valid.
    report(run, results, ok && run.counts_valid);
    if (!ok) return nullptr;
    mpp_trim(out, "\t\r\n ");
    char* text = strdup(out.c_str());
    // If strdup fails, the answer is NULL and *holder keeps the old text. The old text is freed
    // only once the copy exists.
    if (!text) return nullptr;
    free(*holder);
    *holder = text;
    return text;
}

int oxlinPreprocess(char** holder, int evaluate) {
    if (!holder || !*holder) return -10;
    // An empty text answers 0 without a run, after the colour is reset.
    if (!**holder) {
        ResetColour();
        return 0;
    }
    MppResults r;
    char* text = MPP(holder, &r, evaluate);
    ResetColour();
    // Statuses -12 and -13 go back before any message is printed here.
    if (r.status == -12 || r.status == -13) return r.status;
    if (r.error_line) out_printf("Preprocessor error near line %li\r\n", r.error_line);
    // The checks go in a fixed order and the first that matches decides the answer: conditionals,
    // escapes, quotes, braces, brackets, then parentheses.
    if (r.if_count > 0) {
        out_printf("Error: %s near line: %li\r\n", "#if(def) without matching #endif, or nested #if(def)",
                   r.last_directive_line);
        out_printf("       Did you intend a macro '#if' or the comment '# if' ?\r\n");
        return -1;
    }
    if (r.if_count < 0) {
        out_printf("Error: %s near line: %li\r\n", "Unexpected #endif", r.last_directive_line);
        return -2;
    }
    if (r.escape_fault) {
        out_printf("Error: %s near line %li\r\n", "Invalid Hex or Octal escape sequence", (int32_t)r.escape_fault);
        return -3;
    }
    // An odd count leaves one quote unmatched; 3 quotes answer -4.
    if (r.quote_count & 1) {
        out_printf("Error: %s (%li)\r\n", "Mismatched double quotes", r.quote_count);
        return -4;
    }
    if (r.brace_balance != 0) {
        near_line(r);
        // A negative balance means extra closers: -2 prints "2 too many } braces".
        bool closing = r.brace_balance < 0;
        out_printf("Error: %i too many %c braces\r\n", closing ? -r.brace_balance : r.brace_balance,
                   closing ? '}' : '{');
        out_printf("Error: Open brace started at line %li, last closing brace at %li\r\n", r.open_brace_line,
                   r.last_close_brace_line);
        return -5;
    }
    if (r.bracket_balance != 0) {
        near_line(r);
        if (r.bracket_balance < 0)
            out_printf("Error: %i too many '%c' brackets. Missing '%c' bracket(s) near line %li\r\n",
                       -r.bracket_balance, ']', '[', r.last_close_bracket_line);
        else
            out_printf("Error: %i too many '%c' brackets. Missing '%c' bracket(s) near line %li\r\n",
                       r.bracket_balance, '[', ']', r.last_open_bracket_line);
        return -6;
    }
    if (r.paren_balance != 0) {
        near_line(r);
        bool closing = r.paren_balance < 0;
        out_printf("Error: %i too many %c brackets\r\n", closing ? -r.paren_balance : r.paren_balance,
                   closing ? ')' : '(');
        return -7;
    }
    // Reached only when every count balanced but no text came back.
    if (!text) return -8;
    if (r.error_line) {
        out_printf("%s near line %i\r\n", "Unhandled error", r.error_line);
        return -9;
    }
    // The length of the processed text that replaced *holder; 0 when trimming left it empty.
    return (int)strlen(*holder);
}

int oxlinPrepareScript(char** holder, int evaluate, bool after_exit) {
    int length = oxlinPreprocess(holder, evaluate);
    // An answer of -12 gets the rewrite only with after_exit. Every other failure, and an empty
    // result, skip it.
    if (length > 0 || (after_exit && length == -12)) oxlinConvertRadixLiterals(holder);
    return length;
}
