// array unset: whole arrays and single elements; array walk: the table
// printed.
#include <cstring>
#include <string>

#include "commands/data/arraycmd.h"
#include "commands/data/data.h"
#include "incw/format.h"
#include "incw/hashtable.h"
#include "incw/numbers.h"
#include "incw/stdout.h"
#include "interp/interp.h"
#include "interp/varaccess.h"

// Runs "unset word" through the unset command.
static int run_unset(OxlinInterp* interp, const char* word) {
    // The handler takes char**, so it is given writable copies in a null-terminated word list.
    std::string w0("unset"), w1(word);
    char* words[] = {&w0[0], &w1[0], nullptr};
    return oxlinCommandUnset(interp, 2, words, nullptr);
}

int array_unset(OxlinInterp* interp, int argc, char** argv, const ArrayOptions& opt) {
    bool constants = false;
    // -const anywhere among the words allows constants to be removed.
    for (int i = 2; i < argc; i++)
        if (strcmp(argv[i], "-const") == 0) constants = true;
    int32_t removed = 0;
    bool stopped = false;
    for (int i = 2; i < argc && !stopped; i++) {
        const char* w = argv[i];
        if (w[0] == '-') continue;
        // A variable of exactly that name goes as a whole, whatever its name
        // holds; only a name that is none is read as an element.
        OxlinVar* v = oxlinGetVar(interp, w, -1);
        const char* open = strchr(w, '(');
        // This branch handles a name that exists, or one without '(', as a whole variable.
        if (v || !open) {
            if (!v) {
                // A missing name is skipped silently without complain. With complain, it ends the
                // command at once with result "0".
                if (!opt.complain) continue;
                oxlinSetResult(interp, "0", 0);
                if (array_verbose(opt))
                    oxlinReportError(interp, "%s %s: No such array '%s'\r\n", argv[0], argv[1], w);
                return OXLIN_ERROR;
            }
            // A constant without -const stops the command only under complain. Otherwise it is
            // removed like any other variable.
            if (v->is_constant && !constants && opt.complain) {
                if (array_verbose(opt)) oxlinReportError(interp, "%s: Can't unset a const '%s'\r\n", argv[0], w);
                stopped = true;
                break;
            }
            // The table is released, and the record is retyped and unlocked, before unset runs on
            // the name.
            oxlinReleaseTable(interp, v);
            v->type = OXLIN_VAR_AUTO;
            v->is_constant = 0;
            if (run_unset(interp, w) != OXLIN_OK) {
                stopped = true;
                break;
            }
            removed++;
            continue;
        }
        const char* close = strchr(open, ')');
        // The subscript must hold at least one character: "a(1)" passes, and "a()" or "a(1" is a
        // syntax error.
        if (!close || close < open + 2) {
            oxlinReportError(interp, "%s %s: %s Syntax error\r\n", argv[0], argv[1], w);
            stopped = true;
            break;
        }
        // A failed element unset is only skipped without complain. With complain, it stops the
        // command.
        if (run_unset(interp, w) == OXLIN_OK) removed++;
        else if (opt.complain) stopped = true;
    }
    // Any stop gives result "0" and an error, even when some names were already removed.
    if (stopped) {
        oxlinSetResult(interp, "0", 0);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, formatstr("%li", removed).c_str(), 0);
    return OXLIN_OK;
}

int array_walk(OxlinInterp* interp, int argc, char** argv) {
    bool integer = false, bare = false;
    int32_t limit = 0;
    // -integer ends the option scan, and any later words are ignored. -bare is a flag, and every
    // other word sets the limit, so the last such word wins.
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-integer") == 0) {
            integer = true;
            break;
        }
        if (strcmp(argv[i], "-bare") == 0) {
            bare = true;
        } else {
            limit = strtoint32(argv[i]);
            if (limit < 0) limit = 0;
        }
    }
    OxlinVar* v = array_var(interp, argv[2]);
    if (!v) {
        oxlinReportError(interp, "%s %s: Variable '%s' not found\r\n", argv[0], argv[1], argv[2]);
        return OXLIN_ERROR;
    }
    if (!integer) {
        // Without -integer, the table prints itself through dump with the limit and the bare flag.
        v->table->dump(limit, 0, bare ? 1 : 0);
        return OXLIN_OK;
    }
    int32_t count = v->table->count();
    out_printf("ARRAY WALK: %s (%li elements)\r\n\r\n", argv[2], count);
    // Only the keys "0" to last-1 are tried, where last is the limit when 0 < limit < count. Keys
    // that are missing print nothing, so a count of 10 with limit 3 prints at most 0, 1 and 2.
    int32_t last = (limit > 0 && limit < count) ? limit : count;
    for (int32_t i = 0; i < last; i++) {
        char* value = nullptr;
        if (v->table->get(formatstr("%li", i).c_str(), &value))
            out_printf("%li:\t'%s'\r\n", i, value ? value : "");
    }
    return OXLIN_OK;
}
