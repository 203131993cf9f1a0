// The commands on the command table: alias, is_active, rename and undef.
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "incw/search.h"
#include "incw/strings.h"
#include "interp/cmdtable.h"
#include "interp/options.h"

// Gives the alias the same handler, private data, procedure flag and words as the existing
// command. oxlinRegisterCall takes a reference on a procedure descriptor, so undefining either
// name leaves the other one working. The lookup copies the fields into call before registration
// moves the records.
int oxlinCommandAlias(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(2131);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* alias = argv[1];
    const char* existing = argv[2];
    // A copy: registering the alias moves the records.
    OxlinCmdCall call;
    if (!oxlinLookupCommand(interp, existing, &call)) {
        oxlinReportError(interp, "%s: Command '%s' not found\r\n", "alias", existing);
        return OXLIN_ERROR;
    }
    if (oxlinGetCommand(interp, alias)) {
        oxlinReportError(interp, "alias: Alias '%s' already exists\r\n", alias);
        return OXLIN_ERROR;
    }
    if (!call.handler) {
        oxlinReportError(interp, "%s: Error retrieving '%s'\r\n", "alias", existing);
        return OXLIN_ERROR;
    }
    if (oxlinRegisterCall(interp, alias, call) != 0) {
        oxlinReportError(interp, "alias: Failed to register '%s' as alias for '%s'\r\n", alias, existing);
        return OXLIN_ERROR;
    }
    return OXLIN_OK;
}

// The result is the digit from oxlinActiveProcLevel: "1" when the name is the innermost running
// procedure, "2" when it belongs to a caller further out, and "0" otherwise.
int oxlinCommandIsActive(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(2132);
    if (argc < 2) {
        // Inside a procedure the name is needed; at the top level nothing is active.
        if (interp->callframe && interp->callframe->level > 0) return oxlinWrongArgs(interp, argc, argv);
        oxlinSetResult(interp, "0", 0);
        return OXLIN_OK;
    }
    // The level is only ever 0, 1 or 2, so one character and its terminator are enough.
    char digit[2] = {(char)('0' + oxlinActiveProcLevel(interp, argv[1])), 0};
    oxlinSetResult(interp, digit, 0);
    return OXLIN_OK;
}

// A -nocomplain anywhere after the two names silences the not-found report. Success gives "1";
// every other outcome gives "0" with the error code.
int oxlinCommandRename(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(2133);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* from = argv[1];
    const char* to = argv[2];
    bool complain = true;
    for (int i = 3; i < argc; i++)
        if (strcasecmp(argv[i], "-nocomplain") == 0) complain = false;

    // Renaming a running procedure, or any of its callers, is refused before the table is touched.
    switch (oxlinActiveProcLevel(interp, from)) {
    case 1:
        oxlinReportError(interp, "%s: Can't rename the active proc '%s'\r\n", argv[0], from);
        return OXLIN_ERROR;
    case 2:
        oxlinReportError(interp, "%s: Can't rename active proc's parent: '%s'\r\n", argv[0], from);
        return OXLIN_ERROR;
    }

    const OxlinCmd* c = oxlinGetCommand(interp, from);
    // An empty target is never counted as taken. For example, rename foo "" skips the registration
    // and only unregisters foo, with the result "1", so the command is removed.
    bool taken = *to && oxlinGetCommand(interp, to);
    if (c && !taken) {
        // Copies: the record moves once the table changes.
        OxlinCmdCall call{c->handler, c->privdata, c->is_proc, c->words};
        char* own = strdup(c->name ? c->name : "");
        bool done = own != nullptr;
        // The new name takes over the command (and a reference to a procedure
        // descriptor) before the old name lets it go.
        if (done && *to) done = oxlinRegisterCall(interp, to, call) == 0;
        // Reached only after the new name holds the command. If registering it failed, the old
        // name stays and the command ends in the not-found branch.
        if (done) oxlinUnregisterCommand(interp, own);
        free(own);
        if (done) {
            oxlinSetResult(interp, "1", 0);
            return OXLIN_OK;
        }
    }
    // This report covers a missing source, a taken target or a failed copy. It is shown only in
    // debug or verbose mode, but the error code is returned regardless.
    if (complain && (_debug_mode || _opt_verbose))
        oxlinReportError(interp, "%s: Command '%s' not found\r\n", argv[0], from);
    oxlinSetResult(interp, "0", 0);
    return OXLIN_ERROR;
}

// Removes one command for undef. Answers 1 when the command must stop with
// code 1 (the report made), else 0; *removed tells whether it went.
static int undef_one(OxlinInterp* interp, const char* word0, const char* name, bool complain,
                     bool* removed) {
    *removed = false;
    // With complain off, an active procedure is skipped silently and *removed stays false, so
    // undef goes on to the next name.
    int active = oxlinActiveProcLevel(interp, name);
    if (active) {
        if (!complain) return 0;
        if (active == 1)
            oxlinReportError(interp, "%s: Can't undef the active proc '%s'\r\n", word0, name);
        else
            oxlinReportError(interp, "%s: Can't undef active proc's parent: '%s'\r\n", word0, name);
        return 1;
    }
    if (oxlinUnregisterCommand(interp, name)) {
        *removed = true;
        return 0;
    }
    if (!complain) return 0;
    // The result holds the message without its newline; the reported message has the newline
    // added.
    char* text = nullptr;
    strappend(&text, "undef: Error unregistering proc '", 0);
    strappend(&text, name, 0);
    strappend(&text, "'", 0);
    oxlinSetResult(interp, text ? text : "", 0);
    strappend(&text, "\n", 0);
    if (text) oxlinReportMessage(interp, text);
    free(text);
    return 1;
}

// undef -glob: the names are taken first, then each match is removed.
static int undef_glob(OxlinInterp* interp, const char* word0, const char* filter, bool procs_only,
                      bool complain) {
    // Removing records moves the rest of the array and shrinks it, so iterating while removing
    // would skip entries. The names are copied first, and a copy that fails to allocate is simply
    // not matched.
    int32_t count = interp->command_count;
    char** names = count > 0 ? (char**)calloc((size_t)count, sizeof(char*)) : nullptr;
    if (count > 0 && !names) return OXLIN_ERROR;
    int32_t taken = 0;
    for (int32_t i = 0; i < count; i++) {
        const OxlinCmd& c = interp->commands[i];
        if (procs_only && !c.is_proc) continue;
        const char* name = c.name ? c.name : "";
        if (!wildcmp(name, filter, 1)) continue;
        names[taken] = strdup(name);
        if (names[taken]) taken++;
    }
    int code = OXLIN_OK;
    char* list = nullptr;
    // The result lists the removed names in table order, separated by spaces. An empty name
    // becomes {}, and a name with a space is braced: removing "a b" and c gives "{a b} c". The
    // first error stops the loop and leaves the result unset, but earlier removals stay.
    for (int32_t i = 0; i < taken; i++) {
        bool removed = false;
        if (undef_one(interp, word0, names[i], complain, &removed)) {
            code = OXLIN_ERROR;
            break;
        }
        if (!removed) continue;
        const char* name = names[i];
        if (!*name)
            strappend(&list, "{}", 0);
        else if (strchr(name, ' ')) {
            strappend(&list, "{", 0);
            strappend(&list, name, 0);
            strappend(&list, "}", 0);
        } else {
            strappend(&list, name, 0);
        }
        strappend(&list, " ", 0);
    }
    if (code == OXLIN_OK) {
        if (list) rtrimchar(list, ' ');
        oxlinSetResult(interp, list ? list : "", 0);
    }
    free(list);
    strarrayfree(&names, taken);
    return code;
}

// Each plain word is a name, removed in order; the first failure that reports stops undef, and the
// names already removed stay gone.
int oxlinCommandUndef(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(2134);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int n = argc;
    bool complain = true;
    // -nocomplain is recognized only as the last word, in any letter case.
    if (strcasecmp(argv[n - 1], "-nocomplain") == 0) {
        complain = false;
        n--;
    }
    bool glob = false, procs_only = false;
    const char* filter = nullptr;
    for (int i = 1; i < n; i++) {
        if (strcasecmp(argv[i], "-glob") == 0) {
            glob = true;
            // The word after -glob is its filter, and a later -glob replaces it. A trailing -glob
            // leaves the filter null, which is rejected below. -proc limits the glob to
            // procedures.
            filter = i + 1 < n ? argv[++i] : nullptr;
        } else if (strcasecmp(argv[i], "-proc") == 0) {
            procs_only = true;
        }
    }
    if (glob) {
        if (!filter || !*filter) {
            oxlinReportError(interp, "%s: -glob requires a filter argument\r\n", argv[0]);
            return OXLIN_ERROR;
        }
        return undef_glob(interp, argv[0], filter, procs_only, complain);
    }
    for (int i = 1; i < n; i++) {
        bool removed;
        if (undef_one(interp, argv[0], argv[i], complain, &removed)) return OXLIN_ERROR;
    }
    return OXLIN_OK;
}
