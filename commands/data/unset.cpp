// unset: deleting variables, array elements, arrays, dictionaries and
// structs by name or by glob pattern.
#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "incw/hashtable.h"
#include "incw/search.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/varaccess.h"

namespace {

// The options and counters are shared by every word of one unset call. The options are gathered
// before any name is handled.
struct UnsetRun {
    OxlinInterp* interp;
    const char* word0;
    bool glob = false;
    bool complain = true;
    bool constants = false;
    bool nocase = false;
    // This can drop below zero, because one glob word may remove many variables. The final test
    // therefore uses <= 0.
    int32_t remaining = 0;   // names not yet deleted
    // This is reset for each pattern, so only the last pattern's match counts at the end.
    bool matched = false;    // the last glob pattern matched a variable
};

enum Step { NEXT, DONE };  // go on with the next word, or end with *code

// "a(key)" with the key cleaned: double quotes off both ends, and every
// backslash before a blank dropped.
bool unset_element_form(const char* word, std::string& array, std::string& key) {
    std::string raw;
    if (!oxlinSplitElementName(word, array, raw)) return false;
    size_t b = 0, e = raw.size();
    while (b < e && raw[b] == '"') b++;
    while (e > b && raw[e - 1] == '"') e--;
    key.clear();
    for (size_t i = b; i < e; i++)
        if (!(raw[i] == '\\' && i + 1 < e && raw[i + 1] == ' ')) key += raw[i];
    return true;
}

int unset_element(UnsetRun& run, const char* word, const std::string& array, const std::string& key) {
    // The array is found with the nocase option. Only an array that holds the key loses it, and
    // the change is flagged.
    OxlinVar* v = oxlinGetVarGlob(run.interp, array.c_str(), run.nocase, -1);
    if (v && v->type == OXLIN_VAR_ARRAY && v->table && v->table->get(key.c_str(), nullptr)) {
        v->table->remove(key.c_str());
        v->changed = 1;
        oxlinSetResult(run.interp, "1", 0);
        return OXLIN_OK;
    }
    oxlinSetResult(run.interp, "0", 0);
    if (!run.complain) return OXLIN_OK;
    oxlinReportError(run.interp, "%s: %s unsetting array element '%s'\r\n", run.word0, "Error", word);
    return OXLIN_ERROR;
}

Step unset_glob(UnsetRun& run, const char* pattern, int& code) {
    OxlinCallFrame* frame = run.interp->callframe;
    // A leading "::" is dropped and the walk starts from the outermost frame, the one with no
    // caller.
    if (pattern[0] == ':' && pattern[1] == ':') {
        pattern += 2;
        while (frame->caller) frame = frame->caller;
    }
    run.matched = false;
    for (OxlinVar* v = frame->vars; v;) {
        // next is taken before v can be removed, so the walk goes on.
        OxlinVar* next = v->next;
        if (!v->name || !wildcmp(v->name, pattern, (int16_t)run.nocase)) {
            v = next;
            continue;
        }
        run.matched = true;
        // The first constant matched without -const ends the whole command. With -nocomplain the
        // command still ends, with result "0" and OK.
        if (v->is_constant && !run.constants) {
            oxlinSetResult(run.interp, "0", 0);
            code = OXLIN_OK;
            if (run.complain) {
                oxlinReportError(run.interp, "%s %s: Can't unset const '%s' (use -const)\r\n", run.word0,
                                 pattern, v->name);
                code = OXLIN_ERROR;
            }
            return DONE;
        }
        if (v->type == OXLIN_VAR_AUTO || v->type == OXLIN_VAR_POINTER) {
            if (v->is_protected && !v->is_constant) {
                oxlinSetResult(run.interp, "", 0);
                code = OXLIN_OK;
                if (run.complain) {
                    oxlinReportError(run.interp, "%s: Static variable '%s' is protected\r\n", run.word0, v->name);
                    code = OXLIN_ERROR;
                }
                return DONE;
            }
            if (oxlinRemoveVar(run.interp, v)) run.remaining--;
        } else if (v->type == OXLIN_VAR_ARRAY && run.complain) {
            oxlinReportError(run.interp, "%s: Can't unset array '%s' (use array unset)\r\n", run.word0, v->name);
            code = OXLIN_ERROR;
            return DONE;
        }
        v = next;
    }
    return NEXT;
}

// array unset name, through the array command.
int unset_array(UnsetRun& run, const char* name) {
    std::string w0("array"), w1("unset"), w2(name), w3("-nocomplain"), w4("-const");
    // The strings live in locals for the call. Slots after the last word stay null.
    char* words[6] = {&w0[0], &w1[0], &w2[0], nullptr, nullptr, nullptr};
    int n = 3;
    if (!run.complain) words[n++] = &w3[0];
    if (run.constants) words[n++] = &w4[0];
    return oxlinCommandArray(run.interp, n, words, nullptr);
}

// A plain name. *deleted tells whether the variable went.
Step unset_name(UnsetRun& run, const char* word, bool& deleted, int& code) {
    deleted = false;
    OxlinVar* v = oxlinGetVar(run.interp, word, -1);
    // A missing variable is not an error here. The caller decides whether to complain.
    if (!v) return NEXT;
    if (v->type == OXLIN_VAR_FIELD) {
        oxlinSetErrorCode(run.interp, 6, run.word0);
        code = OXLIN_ERROR;
        return DONE;
    }
    if (v->type == OXLIN_VAR_STRUCT) {
        // The struct and its members go through oxlinStructUnset without its own messages, and the
        // struct counts as deleted when that call answers 0.
        deleted = oxlinStructUnset(run.interp, word, 0) == 0;
        return NEXT;
    }
    if (v->is_constant && !run.constants) {
        // Under -nocomplain, constants and protected variables are left silently and not counted
        // as deleted.
        if (!run.complain) return NEXT;
        oxlinReportError(run.interp, "%s %s: Can't unset const '%s' (use -const)\r\n", run.word0, word, word);
        oxlinSetResult(run.interp, "0", 0);
        code = OXLIN_ERROR;
        return DONE;
    }
    if (v->is_protected && !v->is_constant) {
        if (!run.complain) return NEXT;
        oxlinReportError(run.interp, "%s: Static variable '%s' is protected\r\n", run.word0, word);
        oxlinSetResult(run.interp, "0", 0);
        code = OXLIN_ERROR;
        return DONE;
    }
    switch (v->type) {
    case OXLIN_VAR_AUTO:
    case OXLIN_VAR_POINTER:
    case OXLIN_VAR_DICT:
        deleted = oxlinRemoveVar(run.interp, v) != 0;
        return NEXT;
    case OXLIN_VAR_ARRAY:
        if (unset_array(run, word) == OXLIN_OK) {
            deleted = true;
            return NEXT;
        }
        if (!run.complain) return NEXT;
        oxlinReportError(run.interp, "%s: Failed to unset array '%s'\r\n", run.word0, word);
        oxlinSetResult(run.interp, "0", 0);
        code = OXLIN_ERROR;
        return DONE;
    default:
        // Unknown types fail even under -nocomplain.
        oxlinReportError(run.interp, "%s: Unhandled var type '%s' for '%s'\r\n", run.word0,
                         oxlinVarKindName(v->type), word);
        code = OXLIN_ERROR;
        return DONE;
    }
}

}  // namespace

static int unset_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4107);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    UnsetRun run{interp, argv[0]};
    // Option words are read from argv[2] on. Below, every word starting with '-' is passed over as
    // a name.
    for (int i = 2; i < argc; i++) {
        const char* w = argv[i];
        if (!w) continue;
        if (strcmp(w, "-glob") == 0) run.glob = true;
        else if (strcmp(w, "-nocomplain") == 0) run.complain = false;
        else if (strcmp(w, "-const") == 0) run.constants = true;
        else if (strcmp(w, "-nocase") == 0) run.nocase = true;
    }
    // Every word not starting with '-' counts as a name to delete, argv[1] included.
    for (int i = 1; i < argc; i++)
        if (argv[i] && argv[i][0] != '-') run.remaining++;

    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        if (!w) {
            oxlinReportError(interp, "%s: Arg %li is NULL\r\n", argv[0], (int32_t)i);
            return OXLIN_ERROR;
        }
        if (w[0] == '-') continue;
        // A variable of exactly that name is no element, whatever its name holds.
        std::string array, key;
        if (!oxlinGetVar(interp, w, -1) && unset_element_form(w, array, key))
            return unset_element(run, w, array, key);
        int code = OXLIN_OK;
        if (run.glob) {
            if (unset_glob(run, w, code) == DONE) return code;
            continue;
        }
        bool deleted = false;
        if (unset_name(run, w, deleted, code) == DONE) return code;
        if (deleted) {
            run.remaining--;
        } else if (run.complain) {
            oxlinReportError(interp, "%s: '%s' not found\r\n", argv[0], w);
        }
    }
    // Success comes when not complaining, when the last glob pattern matched, or when every name
    // went. For example, "unset a b" with b missing leaves remaining at 1, so the result is "0"
    // and the command fails.
    if (!run.complain || (run.glob && run.matched) || run.remaining <= 0) {
        oxlinSetResult(interp, "1", 0);
        return OXLIN_OK;
    }
    oxlinSetResult(interp, "0", 0);
    return OXLIN_ERROR;
}

int oxlinCommandUnset(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandUnset", [&] { return unset_command(interp, argc, argv); });
}
