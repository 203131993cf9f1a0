// dict subcommands on dictionary variables: create, set, unset, exists,
// size, clear, lappend and append.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "commands/data/data.h"
#include "commands/data/dictcmd.h"
#include "incw/format.h"
#include "incw/hashtable.h"
#include "interp/dicttext.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/varaccess.h"

// Buckets of the table that set, lappend and append give a new dictionary.
static const int32_t k_new_dict_buckets = 100;

// The dictionary text of a variable (as kept, when it owns its table),
// empty when it has none.
static std::string var_dict_text(OxlinInterp* interp, OxlinVar* v) {
    size_t length;
    if (const char* kept = oxlinDictText(v, &length)) return std::string(kept, length);
    char* text = oxlinDictToList(interp, v);
    std::string out(text ? text : "");
    free(text);
    return out;
}

// The dictionary variable of argv[2], made (100 buckets, changed, no
// parent) when missing. NULL after reporting: another kind, or one that
// cannot be made (create_failed, with the command word, subcommand, name).
static OxlinVar* open_dict(OxlinInterp* interp, char** argv, const char* create_failed) {
    const char* name = argv[2];
    OxlinVar* v = oxlinGetWordVar(interp, argv, 2);
    if (v) {
        if (v->type == OXLIN_VAR_DICT) return v;
        oxlinReportError(interp, "%s %s: Variable '%s' is not a dictionary\r\n", argv[0], argv[1], name);
        return nullptr;
    }
    hash_table* table = new (std::nothrow) hash_table(k_new_dict_buckets, 0);
    if (!table || !table->table() || oxlinSetVar(interp, name, "<dict>", -1) != 0 ||
        !(v = oxlinGetVar(interp, name, -1))) {
        hash_table_delete(table);
        oxlinReportError(interp, create_failed, argv[0], argv[1], name);
        return nullptr;
    }
    v->type = OXLIN_VAR_DICT;
    v->table = table;
    v->changed = 1;
    v->parent = nullptr;
    return v;
}

// The value stored under a key, empty when there is none.
static std::string stored_value(hash_table* table, const char* key) {
    char* value = nullptr;
    table->get(key, &value);
    return value ? value : "";
}

int oxlinDictClear(OxlinInterp* interp, const char* name) {
    if (!name || !*name) return 0;
    OxlinVar* v = dict_table_var(interp, name);
    if (!v) return 0;
    v->table->clear();
    oxlinDictCleared(v);
    return 1;
}

// The result of set and append: the key and its value, each as
// oxlinPutPairWord writes it, with a blank between.
static int pair_result(OxlinInterp* interp, const char* key, const char* value, int32_t kind) {
    size_t nk = strlen(key), nv = strlen(value);
    char small[256];
    std::string large;
    size_t need = nk + nv + 5;
    char* out = small;
    if (need > sizeof small) {
        large.resize(need);
        out = &large[0];
    }
    size_t n = oxlinPutPairWord(out, key, nk);
    out[n++] = ' ';
    n += oxlinPutPairWord(out + n, value, nv);
    oxlinSetResult(interp, out, (int)n);
    interp->result_kind = kind;
    return OXLIN_OK;
}

int dict_create(OxlinInterp* interp, int argc, char** argv) {
    if (argc == 2) return dict_result(interp, "", 0);
    // No pairs or at least one: a lone key is a wrong count.
    if (argc == 3) return oxlinWrongArgs(interp, argc, argv);
    if ((argc - 2) % 2 != 0) {
        oxlinReportError(interp, "%s %s: Mismatched key/value pair\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    std::string text;
    for (int i = 2; i < argc; i++) {
        if (i > 2) text += ' ';
        oxlinAppendDictItem(text, argv[i]);
    }
    return dict_result(interp, text, DICT_RESULT_KIND);
}

int dict_set(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* v = open_dict(interp, argv, "%s %s: Can't create dictionary var '%s'\r\n");
    if (!v) return OXLIN_ERROR;
    if (!v->table) {
        oxlinReportError(interp, "%s set:Unexpected error setting '%s'\r\n", argv[0], argv[2]);
        return OXLIN_ERROR;
    }
    const char* key = argv[3];
    const char* value = argv[argc - 1];
    std::string nested;
    if (argc > 5) {
        // Further keys go down into the value the first key holds.
        std::string current = stored_value(v->table, key);
        if (!oxlinDictSetPath(current.c_str(), argv + 4, argc - 5, value, nested)) {
            oxlinReportError(interp, "%s %s: Missing value to go with key\r\n", argv[0], argv[1]);
            return OXLIN_ERROR;
        }
        value = nested.c_str();
    }
    bool stored = v->table->set(key, value) != 0;
    oxlinDictWrote(v, key, value);
    if (!stored) {
        oxlinReportError(interp, "%s %s: Failed to set key '%s' in dictionary '%s'\r\n", argv[0], argv[1], key,
                         argv[2]);
        return OXLIN_ERROR;
    }
    return pair_result(interp, key, value, 0);
}

int dict_unset(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    if (!v || v->type != OXLIN_VAR_DICT) {
        oxlinReportError(interp, "%s %s: Variable '%s' is not a dictionary\r\n", argv[0], argv[1], argv[2]);
        return OXLIN_ERROR;
    }
    for (int i = 3; i < argc && v->table; i++) {
        v->table->remove(argv[i]);
        oxlinDictRemoved(v);
    }
    return dict_result(interp, var_dict_text(interp, v), DICT_RESULT_KIND);
}

int dict_exists(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* v = oxlinGetWordVar(interp, argv, 2);
    if (v && (v->type != OXLIN_VAR_DICT || !v->table)) v = nullptr;
    bool found = v && argc == 3;
    for (int i = 3; v && i < argc && !found; i++) found = v->table->get(argv[i], nullptr) != 0;
    oxlinSetShortResult(interp, found ? "1" : "0", 1);
    return OXLIN_OK;
}

int dict_size(OxlinInterp* interp, int, char** argv) {
    const char* word = argv[2];
    if (OxlinVar* v = oxlinGetVar(interp, word, -1)) {
        if (v->type != OXLIN_VAR_DICT) {
            oxlinReportError(interp, "%s %s: Not a dictionary\r\n", argv[0], argv[1]);
            return OXLIN_ERROR;
        }
        return dict_result(interp, formatstr("%li", v->table ? v->table->count() : 0), 0);
    }
    int n = oxlinSplitList(word, nullptr, 1, 0);
    if (n % 2 != 0) {
        oxlinReportError(interp, "%s %s: Mismatched key/value pair in '%s'\r\n", argv[0], argv[1], word);
        return OXLIN_ERROR;
    }
    return dict_result(interp, formatstr("%li", (int32_t)(n / 2)), 0);
}

int dict_clear(OxlinInterp* interp, int argc, char** argv) {
    bool complain = true;
    for (int i = 2; i < argc; i++)
        if (strcasecmp(argv[i], "-nocomplain") == 0) complain = false;
    int32_t cleared = 0;
    // Every word counts, the option too; a failure stops only a complaining call.
    for (int i = 2; i < argc; i++) {
        if (!oxlinDictClear(interp, argv[i]) && complain) {
            oxlinReportError(interp, "%s %s: Failed to clear dictionary '%s'\r\n", argv[0], argv[1], argv[i]);
            dict_result(interp, formatstr("%li", cleared), 0);
            return OXLIN_ERROR;
        }
        cleared++;
    }
    return dict_result(interp, formatstr("%li", cleared), 0);
}

// The dictionary that lappend and append change, made when missing; NULL
// for one without a table too.
static OxlinVar* open_for_edit(OxlinInterp* interp, char** argv) {
    OxlinVar* v = open_dict(interp, argv, "%s %s: Dictionary variable '%s' not found\r\n");
    return v && v->table ? v : nullptr;
}

int dict_lappend(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* v = open_for_edit(interp, argv);
    if (!v) return OXLIN_ERROR;
    const char* key = argv[3];
    std::string value = stored_value(v->table, key);
    if (!value.empty()) value += ' ';
    for (int i = 4; i < argc; i++) {
        if (i > 4) value += ' ';
        oxlinAppendDictItem(value, argv[i]);
    }
    bool stored = v->table->set(key, value.c_str()) != 0;
    oxlinDictWrote(v, key, value.c_str());
    if (!stored) return OXLIN_ERROR;
    return dict_result(interp, var_dict_text(interp, v), DICT_RESULT_KIND);
}

int dict_append(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* v = open_for_edit(interp, argv);
    if (!v) return OXLIN_ERROR;
    const char* key = argv[3];
    std::string value = stored_value(v->table, key);
    for (int i = 4; i < argc; i++) value += argv[i];
    bool stored = v->table->set(key, value.c_str()) != 0;
    oxlinDictWrote(v, key, value.c_str());
    if (!stored) {
        oxlinReportError(interp, "%s %s: Failed to set key '%s' in dictionary '%s'\r\n", argv[0], argv[1], key,
                         argv[2]);
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    return pair_result(interp, key, value.c_str(), DICT_RESULT_KIND);
}
