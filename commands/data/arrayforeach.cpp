// array foreach: a body run for every element, with the value (and the key)
// in iterator variables that exist only for the walk.
#include <string>
#include <vector>

#include "commands/data/data.h"
#include "incw/hashtable.h"
#include "incw/strings.h"
#include "interp/evaluator.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/varaccess.h"

// The walk runs over a copy of the elements: the body may change or delete
// the array while it runs.
static int walk(OxlinInterp* interp, hash_table* table, const char* value_var, const char* key_var,
                const char* body) {
    std::vector<std::string> keys, values;
    {
        char** k = nullptr;
        char** v = nullptr;
        int32_t n = table->lists(&k, &v);
        for (int32_t i = 0; i < n; i++) {
            keys.emplace_back(k[i] ? k[i] : "");
            values.emplace_back(v[i] ? v[i] : "");
        }
        strarrayfree(&k, n);
        strarrayfree(&v, n);
    }
    if (keys.empty()) return OXLIN_ERROR;
    std::string script(body);
    int code = OXLIN_OK;
    for (size_t i = 0; i < keys.size(); i++) {
        oxlinSetVar(interp, value_var, values[i].c_str(), -1);
        if (key_var) oxlinSetVar(interp, key_var, keys[i].c_str(), -1);
        code = oxlinEval(interp, script.c_str());
        if (code == OXLIN_ERROR || code == OXLIN_RETURN || code == OXLIN_EXIT || code == OXLIN_STOP ||
            code == OXLIN_GOTO)
            break;
        if (code == OXLIN_BREAK) {
            code = OXLIN_OK;
            break;
        }
    }
    return code;
}

int oxlinArrayForeach(OxlinInterp* interp, int argc, char** argv) {
    // The words run from the subcommand on: foreach name value ?key? body.
    if (argc + 1 < 5) return oxlinWrongArgs(interp, argc, argv);
    const char* word = argv[0];
    const char* name = argv[1];
    const char* value_var = argv[2];
    const char* key_var = argc + 1 >= 6 ? argv[3] : nullptr;
    const char* body = argv[argc - 1];
    if (oxlinGetVar(interp, value_var, -1)) {
        oxlinReportError(interp, "%s: Value iterator '%s' already exists\r\n", word, value_var);
        return OXLIN_ERROR;
    }
    if (key_var && oxlinGetVar(interp, key_var, -1)) {
        oxlinReportError(interp, "%s: Subscript iterator '%s' already exists\r\n", word, key_var);
        return OXLIN_ERROR;
    }
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v || v->type != OXLIN_VAR_ARRAY) {
        oxlinReportError(interp, "%s: '%s' is not an array\r\n", word, name);
        return OXLIN_ERROR;
    }
    if (!v->table) {
        oxlinReportError(interp, "%s: Array '%s' does not exist\r\n", word, name);
        return OXLIN_ERROR;
    }
    std::string value_name(value_var), key_name(key_var ? key_var : "");
    int code = oxlinGuarded(word, [&] { return walk(interp, v->table, value_var, key_var, body); });
    oxlinDeleteVar(interp, value_name.c_str());
    if (key_var) oxlinDeleteVar(interp, key_name.c_str());
    return code;
}
