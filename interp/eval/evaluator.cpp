// The evaluator: takes tokens, substitutes variables and bracketed commands,
// assembles each command's words and dispatches it through the command table.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "incw/console.h"
#include "incw/copybytes.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/stack.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/eval/budget.h"
#include "interp/eval/cachecheck.h"
#include "interp/cmdtable.h"
#include "interp/dicttext.h"
#include "interp/eval/core.h"
#include "interp/eval/direct.h"
#include "interp/eval/evalcore.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "interp/resultlend.h"
#include "interp/eval/scriptcode.h"
#include "interp/text/tokenizer.h"
#include "interp/eval/trace.h"
#include "interp/vars/varslot.h"
#include "interp/varaccess.h"
#include "interp/wordloan.h"
#include "interp/eval/words.h"

int32_t _expand_line = 0;
int32_t _encrypted_script = 0;

uint64_t _last_epoch = 0;

// Evaluations running now on the one stack, of every interpreter: an
// interpreter run from inside another's command goes deeper on the same
// stack, so the bound on the depth counts them all. No two evaluations of
// one interpreter that run at once stand at the same depth, so the depth
// also picks the words of an interpreter's pool.
int32_t g_eval_nesting = 0;

void oxlinFreeWords(OxlinWords* words) { delete words; }

namespace {

using Words = OxlinWords;

// The words of the command whose handler runs innermost, of whichever
// interpreter (their owner), NULL when none does. Like the depth, it follows
// the stack and is put back as each handler returns.
Words* g_running = nullptr;

struct NestingGuard {
    NestingGuard() { g_eval_nesting++; }
    ~NestingGuard() { g_eval_nesting--; }
};

// A held reference to a script for the scope.
struct HeldScript {
    OxlinScript* script;  // the script held, or NULL
    explicit HeldScript(OxlinScript* s) : script(s) {}
    HeldScript(const HeldScript&) = delete;
    HeldScript& operator=(const HeldScript&) = delete;
    ~HeldScript() { oxlinReleaseScriptHere(script); }
};

inline bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Shows where a failing token stands: the text before it with white space
// folded, then the token itself highlighted (the text ends at end).
void print_excerpt(const char* text, const char* end, const char* at) {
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
    if (t < end && is_white(*t)) {
        out_putchar(' ');
        while (t < end && is_white(*t)) t++;
    }
    std::string tok;
    for (int i = 0; i < 31 && t + i < end && t[i] && t[i] != ' ' && t[i] != '\t' && t[i] != '"'; i++)
        tok += t[i];
    SetTextAttr(224);
    out_puts(tok.c_str());
    SetTextAttr(7);
}

bool report_printed() { return _opt_verbose && !_suppress_next_error; }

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
    size_t kept_length;
    if (const char* kept = v->type == OXLIN_VAR_DICT ? oxlinDictText(v, &kept_length) : nullptr) {
        piece.append(kept, kept_length);
    } else if (v->type == OXLIN_VAR_FIELD || v->type == OXLIN_VAR_DICT) {
        char* text = oxlinVarText(interp, v);
        if (text) piece.append(text);
        free(text);
    } else if (v->val) {
        piece.append(v->val);
    }
    return true;
}

// Expands a word that follows {*}: each list element becomes a word, taken
// straight from the list text.
// Kept out of line, as the other rare paths below, so that the evaluation's
// own stack frame, one per depth of a recursion, stays small.
[[gnu::noinline]] void expand_into(OxlinInterp* interp, Words& words, const char* s, size_t size) {
    std::string piece(s, size);
    oxlinSetResult(interp, piece.c_str(), 0);
    interp->last_code = 0;
    auto take = [](void* context, const char* e, size_t n) {
        Words& into = *(Words*)context;
        if (n == 0) {
            into.add("{}", 2);
        } else if (*e == '$' || *e == '[') {
            std::string braced;
            braced.reserve(n + 2);
            braced += '{';
            braced.append(e, n);
            braced += '}';
            into.add(braced.data(), braced.size());
        } else {
            into.add(e, n);
        }
    };
    oxlinSplitListEach(piece.c_str(), take, &words);
}

// The NUL-ended word reads as the n bytes of text.
inline bool same_text(const char* word, const char* text, size_t n) {
    for (size_t i = 0; i < n; i++)
        if (word[i] != text[i]) return false;
    return word[n] == 0;
}

bool is_numeric_word(const char* w) {
    char c = w[0];
    return ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') && isnumber(w);
}

void push_call_trace(int argc, char** words) {
    OxlinTraceWords shown;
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
    FrameWords(OxlinCallFrame* f, int n, char** words) : frame(f), argc(f->argc), argv(f->argv) {
        f->argc = n;
        f->argv = words;
    }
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
// A loan of the result ends before a handler runs that is not marked to run
// while one stands.
[[gnu::noinline]] void end_lend_for(OxlinCmdProc handler) {
    if (!oxlinIsLendSafe(handler)) oxlinEndLend();
}

inline int call_handler(OxlinInterp* interp, const OxlinCmdCall& call, int argc, char** argv) {
    if (_lend.interp) end_lend_for(call.handler);
    _eval_depth++;
    int code;
    try {
        code = call.handler(interp, argc, argv, call.privdata);
    } catch (...) {
        oxlinReportUnhandled(argv[0]);
        code = 1;
    }
    _eval_depth--;
    return code;
}

// The result code rules: whether the evaluation goes on after a command.
inline int after_command(int code, const OxlinCmdCall& call, bool& go_on) {
    go_on = false;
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

// The command the first word names. A word that is one literal piece of the
// script remembers what it found, for as long as no command of any table was
// registered or removed since.
// The lookup itself, remembered in the literal's slot (lit0, or NULL).
[[gnu::noinline]] bool look_up_command(OxlinInterp* interp, const char* w0, OxlinCode* lit0, OxlinCmdCall* call) {
    uint64_t epoch = interp->core->command_epoch;
    bool found = oxlinLookupCommand(interp, w0, call) != 0;
    if (!lit0) return found;
    OxlinCommandSlot* slot = lit0->command;
    if (!slot) slot = lit0->command = new (std::nothrow) OxlinCommandSlot{};
    if (slot) *slot = OxlinCommandSlot{epoch, *call, found};
    return found;
}
inline bool find_command(OxlinInterp* interp, const char* w0, OxlinCode* lit0, OxlinCmdCall* call) {
    if (lit0) {
        const OxlinCommandSlot* slot = lit0->command;
        if (slot && slot->epoch == interp->core->command_epoch) {
            *call = slot->call;
            return slot->found;
        }
    }
    return look_up_command(interp, w0, lit0, call);
}

// Calls the handler with the command's words as the running ones; a dictionary
// result waits only for set.
inline int dispatch(OxlinInterp* interp, Words& words, const OxlinCmdCall& call, int argc, char** argv,
                    const OxlinCode* lit0) {
    if (lit0 ? !lit0->is_set : strcmp(argv[0], "set") != 0) interp->result_kind = 0;
    // call_handler lets no exception out: the words are put back on every way.
    Words* outer = g_running;
    g_running = &words;
    int code = call_handler(interp, call, argc, argv);
    g_running = outer;
    return code;
}

// A command written with "::" runs with the global frame as the current one,
// which is put back when it returns.
struct GlobalFrame {
    OxlinInterp* interp;   // the interpreter
    OxlinCallFrame* saved; // the frame to put back, or NULL
    GlobalFrame(OxlinInterp* in, const char* w0) : interp(in), saved(nullptr) {
        if (w0[0] == ':' && w0[1] == ':') {
            saved = interp->callframe;
            interp->callframe = oxlinFrameAtLevel(interp, 0);
        }
    }
    void restore() {
        if (saved) interp->callframe = saved;
        saved = nullptr;
    }
    ~GlobalFrame() { restore(); }
};

// Runs a command as the evaluator does whatever the switches: with the
// global frame for a "::" word, tracing, the call trace and single steps.
[[gnu::noinline]] int run_watched(OxlinInterp* interp, Words& words, int argc, char** argv, OxlinCode* lit0,
                const OxlinCmdCall& call, bool& go_on) {
    const char* w0 = argv[0];
    GlobalFrame global(interp, w0);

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
        if (pushed) free(_call_trace->popstr());
        return OXLIN_STOP;
    }
    int code = dispatch(interp, words, call, argc, argv, lit0);
    words_of.restore();
    global.restore();
    if (pushed && _call_trace->count() > 0) free(_call_trace->popstr());
    if (traced) oxlinTraceAfter(interp, w0, counter);
    return after_command(code, call, go_on);
}

// A command word that names no command: the operating system's command,
// the unknown procedure, or an error.
[[gnu::noinline]] int run_missing(OxlinInterp* interp, int argc, char** argv, bool& go_on) {
    const char* w0 = argv[0];
    GlobalFrame global(interp, w0);

    OxlinCmdCall call;
    if (_opt_autoexec && interp->hooks.exec) {
        // The word runs as an operating-system command.
        interp->command_counter++;
        oxlinEndLend();
        int code = interp->hooks.exec(interp, argc, argv, nullptr);
        go_on = code == OXLIN_OK;
        return code;
    }
    if (oxlinLookupCommand(interp, "unknown", &call)) {
        std::vector<char*> unknown_argv;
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
    }
    oxlinReportError(interp, "eval: Command or proc '%.50s' was not found (autoexec is OFF)\r\n", w0);
    return OXLIN_ERROR;
}

// The handlers marked to take words lent from the script's text.
OxlinCmdProc g_text_takers[8];
int g_text_taker_count = 0;

bool takes_text(OxlinCmdProc handler) {
    for (int i = 0; i < g_text_taker_count; i++)
        if (g_text_takers[i] == handler) return true;
    return false;
}

// Whether the borrowed words stay borrowed for the handler found: words of
// a variable's text for a handler marked for them (interp/wordloan.h), words
// of the script's text for one marked to take those, once NULs end them.
[[gnu::noinline]] bool keep_text_words(Words& words, const OxlinCmdCall& call) {
    if ((words.borrowed & ~words.from_text) || !takes_text(call.handler)) return false;
    return words.end_text_words();
}
inline bool keep_borrowed(Words& words, const OxlinCmdCall& call) {
    if (!words.from_text) return call.words != OXLIN_WORDS_COPIED;
    return keep_text_words(words, call);
}

// The borrowed words of a command about to run (found: its word names a
// command; watched: it runs watched) stay borrowed or become copies.
// Out of line, as the command's other rare roads, so that the frame that
// stays on the stack while its handler runs is small.
[[gnu::noinline]] void settle_borrowed(OxlinInterp* interp, Words& words, bool found, bool watched,
                                       const OxlinCmdCall& call) {
    if (!found || watched || !keep_borrowed(words, call)) {
        words.copy_borrowed();
    } else {
        // Only a command marked to take them keeps stand-ins for texts.
        if (words.unmade && call.words != OXLIN_WORDS_TABLE) words.make_unmade();
        words.check_lent(interp);
    }
}
[[gnu::noinline]] void restore_text_words(Words& words) { words.restore_text_words(); }

// Runs one assembled command. Answers its code; *go_on says whether the
// evaluation continues with the next command.
inline int run_command(OxlinInterp* interp, Words& words, OxlinCode* lit0, bool& go_on) {
    int argc = words.count();
    char** argv = words.vector();
    const char* w0 = argv[0];
    go_on = false;
    if (_eval_budget.on && !oxlinBudgetSpend(interp, 1 + (int64_t)((words.len + words.lent) / 256)))
        return OXLIN_ERROR;

    if (lit0 ? lit0->numeric : is_numeric_word(w0)) {
        oxlinSetResult(interp, w0, 0);
        go_on = true;
        return OXLIN_OK;
    }
    OxlinCmdCall call;
    // The record may move while the handler runs: only the copy is used.
    bool found = find_command(interp, w0, lit0, &call);
    bool watched = (w0[0] == ':' && w0[1] == ':') || interp->tracing || _opt_stacktrace || _single_step;
    // Borrowed words stay only for a marked command run without watching.
    if (words.borrowed) settle_borrowed(interp, words, found, watched, call);
    if (!found) return run_missing(interp, argc, argv, go_on);
    if (watched) return run_watched(interp, words, argc, argv, lit0, call, go_on);

    interp->command_counter++;
    FrameWords words_of(interp->callframe, argc, argv);
    int code = dispatch(interp, words, call, argc, argv, lit0);
    words.check_borrowed();
    if (words.from_text) restore_text_words(words);
    words_of.restore();
    return after_command(code, call, go_on);
}

// The words of each evaluation depth, kept from one evaluation to the next:
// assembling a command allocates nothing once the buffers have grown, at any
// depth of recursion. Two evaluations of one interpreter never stand at the
// same depth.
[[gnu::always_inline]] inline Words* depth_words(OxlinInterp* interp, OxlinCore* core, int32_t depth) {
    std::vector<OxlinWords*>& pool = core->pool;
    if ((size_t)depth >= pool.size()) pool.resize((size_t)depth + 1, nullptr);
    if (!pool[depth]) {
        pool[depth] = new Words;
        pool[depth]->owner = interp;
    }
    Words* words = pool[depth];
    words->clear();
    return words;
}

struct DepthWords {
    Words* words;
    DepthWords(OxlinInterp* interp, OxlinCore* core, int32_t depth) : words(depth_words(interp, core, depth)) {}
};

// The words of the evaluation at the current depth, taken from the pool when
// it first needs them: a depth whose commands all run directly (a procedure
// body of if and return, say) keeps no record. Only the pointer lives in the
// evaluator's frame, which a deep recursion has hundreds of.
[[gnu::noinline]] Words& take_words(OxlinInterp* interp, OxlinScript* script, Words*& words) {
    words = depth_words(interp, interp->core, g_eval_nesting);
    words->script = script;
    return *words;
}
[[gnu::always_inline]] inline Words& need_words(OxlinInterp* interp, OxlinScript* script, Words*& words) {
    return words ? *words : take_words(interp, script, words);
}

// The slot a plain variable reference's code keeps, made at its first use.
[[gnu::noinline]] OxlinVarSlot* new_variable_slot(const char* text, OxlinCode& c) {
    OxlinVarSlot* slot = new OxlinVarSlot{};
    slot->name.assign(text + c.start, (size_t)c.length);
    c.var = slot;
    return slot;
}

// The record a plain variable reference names in the current frame, found
// through the slot its code keeps for as long as the slot stands
// (interp/vars/varslot.h).
inline OxlinVar* find_variable(OxlinInterp* interp, const char* text, OxlinCode& c) {
    OxlinVarSlot* slot = c.var;
    if (!slot) slot = new_variable_slot(text, c);
    return oxlinSlotGetVar(interp, slot, slot->name.c_str());
}

// Puts one piece into the words: a new word, the words of an expanded list,
// or the end of the last word. lit0 follows the first word while it is one
// literal piece of the script, whose command slot may then be used.
[[gnu::always_inline]] inline void place(OxlinInterp* interp, Words& words, OxlinCode& c, const char* s, size_t n,
                  bool& expand, OxlinCode*& lit0) {
    if (!c.newword) {
        if (words.count() <= 1) lit0 = nullptr;
        words.append(s, n);
        return;
    }
    if (expand && c.type != PT_ESC) {
        expand = false;
        expand_into(interp, words, s, n);
        return;
    }
    if (c.type == PT_ESC) expand = false;
    if (words.empty()) lit0 = (c.type == PT_ESC || c.type == PT_STR) ? &c : nullptr;
    words.add(s, n);
}

[[gnu::noinline]] int parse_error(OxlinInterp* interp, const char* text, const char* text_end, const char* at) {
    const char* from = at - text > 30 ? at - 30 : text;
    int shown = text_end - from < 30 ? (int)(text_end - from) : 30;
    std::string name = formatstr("eval: Parse error near term:\r\n'%-.*s'...", shown, from);
    oxlinSetErrorCode(interp, 1, name.c_str());
    return OXLIN_ERROR;
}

// The piece of a variable reference other than a plain one: with a
// subscript, a double reference, a braced name, or kept as written. 0, or
// the error code after reporting.
int reference_piece(OxlinInterp* interp, const OxlinCode& c, const char* text, const char* text_end,
                    int16_t keepvars, std::string& piece) {
    std::string name(text + c.start, (size_t)c.length);
    piece.clear();
    OxlinTokenizer sub{};
    sub.has_subscript = c.has_subscript;
    sub.sub_start = text + c.sub_start;
    sub.sub_end = sub.sub_start + c.sub_length;
    sub.sub_len = c.sub_length;
    if (keepvars && name[0] != '$' && name[0] != '{') {
        piece = "$" + name;
        if (c.has_subscript) {
            piece += '(';
            piece.append(sub.sub_start, (size_t)c.sub_length);
            piece += ')';
        }
    } else if (name[0] == '$' || name[0] == '{') {
        if (c.has_subscript) {
            size_t dollars = 0;
            while (dollars < name.size() && name[dollars] == '$') dollars++;
            char* elem = nullptr;
            if (eval_resolve(interp, &sub, name.c_str() + dollars, &elem) != 0)
                return no_reference(interp, name.c_str());
            std::string ref(dollars > 0 ? dollars - 1 : 0, '$');
            ref += elem ? elem : "";
            free(elem);
            const char* value = oxlinResolveVarRef(interp, ref.c_str());
            if (!value) return no_reference(interp, name.c_str());
            piece = value;
        } else {
            char* value = oxlinDoubleDeref(interp, name.c_str());
            if (!value) return no_variable(interp, text, text_end, text + c.start, name.c_str());
            piece = value;
            free(value);
        }
    } else if (c.has_subscript) {
        if (oxlinResolveElement(interp, &sub, name.c_str(), piece) != 0) return no_reference(interp, name.c_str());
    } else if (!variable_value(interp, name.c_str(), piece)) {
        return no_variable(interp, text, text_end, text + c.start, name.c_str());
    }
    return OXLIN_OK;
}

int eval_general(OxlinInterp* interp, OxlinScript* script, int16_t substonly, int16_t keepvars, OxlinCode* from);

// The short-road command of first code c, run as the general road runs it
// in the running evaluation, whose words are empty; *go_on as there.
[[gnu::always_inline]] inline int short_command(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, bool* go_on);

// The general road makes the result's kind 0 at the end of a command that
// follows a separator, and at the end of the script after one: so after
// the short-road command whose PT_EOL is at, up to the next command.
inline void after_short_command(OxlinInterp* interp, const OxlinCode* at) {
    for (const OxlinCode* next = at + 1; next->type == PT_EOL || next->type == PT_EOF; next++) {
        if (next->sep_before) interp->result_kind = 0;
        if (next->type == PT_EOF) return;
    }
}

// Runs the commands of a kDirectRuns script in the running evaluation, one
// after another, each directly or on the short road: the script's code when
// every one ran, or -1 when the general road must run the rest, from *from
// (NULL: from the start, none having run). A command that runs a script may
// begin to watch, and the rest then is the general road's.
[[gnu::always_inline]] inline int run_runs(OxlinInterp* interp, OxlinScript* script, OxlinCode** from) {
    int code = OXLIN_OK;
    bool ran = false;
    for (OxlinCode* at = script->codes.data();; at++) {
        if (at->type == PT_EOL) continue;
        if (at->type == PT_EOF) return code;
        if (oxlinDirectWatched(interp)) {
            if (ran) *from = at;
            return -1;
        }
        if (at->direct == &oxlin_short_road) {
            bool go_on = false;
            code = short_command(interp, script, *at, &go_on);
            if (!go_on) return code;
            ran = true;
            at += at->simple;  // the command's PT_EOL
            after_short_command(interp, at);
            continue;
        }
        code = oxlinRunForm(interp, *at, g_eval_nesting);
        if (code < 0) {
            if (ran) *from = at;
            return -1;
        }
        if (code != OXLIN_OK) return code;
        ran = true;
        at += at->simple ? at->simple : at->shaped;  // the command's PT_EOL
    }
}

// A script whose commands all run directly or on the short road, some of
// them running scripts (kDirectRuns, kDirectShort), or that has no command
// (kDirectEmpty), evaluated as the general road evaluates it: counted in
// the nesting, its result cleared first; from the first command that does
// not run so, on the general road.
[[gnu::noinline]] int run_direct_runs(OxlinInterp* interp, OxlinScript* script) {
    OxlinCode* from = nullptr;
    int code = -1;
    if (g_eval_nesting < OXLIN_MAX_EVAL_NESTING && script->length > 0) {
        NestingGuard nest;
        oxlinClearResult(interp);
        if (script->all_direct == kDirectRuns) {
            code = run_runs(interp, script, &from);
        } else if (_eval_budget.on) {
            // The general road counts what it evaluates.
        } else if (script->all_direct == kDirectEmpty) {
            // Only separators: each makes the result's kind 0.
            for (const OxlinCode* at = script->codes.data();; at++) {
                if (at->sep_before) interp->result_kind = 0;
                if (at->type == PT_EOF) return OXLIN_OK;
            }
        } else {
            // One command on the short road (whatever watches it, run_command
            // minds), and the codes after it.
            OxlinCode* at = script->codes.data();
            while (at->type == PT_EOL) at++;
            bool go_on = false;
            code = short_command(interp, script, *at, &go_on);
            if (go_on) after_short_command(interp, at + at->simple);
            return code;
        }
    }
    return code >= 0 ? code : eval_general(interp, script, 0, 0, from);
}

// A script whose commands all have direct forms runs them one after another
// without taking words, and falls into the general road at the first that
// refuses, with the result the commands before it left.
inline int eval_direct(OxlinInterp* interp, OxlinScript* script) {
    if (script->all_direct >= kDirectRuns) return run_direct_runs(interp, script);
    if (script->all_direct == kDirectPure) return oxlinEvalPlain(interp, script);
    OxlinCode* from = nullptr;
    if (g_eval_nesting < OXLIN_MAX_EVAL_NESTING) {
        int code = oxlinRunDirectScript(interp, script, g_eval_nesting + 1, &from);
        if (code >= 0) return code;
    }
    return eval_general(interp, script, 0, 0, from);
}

// Evaluates a compiled script.
inline int eval_script(OxlinInterp* interp, OxlinScript* script, int16_t substonly, int16_t keepvars) {
    if (script->all_direct != kDirectNone && !substonly && !keepvars) return eval_direct(interp, script);
    return eval_general(interp, script, substonly, keepvars, nullptr);
}

// Runs a bracketed command where it stands in the text; answers its code.
inline int run_bracket(OxlinInterp* interp, OxlinScript* script, OxlinCode& c) {
    // An empty one is an evaluation of nothing, which the budget still counts.
    if (c.length <= 0) return _eval_budget.on && !oxlinBudgetSpend(interp, 1) ? OXLIN_ERROR : OXLIN_OK;
    OxlinScript* inner = c.inner ? c.inner : oxlinInnerScript(script, c);
    if (!inner) {
        oxlinReportException("oxlinEval", "Memory allocation");
        return OXLIN_ERROR;
    }
    return eval_script(interp, inner, 0, 0);
}

// Nothing among the later words of code c runs anything (end: the command's
// PT_EOL): no bracketed command or element.
bool later_words_run_nothing(const OxlinCode* c, const OxlinCode* end) {
    for (const OxlinCode* p = c + 1; p < end; p++)
        if (p->type == PT_CMD || (p->type == PT_VAR && p->has_subscript)) return false;
    return true;
}

// Whether the word of code c, a plain variable v's value, may borrow the
// variable's text (end: the command's PT_EOL). Not a link's, whose text a
// lookup rewrites, nor a report's own variables; and nothing that may write
// may run before the handler does: no element among the later words, and no
// bracketed command but an operator known to only read (oxlinBracketOnlyReads).
[[gnu::noinline]] bool may_lend(OxlinInterp* interp, const OxlinVar* v, const OxlinCode* c, const OxlinCode* end) {
    if (v->type != OXLIN_VAR_AUTO || v->parent || v->is_pointer || !v->val || !v->name) return false;
    if (v->name[0] == 'e' && (strcmp(v->name, "errorMsg") == 0 || strcmp(v->name, "errorCode") == 0)) return false;
    for (const OxlinCode* p = c + 1; p < end; p++) {
        if (p->type == PT_VAR && p->has_subscript) return false;
        if (p->type == PT_CMD && !oxlinBracketOnlyReads(interp, *p)) return false;
    }
    return true;
}

// The pieces of each kind, worked out here for both roads: the short road,
// where every word is one piece, and the long one, where a piece may begin
// a word, end one or be expanded. Each hands the piece's text to
// put(text, size) while the text lives (a plain variable's to
// put(record, text, size): the record whose own value the text is, or NULL
// for a text made for it) and answers 0, or the code that ends the
// evaluation (after its report).

// A literal piece: the raw text, backslashes kept.
template <typename Put>
[[gnu::always_inline]] inline void literal_word(const char* text, const OxlinCode& c, Put&& put) {
    put(text + c.start, (size_t)c.length);
}

// A field's or a dictionary's text, worked out for put (a dictionary's as
// kept, when its variable owns the table).
template <typename Put>
[[gnu::noinline]] void composite_word(OxlinInterp* interp, OxlinVar* v, Put& put) {
    size_t kept_length;
    if (const char* kept = v->type == OXLIN_VAR_DICT ? oxlinDictText(v, &kept_length) : nullptr) {
        put(nullptr, kept, kept_length);
        return;
    }
    struct Text {
        char* chars;  // the text made, owned
        ~Text() { free(chars); }
    } value{oxlinVarText(interp, v)};
    put(nullptr, value.chars ? value.chars : "", value.chars ? strlen(value.chars) : 0);
}

// A plain variable reference (no subscript): the value of the record it
// names; a dictionary's goes to dict(record) when that is given.
template <typename Put, typename Dict>
[[gnu::always_inline]] inline int variable_word(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, Put&& put,
                                                Dict&& dict) {
    const char* text = script->text;
    OxlinVar* v = find_variable(interp, text, c);
    if (!v) return no_variable(interp, text, text + script->length, text + c.start, c.var->name.c_str());
    if (v->type == OXLIN_VAR_FIELD || v->type == OXLIN_VAR_DICT) {
        if constexpr (!std::is_same_v<std::decay_t<Dict>, std::nullptr_t>) {
            if (v->type == OXLIN_VAR_DICT) {
                dict(v);
                return 0;
            }
        }
        composite_word(interp, v, put);
    } else {
        put(v, v->val ? v->val : "", oxlinValueLength(v));
    }
    return 0;
}

// Whether a dictionary variable's word may stand for its text, not made
// yet: the variable owns its table, the word is word 2 to 31 of a command
// whose literal command word's slot shows a command marked to take such
// words (lit0, or NULL), nothing among the later codes runs anything (end:
// the command's PT_EOL, or NULL to look for it) and the run budget does not
// count what the words hold.
bool may_stand_in(OxlinInterp* interp, const Words& words, const OxlinVar* v, const OxlinCode& c,
                  const OxlinCode* lit0, const OxlinCode* end) {
    if (v->parent || !v->table || v->is_pointer || words.n < 2 || words.n >= 32 || !lit0 || _eval_budget.on)
        return false;
    const OxlinCommandSlot* slot = lit0->command;
    if (!slot || slot->epoch != interp->core->command_epoch || !slot->found || slot->call.words != OXLIN_WORDS_TABLE)
        return false;
    if (end) return later_words_run_nothing(&c, end);
    for (const OxlinCode* p = &c + 1;; p++) {
        if (p->type == PT_EOL || p->type == PT_EOF) return true;
        if (p->type == PT_CMD || p->type == OXLIN_CODE_PARSE_ERROR || (p->type == PT_VAR && (p->has_subscript || !p->plain_name)))
            return false;
    }
}

// A dictionary variable's word on the short road (c its code, end the
// command's PT_EOL): to a command marked to take them, a stand-in for its
// text (may_stand_in); to another that may keep loans, its kept text lent.
// Otherwise the text, as kept, copied.
[[gnu::noinline]] void dict_word(OxlinInterp* interp, Words& words, OxlinVar* v, const OxlinCode& c,
                                 const OxlinCode* end, size_t least) {
    // On the short road word i came from code first + i.
    const OxlinCode* first = &c - words.n;
    const OxlinCode* lit0 = words.n > 0 && (first->type == PT_ESC || first->type == PT_STR) ? first : nullptr;
    if (may_stand_in(interp, words, v, c, lit0, end)) {
        if (OxlinDictKept* kept = oxlinDictKeeping(v)) {
            words.borrow_unmade(kept);
            return;
        }
    }
    bool lendable = least != Words::k_loan_never && !v->parent && v->table && !v->is_pointer && v->name &&
                    words.n > 0 && words.n < 32 && later_words_run_nothing(&c, end);
    size_t n = 0;
    const char* kept = oxlinDictText(v, &n);
    if (kept && lendable && words.may_borrow(n, least)) {
        words.borrow_dict_text(v, kept, n);
    } else if (kept) {
        words.add(kept, n);
    } else {
        // A link's, made afresh (or none, when memory ran out).
        auto add = [&words](OxlinVar*, const char* s, size_t size) { words.add(s, size); };
        composite_word(interp, v, add);
    }
}

// Any other variable reference (an element, a double reference, a braced
// name, or one kept as written: keepvars), worked out into the words' piece.
template <typename Put>
[[gnu::noinline]] int reference_word(OxlinInterp* interp, OxlinScript* script, const OxlinCode& c, int16_t keepvars,
                                     Words& words, Put&& put) {
    std::string& piece = words.piece();
    int failed = reference_piece(interp, c, script->text, script->text + script->length, keepvars, piece);
    if (failed) return failed;
    put(piece.data(), piece.size());
    return 0;
}

// A bracketed command, run where it stands in the text: its result; or,
// when the bracket is its own value, its text (which becomes the result).
template <typename Put>
[[gnu::always_inline]] inline int bracket_word(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, Put&& put) {
    const char* start = script->text + c.start;
    if (oxlinBracketIsOwnValue(script->text, c)) {
        oxlinSetResult(interp, start, c.length);
        put(start, (size_t)c.length);
        return 0;
    }
    int sub = run_bracket(interp, script, c);
    if (sub != OXLIN_OK && sub != OXLIN_RETURN && sub != OXLIN_BREAK) return sub;
    interp->last_code = sub;
    const char* r = interp->result ? interp->result : "";
    put(r, strlen(r));
    return 0;
}

// The shortest plain variable's value the words of the short-road command
// of first code c may borrow: any, when the command word's slot shows a
// command that reads lent words; none, when it shows one that takes copies;
// a long one, worth the copy it may need, while the command is not known.
inline size_t loan_least(OxlinInterp* interp, const OxlinCode& c) {
    if (c.type == PT_ESC || c.type == PT_STR) {
        const OxlinCommandSlot* slot = c.command;
        if (slot && slot->epoch == interp->core->command_epoch)
            return slot->found && slot->call.words != OXLIN_WORDS_COPIED ? 0 : Words::k_loan_never;
    }
    return Words::k_loan_least;
}

// A literal word on the short road: a long braced one followed by its
// closing brace borrows the script's text when the command word may name a
// handler that takes it (first: the command's first code).
[[gnu::noinline]] void literal_or_lent(OxlinInterp* interp, const char* text, const OxlinCode& c,
                                       const OxlinCode* first, Words& words) {
    if (c.type == PT_STR && words.may_borrow((size_t)c.length, Words::k_loan_least) && text[c.start + c.length] == '}' &&
        (first->type == PT_ESC || first->type == PT_STR)) {
        const OxlinCommandSlot* slot = first->command;
        // A command not looked up under this epoch borrows; one that needs
        // copies gets them once it is known.
        if (!slot || slot->epoch != interp->core->command_epoch || (slot->found && takes_text(slot->call.handler))) {
            words.borrow_text(text + c.start, (size_t)c.length);
            return;
        }
    }
    words.add(text + c.start, (size_t)c.length);
}

// One word of a command on the short road, added to the words; a plain
// variable's value of least bytes or more may be borrowed (end: the
// command's PT_EOL; first: its first code).
[[gnu::always_inline]] inline int simple_word(OxlinInterp* interp, OxlinScript* script, const char* text,
                                              OxlinCode& c, const OxlinCode* first, const OxlinCode* end,
                                              Words& words, size_t least) {
    auto add = [&words](const char* s, size_t n) { words.add(s, n); };
    switch (c.type) {
    case PT_VAR:
        if (c.has_subscript) return reference_word(interp, script, c, 0, words, add);
        return variable_word(
            interp, script, c,
            [&](OxlinVar* v, const char* s, size_t n) {
                if (v && words.may_borrow(n, least) && may_lend(words.owner, v, &c, end)) words.borrow(v, n);
                else words.add(s, n);
            },
            [&](OxlinVar* v) { dict_word(interp, words, v, c, end, least); });
    case PT_CMD:
        return bracket_word(interp, script, c, add);
    default:
        if (c.length >= (int32_t)Words::k_loan_least) literal_or_lent(interp, text, c, first, words);
        else literal_word(text, c, add);
        return 0;
    }
}

// The words of the short-road command of first code c, made as the general
// road makes them: 0, or the code that ends the evaluation.
[[gnu::always_inline]] inline int make_short_words(OxlinInterp* interp, OxlinScript* script, OxlinCode& c,
                                                   Words& words) {
    const char* text = script->text;
    OxlinCode* end = &c + c.simple;
    size_t least = loan_least(interp, c);
    for (OxlinCode* p = &c; p < end; p++) {
        // The commonest words at once: a short literal, and, for a command
        // that takes copies, a plain variable's value (as simple_word puts
        // them).
        if ((p->type == PT_ESC || p->type == PT_STR) && p->length < (int32_t)Words::k_loan_least) {
            words.add(text + p->start, (size_t)p->length);
            if (p->type == PT_STR && words.n <= 32) words.sourced |= 1u << (words.n - 1);
            continue;
        }
        if (p->type == PT_VAR && p->plain_name && !p->has_subscript && least == Words::k_loan_never) {
            const OxlinVar* v = find_variable(interp, text, *p);
            if (v && v->type != OXLIN_VAR_FIELD && v->type != OXLIN_VAR_DICT) {
                words.add(v->val ? v->val : "", oxlinValueLength(v));
                continue;
            }
        }
        int failed = simple_word(interp, script, text, *p, &c, end, words, least);
        if (failed) return failed;
        if (p->type == PT_STR && words.n <= 32) words.sourced |= 1u << (words.n - 1);
    }
    return 0;
}
// The same out of line, so that what it needs stands on the stack only while
// it runs, not while the command's handler does.
[[gnu::noinline]] int short_words(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, Words& words) {
    return make_short_words(interp, script, c, words);
}

[[gnu::always_inline]] inline int short_command(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, bool* go_on) {
    *go_on = false;
    interp->result_kind = 0;
    Words& words = *depth_words(interp, interp->core, g_eval_nesting);
    words.script = script;
    if (int failed = short_words(interp, script, c, words)) return failed;
    words.first = &c;
    int code = run_command(interp, words, (c.type == PT_ESC || c.type == PT_STR) ? &c : nullptr, *go_on);
    words.clear();
    return code;
}

}  // namespace

int oxlinRunShortCommand(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, bool* go_on) {
    return short_command(interp, script, c, go_on);
}

int oxlinVariableWord(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, std::string& out) {
    auto put = [&out](OxlinVar*, const char* s, size_t n) { out.assign(s, n); };
    // A dictionary's word is its kept text, or its text made afresh, as dict_word makes it.
    auto dict = [&](OxlinVar* v) {
        size_t n = 0;
        if (const char* kept = oxlinDictText(v, &n)) out.assign(kept, n);
        else composite_word(interp, v, put);
    };
    return variable_word(interp, script, c, put, dict);
}

namespace {

// The end of a substitution only: the words, unescaped, joined as a list
// into the result.
[[gnu::noinline]] int substituted(OxlinInterp* interp, Words& words) {
    int argc = words.count();
    if (argc == 0) return OXLIN_OK;
    char** argv = words.vector();
    for (int k = 1; k < argc; k++) UnescapeString(argv[k]);
    char* joined = nullptr;
    oxlinJoinList(&joined, argc, argv);
    if (joined) oxlinSetResult(interp, joined, 0);
    free(joined);
    return OXLIN_OK;
}

// Evaluates a compiled script: the codes in order, as the tokens of its text
// would be met. A bracketed command is a script of its own, run in place.
// from: where to begin, after the commands before it ran directly; NULL for
// the start.
int eval_general(OxlinInterp* interp, OxlinScript* script, int16_t substonly, int16_t keepvars, OxlinCode* from) {
    // A run taken over from a direct one was counted when it began.
    if (_eval_budget.on && !from && !oxlinBudgetSpend(interp, 1 + (int64_t)(script->length / 256)))
        return OXLIN_ERROR;
    if (script->length == 0) return OXLIN_OK;
    if (g_eval_nesting >= OXLIN_MAX_EVAL_NESTING) {
        oxlinReportError(interp, "eval: Too many nested evaluations (%li)\r\n", g_eval_nesting);
        return OXLIN_ERROR;
    }
    OxlinCore* core = interp->core;
    if (!core && !(core = oxlinOpenCore(interp))) {
        oxlinReportException("oxlinEval", "Memory allocation");
        return OXLIN_ERROR;
    }
    NestingGuard nest;
    if (!from) oxlinClearResult(interp);

    const char* text = script->text;
    const char* text_end = text + script->length;
    Words* held = nullptr;  // the depth's words once taken
    int code = OXLIN_OK;
    bool expand = false;
    OxlinCode* lit0 = nullptr;
#ifdef KESMOOR_CACHE_CHECK
    OxlinDirectCheck shaped_check{};  // what a shaped command's direct run would give, for its PT_EOL
#endif

    // The codes never change while they run (only what they remember does).
    for (OxlinCode* at = from ? from : script->codes.data();; at++) {
        OxlinCode& c = *at;
        if (c.simple && !expand && !substonly && !keepvars) {
            // A command a built-in's direct run stands in for needs no words.
            OxlinDirectCheck check{};
            int direct = oxlinTryDirect(interp, script, c, g_eval_nesting, check);
            if (direct >= 0) {
                if (direct != OXLIN_OK) return direct;
                code = direct;
                at += c.simple;  // the command's PT_EOL
                continue;
            }
#ifdef KESMOOR_CACHE_CHECK
            // A script marked as all direct has the direct form of every command.
            if ((script->all_direct == kDirectPure || script->all_direct == kDirectRuns) &&
                c.direct == &oxlin_no_direct)
                oxlinCacheMismatch(interp, "an all-direct script", oxlinCommandText(script, &c),
                                   "the script is marked as having a direct form for every command; this command "
                                   "has none");
#endif
            // The short road: every word is one piece, put in as it comes.
            interp->result_kind = 0;
            Words& words = need_words(interp, script, held);
            if (int failed = make_short_words(interp, script, c, words)) return failed;
            at += c.simple;  // the command's PT_EOL
            words.first = &c;
            bool go_on = false;
            code = run_command(interp, words, (c.type == PT_ESC || c.type == PT_STR) ? &c : nullptr, go_on);
            oxlinCheckDirect(interp, code, check);
            words.clear();
            if (!go_on) return code;
            continue;
        }
        switch (c.type) {
        case PT_EOF:
            if (c.sep_before && (!held || held->empty())) interp->result_kind = 0;
            return code;
        case OXLIN_CODE_PARSE_ERROR:
            if (c.sep_before && (!held || held->empty())) interp->result_kind = 0;
            return parse_error(interp, text, text_end, text + c.length);
        case PT_EOL: {
            if (c.sep_before && (!held || held->empty())) interp->result_kind = 0;
            if (substonly) return held ? substituted(interp, *held) : OXLIN_OK;
            if (!held || held->empty()) continue;
            Words& words = *held;
            bool go_on = false;
            code = run_command(interp, words, lit0, go_on);
#ifdef KESMOOR_CACHE_CHECK
            oxlinCheckDirect(interp, code, shaped_check);
            shaped_check.predicted = false;
#endif
            words.clear();
            lit0 = nullptr;
            expand = false;
            if (!go_on) return code;
            continue;
        }
        case PT_EXPAND:
            // A dictionary result counts only for the set command in whose
            // words it was made: every command starts its words without one.
            if ((!held || held->empty())) interp->result_kind = 0;
            if (c.before_quote) {
                Words& words = need_words(interp, script, held);
                // Before a quoted word the prefix is an empty piece of it.
                if (c.newword) words.add("", 0);
                else words.append("", 0);
                lit0 = nullptr;
            } else {
                expand = true;
            }
            continue;
        case PT_VAR: {
            Words& words = need_words(interp, script, held);
            if (words.empty()) interp->result_kind = 0;
            auto put = [&](const char* s, size_t n) { place(interp, words, c, s, n, expand, lit0); };
            // A whole word of a dictionary's variable may stand for its text
            // (not in a substitution, which joins the words itself).
            auto dict = [&](OxlinVar* v) {
                const OxlinCode& next = *(&c + 1);
                bool whole = c.newword && !expand && !substonly &&
                             (next.newword || next.type == PT_EOL || next.type == PT_EOF);
                OxlinDictKept* kept = whole && may_stand_in(interp, words, v, c, lit0, nullptr) ? oxlinDictKeeping(v) : nullptr;
                auto put_text = [&](OxlinVar*, const char* s, size_t n) { put(s, n); };
                if (kept) words.borrow_unmade(kept);
                else composite_word(interp, v, put_text);
            };
            int failed = c.plain_name && !c.has_subscript && !keepvars
                             ? variable_word(interp, script, c, [&](OxlinVar*, const char* s, size_t n) { put(s, n); }, dict)
                             : reference_word(interp, script, c, keepvars, words, put);
            if (failed) return failed;
            continue;
        }
        case PT_CMD: {
            Words& words = need_words(interp, script, held);
            if (words.empty()) interp->result_kind = 0;
            int failed =
                bracket_word(interp, script, c, [&](const char* s, size_t n) { place(interp, words, c, s, n, expand, lit0); });
            if (failed) return failed;
            continue;
        }
        default:
            if (c.shaped && !substonly && !keepvars) {
                // A command of a few pieces that a built-in's direct run stands in for.
                OxlinDirectCheck check{};
                int direct = oxlinTryDirect(interp, script, c, g_eval_nesting, check);
                if (direct >= 0) {
                    if (direct != OXLIN_OK) return direct;
                    code = direct;
                    at += c.shaped;  // the command's PT_EOL
                    continue;
                }
#ifdef KESMOOR_CACHE_CHECK
                shaped_check = check;
#endif
            }
            // PT_ESC, PT_STR.
            Words& words = need_words(interp, script, held);
            if (words.empty()) interp->result_kind = 0;
            literal_word(text, c, [&](const char* s, size_t n) { place(interp, words, c, s, n, expand, lit0); });
            continue;
        }
    }
}

}  // namespace

int oxlinEvalInner(OxlinInterp* interp, OxlinScript* script) { return eval_script(interp, script, 0, 0); }

int32_t oxlinEvalNesting() { return g_eval_nesting; }

int oxlinEvalDeeper(OxlinInterp* interp, OxlinScript* script) {
    NestingGuard nest;
    return eval_script(interp, script, 0, 0);
}

namespace {

// The nesting counts levels more while it stands.
struct Deeper {
    int32_t levels;  // how many
    explicit Deeper(int32_t n) : levels(n) { g_eval_nesting += levels; }
    ~Deeper() { g_eval_nesting -= levels; }
};

}  // namespace

int oxlinEvalNested(OxlinInterp* interp, OxlinScript* script, int32_t levels) {
    Deeper nest(levels);
    return eval_script(interp, script, 0, 0);
}

int oxlinRunWords(OxlinInterp* interp, OxlinScript* script, OxlinCode* first, int count, const char* const* texts,
                  const size_t* lengths, int32_t deeper, bool keep_kind) {
    Deeper nest(deeper);
    DepthWords held(interp, interp->core, g_eval_nesting);
    Words& words = *held.words;
    words.script = script;
    if (!keep_kind) interp->result_kind = 0;
    for (int i = 0; i < count; i++) {
        words.add(texts[i], lengths[i]);
        if (first[i].type == PT_STR && words.n <= 32) words.sourced |= 1u << (words.n - 1);
    }
    words.first = first;
    bool go_on = false;
    int code = run_command(interp, words, (first->type == PT_ESC || first->type == PT_STR) ? first : nullptr, go_on);
    words.clear();
    // A deeper evaluation's script ends after the command.
    const OxlinCode& next = first[count + 1];
    if (deeper && go_on && next.type == PT_EOF && next.sep_before) interp->result_kind = 0;
    return code;
}
namespace {

// oxlinEvalScript on the general road, from the code given (NULL: the start).
[[gnu::noinline]] int eval_held(OxlinInterp* interp, OxlinScript* script, int16_t substonly, int16_t keepvars,
                                OxlinCode* from) {
    HeldScript running(script);
    oxlinHoldScriptHere(script);
    return eval_general(interp, script, substonly, keepvars, from);
}

// oxlinEvalScript of a script whose direct run runs scripts: held as the
// general road holds it.
[[gnu::noinline]] int eval_held_runs(OxlinInterp* interp, OxlinScript* script) {
    HeldScript running(script);
    oxlinHoldScriptHere(script);
    return run_direct_runs(interp, script);
}

}  // namespace

int oxlinEvalHeldFrom(OxlinInterp* interp, OxlinScript* script, OxlinCode* from) {
    return eval_held(interp, script, 0, 0, from);
}

int oxlinEvalHeldRuns(OxlinInterp* interp, OxlinScript* script) { return eval_held_runs(interp, script); }

int oxlinEvalScriptWith(OxlinInterp* interp, OxlinScript* script, int16_t substonly, int16_t keepvars) {
    // An empty text compiles to nothing and is evaluated as oxlinEval does it.
    if (!script) return _eval_budget.on && !oxlinBudgetSpend(interp, 1) ? OXLIN_ERROR : OXLIN_OK;
    OxlinCode* from = nullptr;
    if (script->all_direct != kDirectNone && !substonly && !keepvars && g_eval_nesting < OXLIN_MAX_EVAL_NESTING) {
        // A script of direct runs alone runs in oxlinEvalPlain, held only on the general road.
        int code = oxlinRunDirectScript(interp, script, g_eval_nesting + 1, &from);
        if (code >= 0) return code;
        if (script->all_direct >= kDirectRuns) return eval_held_runs(interp, script);
    }
    return eval_held(interp, script, substonly, keepvars, from);
}

int oxlinEvalScriptFrom(OxlinInterp* interp, OxlinScript* script, OxlinCode* from) {
    return eval_held(interp, script, 0, 0, from);
}

int oxlinEvalHeldScript(OxlinInterp* interp, OxlinScript* script) {
    // A script whose direct run runs scripts takes its hold only as the
    // general road would: the caller's stands for it.
    if (script && script->all_direct >= kDirectRuns && g_eval_nesting < OXLIN_MAX_EVAL_NESTING)
        return run_direct_runs(interp, script);
    return oxlinEvalScript(interp, script);
}

bool oxlinEvalReplacesResult(const OxlinScript* script) {
    return script && script->length > 0 && g_eval_nesting < OXLIN_MAX_EVAL_NESTING && !_eval_budget.on;
}

namespace {

// The compiled form of a text that is a word of the running command, copied
// from a braced literal of its script and unchanged since: the literal's own
// compiled form, made once, instead of a search of the cache.
OxlinScript* word_script(OxlinInterp* interp, const char* text) {
    Words* w = g_running;
    if (!w || w->owner != interp || !w->sourced || !w->first || !w->script) return nullptr;
    for (uint32_t i = 1; i < w->n && i < 32; i++) {
        if (w->argv[i] != text) continue;
        if (!(w->sourced & (1u << i))) return nullptr;
        OxlinCode* c = w->first + i;
        size_t n = (size_t)c->length;
        const char* source = w->script->text + c->start;
        if (text != source && (text[n] != 0 || memcmp(text, source, n) != 0)) return nullptr;  // changed in place
        return c->inner ? c->inner : oxlinInnerScript(w->script, *c);
    }
    return nullptr;
}

}  // namespace

OxlinScript* oxlinCompileWord(OxlinInterp* interp, const char* text) {
    if (!text || !*text) return nullptr;
    if (OxlinScript* word = word_script(interp, text)) {
        oxlinHoldScriptHere(word);
        return word;
    }
    return oxlinCompile(interp, text);
}

OxlinWordForm* oxlinWordForm(OxlinInterp* interp, const char* word, const void* kind) {
    OxlinScript* s = word_script(interp, word);
    return s && s->form && s->form->kind == kind ? s->form : nullptr;
}

bool oxlinKeepWordForm(OxlinInterp* interp, const char* word, OxlinWordForm* form) {
    OxlinScript* s = word_script(interp, word);
    if (!s || s->form) return false;
    s->form = form;
    return true;
}

OxlinScript* oxlinWordPartScript(OxlinInterp* interp, const char* word, size_t offset, size_t length) {
    OxlinScript* s = word_script(interp, word);
    if (!s) return nullptr;
    for (OxlinCode& c : s->codes)
        if (c.type == PT_STR && (size_t)c.start == offset && (size_t)c.length == length)
            return c.length > 0 ? oxlinInnerScript(s, c) : nullptr;
    return nullptr;
}

void oxlinMarkTakesText(OxlinCmdProc handler) {
    if (!takes_text(handler) && g_text_taker_count < (int)(sizeof g_text_takers / sizeof *g_text_takers))
        g_text_takers[g_text_taker_count++] = handler;
}

OxlinVarSlot* oxlinWordVarSlot(OxlinInterp* interp, char** argv, int index) {
    Words* w = g_running;
    if (w && w->first && w->argv == argv && w->owner == interp && index > 0 && (uint32_t)index < w->n &&
        interp->callframe) {
        OxlinCode& c = w->first[index];
        const char* word = argv[index];
        // The word must still be the code's text, among the words the
        // evaluator made.
        if ((c.type == PT_ESC || c.type == PT_STR) && word >= w->buf && word < w->buf + w->len &&
            same_text(word, w->script->text + c.start, (size_t)c.length)) {
            if (!c.named) c.named = new (std::nothrow) OxlinVarSlot{};
            if (c.named && c.named->name.empty()) c.named->name = word;
            return c.named;
        }
    }
    return nullptr;
}

OxlinVar* oxlinGetWordVar(OxlinInterp* interp, char** argv, int index) {
    if (OxlinVarSlot* slot = oxlinWordVarSlot(interp, argv, index)) return oxlinSlotGetVar(interp, slot, argv[index]);
    return oxlinGetVar(interp, argv[index], -1);
}

int oxlinEval(OxlinInterp* interp, const char* text, int16_t substonly, int16_t keepvars) {
    if (!text || !*text) return _eval_budget.on && !oxlinBudgetSpend(interp, 1) ? OXLIN_ERROR : OXLIN_OK;
    // The running script, which holds the word's compiled form, runs on
    // until the handler that asks is done.
    if (OxlinScript* word = word_script(interp, text)) return eval_script(interp, word, substonly, keepvars);
    HeldScript compiled(oxlinCompile(interp, text));
    if (!compiled.script) {
        oxlinReportException("oxlinEval", "Memory allocation");
        return OXLIN_ERROR;
    }
    return eval_script(interp, compiled.script, substonly, keepvars);
}

int oxlinEvalOnce(OxlinInterp* interp, const char* text) {
    if (!text || !*text) return oxlinEval(interp, text);
    HeldScript compiled(oxlinCompileText(text, strlen(text)));
    if (!compiled.script) {
        oxlinReportException("oxlinEval", "Memory allocation");
        return OXLIN_ERROR;
    }
    return eval_script(interp, compiled.script, 0, 0);
}

OxlinWords* oxlinRunningWords() { return g_running; }
