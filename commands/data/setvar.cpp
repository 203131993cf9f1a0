// set (also = and variable): reading and assigning variables, and building
// a dictionary from a pending dictionary result; setresult.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "commands/data/data.h"
#include "incw/hashtable.h"
#include "incw/strings.h"
#include "interp/cmdtable.h"
#include "interp/dicttext.h"
#include "interp/guard.h"
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/varaccess.h"

// The result kind a dict command leaves for the set that takes its value.
static const int32_t dictionary_result = 7;

// Runs "dict set name key value" through the dict command.
static int dict_set(OxlinInterp* interp, const char* name, const char* key, const char* value) {
    OxlinCmdCall call;
    if (!oxlinLookupCommand(interp, "dict", &call)) return OXLIN_ERROR;
    std::string w0("dict"), w1("set"), w2(name), w3(key ? key : ""), w4(value ? value : "");
    char* words[] = {&w0[0], &w1[0], &w2[0], &w3[0], &w4[0], nullptr};
    return call.handler(interp, 5, words, call.privdata);
}

// name {} or name "": the variable becomes an empty dictionary.
static int make_empty_dict(OxlinInterp* interp, const char* word, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) {
        if (oxlinSetVar(interp, name, "<dict>", -1) != 0) {
            oxlinReportError(interp, "%s: Failed to create dictionary '%s'\r\n", word, name);
            return OXLIN_ERROR;
        }
    } else if (v->type == OXLIN_VAR_DICT && !oxlinDictClear(interp, name)) {
        oxlinReportError(interp, "%s: Failed to clear dictionary '%s'\r\n", word, name);
        return OXLIN_ERROR;
    }
    v = oxlinGetVar(interp, name, -1);
    if (!v) {
        oxlinReportError(interp, "%s: Failed to create dictionary '%s'\r\n", word, name);
        return OXLIN_ERROR;
    }
    hash_table* table = new (std::nothrow) hash_table(50, 0);
    if (!table) {
        oxlinReportError(interp, "%s: Failed to create dictionary '%s'\r\n", word, name);
        return OXLIN_ERROR;
    }
    // The new table replaces the old one, which goes unless it was shared;
    // what was kept of the old one goes.
    oxlinReleaseTable(interp, v);
    oxlinDictForget(v);
    v->type = OXLIN_VAR_DICT;
    v->table = table;
    v->changed = 1;
    v->parent = nullptr;
    return OXLIN_OK;
}

// A value for a pending dictionary: key/value pairs run through dict set.
static int set_dict(OxlinInterp* interp, const char* word, const char* name, const char* value) {
    if (!*value || strcmp(value, "{}") == 0) return make_empty_dict(interp, word, name);
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (v && v->type == OXLIN_VAR_DICT && !oxlinDictClear(interp, name)) {
        oxlinReportError(interp, "%s: Failed to clear dictionary '%s'\r\n", word, name);
        return OXLIN_ERROR;
    }
    char** items = nullptr;
    int count = oxlinSplitList(value, &items, 0, 0);
    int code = OXLIN_OK;
    if (count % 2 != 0) {
        if (oxlinGetVar(interp, value, -1))
            oxlinReportError(interp, "%s: Received varname '%s', expected dict list rvalue\r\n", word, value);
        else
            oxlinReportError(interp, "%s: Mismatched dictionary pairs in '%s' (%li found, expected 2)\r\n",
                             word, name, (int32_t)count);
        code = OXLIN_ERROR;
    } else {
        for (int i = 0; i + 1 < count && code == OXLIN_OK; i += 2)
            code = dict_set(interp, name, items[i], items[i + 1]);
    }
    strarrayfree(&items, count);
    return code;
}

static int set_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4104);
    if (argc < 2 || argc > 3) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    if (strcmp(name, "-") == 0) return OXLIN_OK;
    if (!*name) {
        oxlinReportError(interp, "%s: Variable name is empty\r\n", "set");
        return OXLIN_ERROR;
    }
    bool pending = interp->result_kind == dictionary_result;
    interp->result_kind = 0;
    if (!pending || argc == 2) return oxlinSet(interp, name, argc == 3 ? argv[2] : nullptr, 1);
    return set_dict(interp, argv[0], name, argv[2]);
}

int oxlinCommandSetResult(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinSetResult(interp, argv[1], 0);
    return OXLIN_OK;
}

// The evaluator runs "set NAME [operator]" on a plain variable itself while this handler is the command's.
static const bool set_is_builtin = (oxlinMarkBuiltin(oxlinCommandSet, OXLIN_BUILTIN_SET), true);

int oxlinCommandSet(OxlinInterp* interp, int argc, char** argv, void*) {
    // The common form, a new value for a plain variable, on a short road
    // that ends where the long one would.
    if (argc == 3 && interp->result_kind != dictionary_result) {
        const char* name = argv[1];
        if (*name && !(name[0] == '-' && !name[1]) && !strchr(name, '(')) {
            if (OxlinVar* v = oxlinGetWordVar(interp, argv, 1)) {
                int code = oxlinSetPlain(interp, v, argv[2]);
                if (code >= 0) {
                    interp->result_kind = 0;
                    return code;
                }
            }
        }
    }
    return oxlinGuarded("oxlinCommandSet", [&] { return set_command(interp, argc, argv); });
}
