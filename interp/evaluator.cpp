// The evaluator: takes tokens, substitutes variables and bracketed commands,
// assembles each command's words and dispatches it through the command table.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/console.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/stack.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/budget.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "interp/tokenizer.h"
#include "interp/trace.h"
#include "interp/varaccess.h"

// When above zero, a missing-variable report printed in verbose mode also points the reader at the
// {*} operator.
int32_t _expand_line = 0;
// When nonzero, each call-trace entry holds only the command word, none of its arguments.
int32_t _encrypted_script = 0;

namespace {

// The depth of eval_text calls now running, one count for every interpreter; eval_text refuses to
// go deeper once it reaches OXLIN_MAX_EVAL_NESTING.
int32_t g_nesting = 0;

// Raises the depth for its own scope, so every return path of eval_text, an exception included,
// gives the level back.
struct NestingGuard {
    NestingGuard() { g_nesting++; }
    ~NestingGuard() { g_nesting--; }
};

// The words of the command being assembled, kept NUL-separated in one buffer
// that lives for the whole evaluation, so assembling a command allocates
// nothing once the buffer has grown.
struct Words {
    // Every word followed by its NUL; words are found through starts, not pointers, because the
    // string may move as it grows.
    std::string buf;
    // The offset in buf where each word begins, one entry per word.
    std::vector<uint32_t> starts;
    // Rebuilt by vector() from buf and starts; its pointers hold only until buf next changes.
    std::vector<char*> argv;

    // Keeps the capacity of buf and starts, so the next command reuses their storage.
    void clear() {
        buf.clear();
        starts.clear();
    }
    bool empty() const { return starts.empty(); }
    int count() const { return (int)starts.size(); }
    void add(const char* s, size_t n) {
        starts.push_back((uint32_t)buf.size());
        buf.append(s, n);
        buf.push_back('\0');
    }
    // Extends the last word: its NUL is dropped, the bytes follow, and a new NUL ends it. For
    // example, word "a" then append of "bc" leaves buf as "abc" and a NUL. With no word yet it
    // starts one.
    void append(const char* s, size_t n) {
        if (starts.empty()) {
            add(s, n);
            return;
        }
        buf.pop_back();
        buf.append(s, n);
        buf.push_back('\0');
    }
    // Answers a NULL-ended vector as handlers expect; its entries point into buf, so they hold
    // only until a word is next added or appended.
    char** vector() {
        argv.resize(starts.size() + 1);
        for (size_t i = 0; i < starts.size(); i++) argv[i] = buf.data() + starts[i];
        argv[starts.size()] = nullptr;
        return argv.data();
    }
};

// The current token's length, zero when end does not lie past start.
inline size_t token_len(const OxlinTokenizer& t) { return t.end > t.start ? (size_t)(t.end - t.start) : 0; }

inline bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Shows where a failing token stands: the text before it with white space
// folded, then the token itself highlighted (the text ends at end).
void print_excerpt(const char* text, const char* end, const char* at) {
    // At most 30 bytes before the token are shown, and each run of white space becomes one space,
    // so line breaks do not split the excerpt.
    const char* from = at - text > 30 ? at - 30 : text;
    std::string before;
    for (const char* p = from; p < at; p++) {
        if (is_white(*p)) {
            if (before.empty() || before.back() != ' ') before += ' ';
        } else {
            before += *p;
        }
    }
    out_puts(before.c_str());
    const char* t = at;
    // White space right before the token also shows as one space and is skipped.
    if (t < end && is_white(*t)) {
        out_putchar(' ');
        while (t < end && is_white(*t)) t++;
    }
    std::string tok;
    // The highlighted token stops after 31 bytes, or at the text's end, a NUL, a space, a tab or a
    // double quote.
    for (int i = 0; i < 31 && t + i < end && t[i] && t[i] != ' ' && t[i] != '\t' && t[i] != '"'; i++)
        tok += t[i];
    SetTextAttr(224);
    out_puts(tok.c_str());
    SetTextAttr(7);
}

// The excerpt is printed only in verbose mode, and not when the next error is to be suppressed.
bool report_printed() { return _opt_verbose && !_suppress_next_error; }

// Reports the missing name with the current frame's level (0 when there is no frame), empties the
// result and answers OXLIN_ERROR; in verbose mode the excerpt shows where the reference stood.
int no_variable(OxlinInterp* interp, const char* text, const char* end, const char* at, const char* name) {
    bool printing = report_printed();
    int32_t level = interp->callframe ? interp->callframe->level : 0;
    oxlinReportError(interp, "(%li) eval: No variable '%s' at level %li near term:\r\n'", (int32_t)2106,
                     name, level);
    if (printing) {
        print_excerpt(text, end, at);
        out_puts("'\r\n");
        if (_expand_line > 0) out_puts("Check for problematic {*} operator");
    }
    oxlinSetResult(interp, "", 0);
    return OXLIN_ERROR;
}

// Like no_variable, for an element or indirect reference that did not resolve, with no excerpt.
int no_reference(OxlinInterp* interp, const char* name) {
    int32_t level = interp->callframe ? interp->callframe->level : 0;
    oxlinReportError(interp, "(%li) eval: No variable reference to '%s' at level %li\r\n", (int32_t)2107,
                     name, level);
    oxlinSetResult(interp, "", 0);
    return OXLIN_ERROR;
}

// The value a plain variable reference stands for, appended to piece.
bool variable_value(OxlinInterp* interp, const char* name, std::string& piece) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) return false;
    // Field and dictionary variables have their text made by oxlinVarText as a heap copy, freed
    // here; other types append val, and a NULL val adds nothing yet still counts as found.
    if (v->type == OXLIN_VAR_FIELD || v->type == OXLIN_VAR_DICT) {
        char* text = oxlinVarText(interp, v);
        if (text) piece.append(text);
        free(text);
    } else if (v->val) {
        piece.append(v->val);
    }
    return true;
}

// Expands a word that follows {*}: each list element becomes a word.
void expand_into(OxlinInterp* interp, Words& words, const std::string& piece) {
    // The whole piece becomes the result before it is split, and last_code is reset to 0.
    oxlinSetResult(interp, piece.c_str(), 0);
    interp->last_code = 0;
    char** elems = nullptr;
    // Each list element becomes its own word: an empty one becomes {}, and one starting with $ or
    // [ is wrapped in braces, so the list a {} $x gives the words a, {} and {$x}.
    int n = oxlinSplitList(piece.c_str(), &elems, 0, 0);
    for (int i = 0; i < n; i++) {
        const char* e = elems[i];
        if (!e || !*e) {
            words.add("{}", 2);
        } else if (*e == '$' || *e == '[') {
            std::string braced = std::string("{") + e + "}";
            words.add(braced.data(), braced.size());
        } else {
            words.add(e, strlen(e));
        }
    }
    strarrayfree(&elems, n);
}

bool is_numeric_word(const char* w) {
    char c = w[0];
    // The first character is checked before isnumber runs: -3.5 is tested and passes, while x1 is
    // never tested.
    return ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') && isnumber(w);
}

void push_call_trace(int argc, char** words) {
    OxlinTraceWords shown;
    // The entry is built from the words as oxlinTraceWords shows them: the command word cut to 80
    // bytes, then each argument braced and cut to 80 bytes, with ... after a cut.
    oxlinTraceWords(argc, words, &shown);
    char** argv = shown.argv.data();
    std::string entry(argv[0], strnlen(argv[0], 80));
    entry += ' ';
    if (!_encrypted_script) {
        for (int i = 1; i < argc; i++) {
            size_t len = strlen(argv[i]);
            entry += '{';
            entry.append(argv[i], len < 80 ? len : 80);
            if (len >= 80) entry += "...";
            entry += '}';
            if (i + 1 < argc) entry += ' ';
        }
    }
    _call_trace->pushstr(entry.c_str());
}

// The frame's record of the running command's words, put back when the
// command returns, so it never points at words that are gone.
struct FrameWords {
    OxlinCallFrame* frame;
    int32_t argc;
    char** argv;
    // Saves the frame's own argc and argv before pointing them at this command's words.
    FrameWords(OxlinCallFrame* f, int n, char** words) : frame(f), argc(f->argc), argv(f->argv) {
        f->argc = n;
        f->argv = words;
    }
    // Puts the saved words back once; the destructor covers every early return, and a second call
    // does nothing.
    void restore() {
        if (!frame) return;
        frame->argc = argc;
        frame->argv = argv;
        frame = nullptr;
    }
    ~FrameWords() { restore(); }
};

// Our own handlers never let an exception out; a command loaded from a module
// might, and it ends here as that command's error instead of ending the run.
inline int call_handler(OxlinInterp* interp, const OxlinCmdCall& call, int argc, char** argv) {
    // _eval_depth counts running handlers; run_command reads it as 0 to know a return reached the
    // top level.
    _eval_depth++;
    int code;
    try {
        code = call.handler(interp, argc, argv, call.privdata);
    } catch (...) {
        // An exception becomes code 1, reported under the command's name, and the depth is still
        // lowered.
        oxlinReportUnhandled(argv[0]);
        code = 1;
    }
    _eval_depth--;
    return code;
}

// Runs one assembled command. Answers its code; *go_on says whether the
// evaluation continues with the next command.
int run_command(OxlinInterp* interp, Words& words, bool& go_on) {
    int argc = words.count();
    char** argv = words.vector();
    const char* w0 = argv[0];
    go_on = false;
    // The budget cost grows with the words' bytes: one unit plus one per 256 bytes, so 600 bytes
    // of words cost 3.
    if (_eval_budget.on && !oxlinBudgetSpend(interp, 1 + (int64_t)(words.buf.size() / 256)))
        return OXLIN_ERROR;

    OxlinCallFrame* saved_frame = nullptr;
    // A word starting with :: runs with the level-0 frame as callframe; FrameRestore puts the
    // caller's frame back on every early return, and is disarmed once the normal path has done so.
    if (w0[0] == ':' && w0[1] == ':') {
        saved_frame = interp->callframe;
        interp->callframe = oxlinFrameAtLevel(interp, 0);
    }
    struct FrameRestore {
        OxlinInterp* interp;
        OxlinCallFrame* saved;
        ~FrameRestore() {
            if (saved) interp->callframe = saved;
        }
    } restore{interp, saved_frame};

    // A number as the command word is its own result and evaluation goes on; no lookup happens.
    if (is_numeric_word(w0)) {
        oxlinSetResult(interp, w0, 0);
        go_on = true;
        return OXLIN_OK;
    }

    OxlinCmdCall call;
    std::vector<char*> unknown_argv;
    if (oxlinLookupCommand(interp, w0, &call)) {
        // The record may move while the handler runs: only the copy is used.
    } else if (_opt_autoexec && interp->hooks.exec) {
        // The word runs as an operating-system command.
        interp->command_counter++;
        // The exec hook gets the words as they are; its code alone decides whether evaluation goes
        // on, and a return is not turned into OK.
        int code = interp->hooks.exec(interp, argc, argv, nullptr);
        go_on = code == OXLIN_OK;
        return code;
    } else if (oxlinLookupCommand(interp, "unknown", &call)) {
        // The unknown handler gets "unknown" placed before the original words, argc raised by one
        // and a NULL end; a return from it counts as OK.
        unknown_argv.reserve((size_t)argc + 2);
        unknown_argv.push_back((char*)"unknown");
        for (int i = 0; i < argc; i++) unknown_argv.push_back(argv[i]);
        unknown_argv.push_back(nullptr);
        argv = unknown_argv.data();
        argc++;
        interp->command_counter++;
        FrameWords words_of(interp->callframe, argc, argv);
        int code = call_handler(interp, call, argc, argv);
        if (code == OXLIN_RETURN) code = OXLIN_OK;
        go_on = code == OXLIN_OK;
        return code;
    } else {
        // %.50s keeps the message short for a long command word.
        oxlinReportError(interp, "eval: Command or proc '%.50s' was not found (autoexec is OFF)\r\n", w0);
        return OXLIN_ERROR;
    }

    // Whether to trace is decided once, so the before and after calls pair up; both get the
    // counter value taken before it is raised.
    bool traced = interp->tracing && oxlinIsTraced(interp, w0);
    int32_t counter = interp->command_counter;
    if (traced) oxlinTraceBefore(interp, argc, argv, counter);
    interp->command_counter++;
    FrameWords words_of(interp->callframe, argc, argv);
    bool pushed = false;
    if (_opt_stacktrace && _call_trace) {
        push_call_trace(argc, argv);
        pushed = true;
    }
    if (_single_step && oxlinStepPrompt(interp, w0) == OXLIN_STOP) {
        // Stopping at the step prompt pops the entry just pushed, so the call trace stays
        // balanced.
        if (pushed) free(_call_trace->popstr());
        return OXLIN_STOP;
    }
    // Every command but set starts with result_kind 0.
    if (strcmp(w0, "set") != 0) interp->result_kind = 0;

    int code = call_handler(interp, call, argc, argv);
    // The frame's words and the caller's frame are put back before the after-trace, so tracing and
    // later code see the caller's state.
    words_of.restore();
    if (saved_frame) {
        interp->callframe = saved_frame;
        restore.saved = nullptr;
    }
    // The entry is popped only while the trace still holds one.
    if (pushed && _call_trace->count() > 0) free(_call_trace->popstr());
    if (traced) oxlinTraceAfter(interp, w0, counter);

    // OK goes on. A return from a procedure becomes OK and goes on. A return with no handler
    // running becomes OK but still ends this evaluation, since go_on stays false. Any other code
    // ends it unchanged.
    if (code == OXLIN_OK) {
        go_on = true;
    } else if (code == OXLIN_RETURN && call.is_proc) {
        // A procedure's return ends its own body, not its caller's.
        code = OXLIN_OK;
        go_on = true;
    } else if (code == OXLIN_RETURN && _eval_depth == 0) {
        code = OXLIN_OK;
    }
    return code;
}

// Evaluates length characters from text on: the whole text of an
// evaluation, or a bracketed command inside it, which is evaluated where it
// stands (not copied), with the bracket ends known for the whole text.
int eval_text(OxlinInterp* interp, const char* text, size_t length, int16_t substonly, int16_t keepvars,
              OxlinBracketEnds* ends) {
    // The budget is charged even for empty text: one unit plus one per 256 bytes.
    if (_eval_budget.on && !oxlinBudgetSpend(interp, 1 + (int64_t)(length / 256))) return OXLIN_ERROR;
    if (length == 0) return OXLIN_OK;
    // Checked before NestingGuard raises the count, so at most OXLIN_MAX_EVAL_NESTING levels run
    // at once.
    if (g_nesting >= OXLIN_MAX_EVAL_NESTING) {
        oxlinReportError(interp, "eval: Too many nested evaluations (%li)\r\n", g_nesting);
        return OXLIN_ERROR;
    }
    NestingGuard nest;
    // An evaluation that runs no command leaves an empty result.
    oxlinSetResult(interp, "", 0);

    const char* text_end = text + length;
    OxlinTokenizer tok;
    // The tokenizer works over this range only; ends, shared with every nested call, holds the
    // bracket ends of the whole text.
    oxlinTokenInitRange(&tok, text, (int32_t)length, ends);
    Words words;
    std::string piece;
    int code = OXLIN_OK;
    int prev = PT_EOL;
    bool expand = false;

    for (;;) {
        if (oxlinNextToken(&tok) != 0) {
            const char* at = tok.p ? tok.p : text;
            // The message shows at most 30 bytes, starting up to 30 bytes before the failing
            // point.
            const char* from = at - text > 30 ? at - 30 : text;
            int shown = text_end - from < 30 ? (int)(text_end - from) : 30;
            std::string name = formatstr("eval: Parse error near term:\r\n'%-.*s'...", shown, from);
            oxlinSetErrorCode(interp, 1, name.c_str());
            return OXLIN_ERROR;
        }
        int type = tok.type;
        // The end of the text answers the last command's code, or OXLIN_OK when none ran.
        if (type == PT_EOF) return code;
        // A dictionary result counts only for the set command in whose words
        // it was made: every command starts its words without one.
        if (words.empty() && type != PT_EOL) interp->result_kind = 0;

        if (type == PT_EXPAND) {
            // {*} right before a quotation mark does not expand: it adds an empty piece, and prev
            // as PT_ESC makes the quoted word join that piece as one word.
            if (tok.p && tok.remaining > 0 && *tok.p == '"') {
                // Before a quoted word the prefix is an empty piece of it.
                if (prev == PT_SEP || prev == PT_EOL) words.add("", 0);
                else words.append("", 0);
                prev = PT_ESC;
            } else {
                // Otherwise the next word is expanded; prev as PT_SEP makes it start a new word.
                expand = true;
                prev = PT_SEP;
            }
            continue;
        }

        if (type == PT_SEP) {
            prev = type;
            continue;
        }

        if (type == PT_EOL) {
            prev = type;
            // In substitution-only mode the first line end ends the evaluation: the words after
            // the first are unescaped in place, all are joined as a list into the result, and no
            // command runs.
            if (substonly) {
                int argc = words.count();
                if (argc == 0) return OXLIN_OK;
                char** argv = words.vector();
                for (int i = 1; i < argc; i++) UnescapeString(argv[i]);
                char* joined = nullptr;
                oxlinJoinList(&joined, argc, argv);
                if (joined) oxlinSetResult(interp, joined, 0);
                free(joined);
                return OXLIN_OK;
            }
            // Empty lines run nothing.
            if (words.empty()) continue;
            bool go_on = false;
            code = run_command(interp, words, go_on);
            // The words and any pending expansion are reset after each command, so a {*} never
            // carries over to the next.
            words.clear();
            expand = false;
            if (!go_on) return code;
            continue;
        }

        // A piece of a word.
        const char* start = tok.start;
        size_t len = start ? token_len(tok) : 0;
        if (type == PT_CMD) {
            // The command runs where it stands in the text.
            if (len > 0 && start[0] >= '0' && start[0] <= '9') {
                piece.assign(start, len);
                oxlinSetResult(interp, piece.c_str(), 0);
            } else {
                // Evaluates the bracket in place within the same text; OK, return and break keep
                // going, with last_code recording which, and the result becomes the piece; any
                // other code ends this evaluation too.
                int sub = eval_text(interp, start, len, 0, 0, ends);
                if (sub != OXLIN_OK && sub != OXLIN_RETURN && sub != OXLIN_BREAK) return sub;
                interp->last_code = sub;
                piece.assign(interp->result ? interp->result : "");
            }
        } else {
            piece.assign(start ? start : "", len);
        }

        if (type == PT_VAR) {
            std::string name = piece;
            piece.clear();
            // With keepvars a plain reference is put back as text, $name or $name(subscript),
            // instead of its value.
            if (keepvars && name[0] != '$' && name[0] != '{') {
                piece = "$" + name;
                if (tok.has_subscript) {
                    piece += '(';
                    piece.append(tok.sub_start, (size_t)tok.sub_len);
                    piece += ')';
                }
            } else if (name[0] == '$' || name[0] == '{') {
                // A name starting with $ or { is indirect. With a subscript, the element is
                // resolved against the name after its leading dollars, then one dollar fewer is
                // put before the element's value and that reference is resolved again: for $$a,
                // the reference is $ followed by the element's value.
                if (tok.has_subscript) {
                    size_t dollars = 0;
                    while (dollars < name.size() && name[dollars] == '$') dollars++;
                    char* elem = nullptr;
                    if (eval_resolve(interp, &tok, name.c_str() + dollars, &elem) != 0)
                        return no_reference(interp, name.c_str());
                    std::string ref(dollars > 0 ? dollars - 1 : 0, '$');
                    ref += elem ? elem : "";
                    free(elem);
                    const char* value = oxlinResolveVarRef(interp, ref.c_str());
                    if (!value) return no_reference(interp, name.c_str());
                    piece = value;
                } else {
                    // Without a subscript oxlinDoubleDeref answers a heap copy, freed once copied
                    // into the piece.
                    char* value = oxlinDoubleDeref(interp, name.c_str());
                    if (!value) return no_variable(interp, text, text_end, tok.start, name.c_str());
                    piece = value;
                    free(value);
                }
            } else if (tok.has_subscript) {
                char* elem = nullptr;
                if (eval_resolve(interp, &tok, name.c_str(), &elem) != 0)
                    return no_reference(interp, name.c_str());
                // A NULL element leaves the piece empty.
                if (elem) piece = elem;
                free(elem);
            } else if (!variable_value(interp, name.c_str(), piece)) {
                return no_variable(interp, text, text_end, tok.start, name.c_str());
            }
        }

        // A piece after a separator or line end starts a new word; any other piece joins the
        // previous one, so a$b gives one word.
        bool newword = prev == PT_SEP || prev == PT_EOL;
        if (newword) {
            // Only a new word that is not an escape token is expanded; an escape token clears the
            // pending expansion and is added as one word.
            if (expand && type != PT_ESC) {
                expand = false;
                expand_into(interp, words, piece);
            } else {
                if (type == PT_ESC) expand = false;
                words.add(piece.data(), piece.size());
            }
        } else {
            words.append(piece.data(), piece.size());
        }
        prev = type;
    }
}

}  // namespace

int oxlinEval(OxlinInterp* interp, const char* text, int16_t substonly, int16_t keepvars) {
    // NULL or empty text charges one budget unit and answers OK, or OXLIN_ERROR when the budget
    // refuses.
    if (!text || !*text) return _eval_budget.on && !oxlinBudgetSpend(interp, 1) ? OXLIN_ERROR : OXLIN_OK;
    size_t length = strlen(text);
    // The bracket-ends record covers the whole text and goes to every nested eval_text, which
    // evaluates brackets where they stand.
    OxlinBracketEnds ends{text, (int32_t)length, {}};
    return eval_text(interp, text, length, substonly, keepvars, &ends);
}
