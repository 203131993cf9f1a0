// stack: stack variables, each a fixed-capacity stack of owned texts.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "commands/data/data.h"
#include "incw/stack.h"
#include "interp/evaluator.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/subcommands.h"
#include "interp/varaccess.h"

// The most items a stack may be made for.
constexpr int64_t MAX_STACK_CAPACITY = 16777216;

static bool is(const char* word, const char* name) { return strcasecmp(word, name) == 0; }

// -nocomplain among the words from first on.
static bool quiet_from(int argc, char** argv, int first) {
    for (int i = first; i < argc; i++)
        if (is(argv[i], "-nocomplain")) return true;
    return false;
}

// Sets the result to 0, then reports with the command word, the subcommand and the variable name
// filling the format's three places.
static int fail(OxlinInterp* interp, const char* fmt, char** argv) {
    oxlinSetResult(interp, "0", 0);
    oxlinReportError(interp, fmt, argv[0], argv[1], argv[2]);
    return OXLIN_ERROR;
}

static int create_stack(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    // A capacity below 1 becomes 1; one above MAX_STACK_CAPACITY fails with error code 5 before
    // any variable is made.
    int64_t capacity = oxlinLeadingWide(argv[3]);
    if (capacity < 1) capacity = 1;
    if (capacity > MAX_STACK_CAPACITY) {
        oxlinSetErrorCode(interp, 5, argv[0]);
        oxlinSetResult(interp, "0", 0);
        return OXLIN_ERROR;
    }
    // Only reached for a missing name: the variable is made as empty text and fetched so that its
    // type and stack can be set.
    OxlinVar* v = oxlinSetVar(interp, argv[2], "", -1) == 0 ? oxlinGetVar(interp, argv[2], -1) : nullptr;
    if (!v) {
        oxlinReportError(interp, "%s create: '%s' failed\r\n", argv[0], argv[2]);
        return OXLIN_ERROR;
    }
    Stack* stack = new (std::nothrow) Stack((int32_t)capacity, 1);
    // On any failure the stack, if made, is deleted and the new variable removed; an invalid stack
    // or a failed value set gives a plain message, while a failed allocation gives error code 5
    // and result 0.
    if (!stack || !stack->valid() || oxlinSetValue(v, "<stack>") != 0) {
        bool made = stack != nullptr;
        delete stack;
        oxlinRemoveVar(interp, v);
        if (made) {
            oxlinReportError(interp, "%s create failed\r\n", argv[0]);
            return OXLIN_ERROR;
        }
        oxlinSetErrorCode(interp, 5, argv[0]);
        oxlinSetResult(interp, "0", 0);
        return OXLIN_ERROR;
    }
    v->type = OXLIN_VAR_STACK;
    v->stack = stack;
    v->changed = 1;
    oxlinSetResult(interp, "1", 0);
    return OXLIN_OK;
}

// The items from the top down (topfirst) or from the bottom up, as list text.
static void list_items(OxlinInterp* interp, Stack* s, bool topfirst) {
    std::vector<char*> words;
    // With a, b and c pushed in that order, topfirst lists "c b a" and bottom-up lists "a b c".
    for (int32_t i = 0; i < s->count(); i++)
        words.push_back((char*)s->item(topfirst ? s->count() - 1 - i : i));
    char* text = oxlinMergeList(words.data(), (int)words.size(), 0);
    oxlinSetResult(interp, text ? text : "", 0);
    free(text);
}

static int push_items(OxlinInterp* interp, int argc, char** argv, Stack* s) {
    for (int i = 3; i < argc; i++) {
        // Capacity is checked before each word, so words pushed before an overflow stay: capacity
        // 2 with words a b c pushes a and b, then fails with "Stack overflow".
        if (s->count() >= s->capacity()) {
            oxlinSetResult(interp, "Stack overflow", 0);
            return OXLIN_ERROR;
        }
        // Empty words are not pushed, though each one still meets the capacity check.
        if (argv[i][0]) s->pushstr(argv[i]);
    }
    oxlinSetIntResult(interp, s->count());
    return OXLIN_OK;
}

static int item_at(OxlinInterp* interp, int argc, char** argv, Stack* s) {
    // A last word of -end picks the top item; argv[4] is the default unless it is that -end, and
    // without it the default is {}.
    bool top = is(argv[argc - 1], "-end");
    const char* def = "{}";
    if (argc > 4 && !(top && argc == 5)) def = argv[4];
    int32_t index = top ? s->count() - 1 : oxlinLeadingInteger(argv[3]);
    // A negative index, or -end on an empty stack, reads index 0; whenever item gives NULL the
    // default becomes the result.
    if (index < 0) index = 0;
    const char* item = (const char*)s->item(index);
    oxlinSetResult(interp, item ? item : def, 0);
    return OXLIN_OK;
}

static int foreach_item(OxlinInterp* interp, int argc, char** argv, Stack* s) {
    bool down = false;
    // Any word from argv[5] on that starts with -r, in any case, walks the items from the top
    // down.
    for (int i = 5; i < argc; i++)
        if (strncasecmp(argv[i], "-r", 2) == 0) down = true;
    // The items as they are now: the body may change the stack.
    std::vector<std::string> items;
    for (int32_t i = 0; i < s->count(); i++) items.emplace_back((const char*)s->item(i));
    for (size_t k = 0; k < items.size(); k++) {
        const std::string& item = items[down ? items.size() - 1 - k : k];
        // Each item goes into the variable named by argv[3] before the body in argv[4] runs.
        if (oxlinSetVar(interp, argv[3], item.c_str(), -1) != 0) return OXLIN_ERROR;
        int code = oxlinEval(interp, argv[4]);
        if (code == OXLIN_OK || code == OXLIN_CONTINUE) continue;
        // break and return in the body both end the walk with OXLIN_OK; any other code, such as an
        // error, is passed up.
        if (code == OXLIN_BREAK || code == OXLIN_RETURN) return OXLIN_OK;
        return code;
    }
    return OXLIN_OK;
}

// unset: the stack goes, then the variable through unset.
static int unset_stack(OxlinInterp* interp, int argc, char** argv, OxlinVar* v) {
    // The stack is released before unset runs; -nocomplain is passed on only when given, and the
    // result is 1 or 0 by unset's code.
    bool quiet = quiet_from(argc, argv, 3);
    oxlinReleaseStack(interp, v);
    std::string w0("unset"), w1(argv[2]), w2("-nocomplain");
    char* words[4] = {&w0[0], &w1[0], quiet ? &w2[0] : nullptr, nullptr};
    int code = oxlinCommandUnset(interp, quiet ? 3 : 2, words, nullptr);
    oxlinSetResult(interp, code == OXLIN_OK ? "1" : "0", 0);
    return code;
}

// The subcommands on a stack that is there; each handler's data is the
// stack variable. create comes first, before the variable is looked at.
typedef OxlinInterp I;

static Stack* stack_of(void* data) { return ((OxlinVar*)data)->stack; }

static int peek(OxlinInterp* interp, int, char**, void* data) {
    const char* top = (const char*)stack_of(data)->peek();
    oxlinSetResult(interp, top ? top : "", 0);
    return OXLIN_OK;
}

static int listed(OxlinInterp* interp, void* data, bool topfirst) {
    list_items(interp, stack_of(data), topfirst);
    return OXLIN_OK;
}

// The top item as the result, then off the stack.
static int pop(OxlinInterp* interp, int, char**, void* data) {
    Stack* s = stack_of(data);
    const char* top = (const char*)s->peek();
    oxlinSetResult(interp, top ? top : "", 0);
    // An empty stack gives an empty result and leaves the variable unmarked; otherwise the popped
    // text is freed after the result was set from it.
    if (top) {
        free(s->popstr());
        ((OxlinVar*)data)->changed = 1;
    }
    return OXLIN_OK;
}

// size answers the capacity fixed at create, and count the number of items now held.
static const OxlinSubcommand k_stack_subcommands[] = {
    {"peek", peek, 3, 3, false},
    {"pop", pop, 3, 3, false},
    {"is_empty", [](I* i, int, char**, void* d) { return oxlinSetResult(i, stack_of(d)->empty() ? "1" : "0", 0); }, 3,
     3, false},
    {"size", [](I* i, int, char**, void* d) { return oxlinSetIntResult(i, stack_of(d)->capacity()); }, 3, 3, false},
    {"count", [](I* i, int, char**, void* d) { return oxlinSetIntResult(i, stack_of(d)->count()); }, 3, 3, false},
    {"list", [](I* i, int, char**, void* d) { return listed(i, d, true); }, 3, 3, false},
    {"listr", [](I* i, int, char**, void* d) { return listed(i, d, false); }, 3, 3, false},
    {"clear",
     [](I* i, int, char**, void* d) {
         stack_of(d)->clear();
         ((OxlinVar*)d)->changed = 1;
         return oxlinSetResult(i, "1", 0);
     },
     3, 3, false},
    {"push",
     [](I* i, int argc, char** argv, void* d) {
         ((OxlinVar*)d)->changed = 1;
         // The variable is marked changed before the push, so it is marked even when the push
         // overflows.
         return push_items(i, argc, argv, stack_of(d));
     },
     4, 0, false},
    {"item", [](I* i, int argc, char** argv, void* d) { return item_at(i, argc, argv, stack_of(d)); }, 4, 0, false},
    {"foreach", [](I* i, int argc, char** argv, void* d) { return foreach_item(i, argc, argv, stack_of(d)); }, 5, 0,
     false},
    {"unset", [](I* i, int argc, char** argv, void* d) { return unset_stack(i, argc, argv, (OxlinVar*)d); }, 0, 0,
     false},
};

// Serves both an unknown subcommand and a wrong word count, reporting argv[1] as unknown in either
// case.
static int unknown_argument(OxlinInterp* interp, int, char** argv, void*) {
    oxlinReportError(interp, "%s: Unknown argument '%s'\r\n", argv[0], argv[1]);
    return OXLIN_ERROR;
}

// Words matched without regard to case; a wrong count reads as an unknown argument.
static const OxlinEnsemble k_stack = {OXLIN_SUBCOMMANDS(k_stack_subcommands), OXLIN_SUB_ANYCASE, unknown_argument,
                                      unknown_argument, nullptr};

static int stack_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4111);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* sub = argv[1];
    // The variable is looked up first: create is only allowed on a missing name, and any other
    // subcommand on a missing name answers 1 when -nocomplain is among its words.
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    if (!v) {
        if (is(sub, "create")) return create_stack(interp, argc, argv);
        if (quiet_from(argc, argv, 3)) {
            oxlinSetResult(interp, "1", 0);
            return OXLIN_OK;
        }
        return fail(interp, "%s %s: '%s' not found\r\n", argv);
    }
    if (is(sub, "create")) return fail(interp, "%s %s: Variable '%s' already exists\r\n", argv);
    // A variable of another type is refused with the result left as it was, unlike the cases that
    // go through fail.
    if (v->type != OXLIN_VAR_STACK) {
        oxlinReportError(interp, "%s %s: '%s' exists and is not a stack variable\r\n", argv[0], sub, argv[2]);
        return OXLIN_ERROR;
    }
    // A stack variable with no stack attached is refused before any subcommand runs.
    if (!v->stack) return fail(interp, "%s %s: Stack '%s' not initialised\r\n", argv);
    return oxlinRunSubcommand(interp, &k_stack, argc, argv, v);
}

int oxlinCommandStack(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandStack", [&] { return stack_command(interp, argc, argv); });
}
