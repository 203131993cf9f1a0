// Tests on variables by name: is_set, is_const, is_static, is_pointer and
// is_empty.
#include <cstring>
#include <string>

#include "commands/lang/reflection.h"
#include "commands/lang/textutil.h"
#include "incw/hashtable.h"
#include "incw/stack.h"
#include "interp/interp.h"
#include "interp/varaccess.h"

namespace {

// The variable of a flag test, or NULL; wrong counts are the caller's.
OxlinVar* flag_var(OxlinInterp* interp, const char* name) { return oxlinGetVar(interp, name, -1); }

// An array or dictionary holds no entries; a stack variable's stack is empty.
bool empty_container(const OxlinVar* v) {
    // A container with no table or no stack counts as empty. Every other kind answers false, so
    // its value is judged by the caller.
    if (v->type == OXLIN_VAR_ARRAY || v->type == OXLIN_VAR_DICT) return !v->table || v->table->count() == 0;
    if (v->type == OXLIN_VAR_STACK) return !v->stack || v->stack->count() == 0;
    return false;
}

}  // namespace

int oxlinCommandIsSet(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int16_t nocase = 0;
    std::string name;
    // Each word not starting with '-' is appended to the name, so "is_set a (1)" asks about
    // "a(1)". Dash words other than "-nocase" are dropped.
    for (int i = 1; i < argc; i++) {
        if (text_eqi(argv[i], "-nocase")) nocase = 1;
        else if (argv[i][0] != '-') name += argv[i];
    }
    bool yes;
    // A name with '(' is looked up as an array element. Only that lookup uses nocase.
    if (name.find('(') != std::string::npos) {
        const char* value = nullptr;
        yes = oxlinGetArrayItemText(interp, name.c_str(), &value, nocase) != 0;
    } else {
        yes = oxlinGetVar(interp, name.c_str(), -1) != nullptr;
    }
    oxlinSetResult(interp, oxlinTruth(yes), 0);
    return OXLIN_OK;
}

int oxlinCommandIsConst(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // A missing variable answers 0 rather than an error.
    const OxlinVar* v = flag_var(interp, argv[1]);
    oxlinSetResult(interp, oxlinTruth(v && v->is_constant), 0);
    return OXLIN_OK;
}

int oxlinCommandIsStatic(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // This reports the variable's is_protected flag.
    const OxlinVar* v = flag_var(interp, argv[1]);
    oxlinSetResult(interp, oxlinTruth(v && v->is_protected), 0);
    return OXLIN_OK;
}

int oxlinCommandIsPointer(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // An empty name answers 0 without a lookup. An unknown name is an error here, unlike is_const
    // and is_static.
    if (!*argv[1]) {
        oxlinSetResult(interp, "0", 0);
        return OXLIN_OK;
    }
    const OxlinVar* v = flag_var(interp, argv[1]);
    if (!v) {
        oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, oxlinTruth(v->is_pointer), 0);
    return OXLIN_OK;
}

int oxlinCommandIsEmpty(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* word = argv[1];
    bool yes;
    if (!*word) {
        yes = true;
    } else if (strchr(word, '(')) {
        // An element that is missing is not called empty.
        const char* value = nullptr;
        yes = oxlinGetArrayItemText(interp, word, &value, 0) && (!value || !*value);
    } else {
        const OxlinVar* v = oxlinGetVar(interp, word, -1);
        // A missing variable counts as empty, and so does a container with no entries or a value
        // that is null or "".
        yes = !v || empty_container(v) || !v->val || !*v->val;
    }
    oxlinSetResult(interp, oxlinTruth(yes), 0);
    return OXLIN_OK;
}
