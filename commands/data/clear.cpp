// clear: deleting the global variables; clearprocs: deleting procedures.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/data/data.h"
#include "incw/format.h"
#include "incw/search.h"
#include "interp/cmdtable.h"
#include "interp/guard.h"
#include "interp/interp.h"

// Runs "word sub name -nocomplain" (sub may be NULL) through a command of
// the table, or through handler when one is given.
static int run_quiet(OxlinInterp* interp, OxlinCmdProc handler, const char* word, const char* sub,
                     const char* name) {
    // With no handler, the word is looked up in the command table, and an unknown command fails.
    // The words are word, the optional sub, name and -nocomplain, so n is 3 or 4.
    OxlinCmdCall call{handler, nullptr, 0};
    if (!handler && !oxlinLookupCommand(interp, word, &call)) return OXLIN_ERROR;
    std::string w0(word), w1(sub ? sub : ""), w2(name), w3("-nocomplain");
    char* words[5] = {&w0[0], nullptr, nullptr, nullptr, nullptr};
    int n = 1;
    if (sub) words[n++] = &w1[0];
    words[n++] = &w2[0];
    words[n++] = &w3[0];
    return call.handler(interp, n, words, call.privdata);
}

// A name as one list element followed by a blank.
static void add_name(std::string& list, const char* name) {
    // An empty name becomes "{}" and a name with a blank is braced, but tabs are not checked.
    // Every name ends with a blank.
    if (!*name) list += "{}";
    else if (strchr(name, ' ')) list.append("{").append(name).append("}");
    else list += name;
    list += ' ';
}

static int clear_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4108);
    OxlinCallFrame* frame = interp->callframe;
    // Only the frame at level 0 is cleared, and any other frame is refused.
    if (!frame || frame->level != 0) {
        oxlinReportError(interp, "%s: Valid only at global level\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    bool listing = false;
    for (int i = 1; i < argc; i++)
        if (strcasecmp(argv[i], "-list") == 0) listing = true;

    // The names first: a removal may take other records with it.
    std::vector<std::string> names;
    for (OxlinVar* v = frame->vars; v; v = v->next)
        if (v->name) names.emplace_back(v->name);

    int32_t removed = 0;
    std::string list;
    for (const std::string& name : names) {
        OxlinVar* v = nullptr;
        // Each record is found again by name, and one that has already gone is skipped.
        for (OxlinVar* p = frame->vars; p && !v; p = p->next)
            if (p->name && name == p->name) v = p;
        // Protected variables and fields stay. Constants are unlocked first, so the unset commands
        // can remove them.
        if (!v || v->is_protected || v->type == OXLIN_VAR_FIELD) continue;
        v->is_constant = 0;
        int code;
        // Structs and stacks go through their own commands' unset subcommand, looked up by name.
        // Everything else goes to oxlinCommandUnset directly.
        if (v->type == OXLIN_VAR_STRUCT) code = run_quiet(interp, nullptr, "struct", "unset", name.c_str());
        else if (v->type == OXLIN_VAR_STACK) code = run_quiet(interp, nullptr, "stack", "unset", name.c_str());
        else code = run_quiet(interp, oxlinCommandUnset, "unset", nullptr, name.c_str());
        // Failures are skipped silently. Only successes are counted or listed.
        if (code != OXLIN_OK) continue;
        removed++;
        if (listing) add_name(list, name.c_str());
    }
    // With -list, the result is the names with a trailing blank, or "{}" when none were removed.
    if (listing) oxlinSetResult(interp, list.empty() ? "{}" : list.c_str(), 0);
    else oxlinSetResult(interp, formatstr("%li", removed).c_str(), 0);
    return OXLIN_OK;
}

static int clearprocs_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4109);
    // The pattern is argv[1] even when that word is -nocomplain, so "clearprocs -nocomplain"
    // matches names against "-nocomplain".
    const char* pattern = argc > 1 ? argv[1] : "*";
    bool quiet = argc > 1 && strcasecmp(argv[argc - 1], "-nocomplain") == 0;
    std::vector<std::string> names;
    // The names are collected before any rename, because a rename changes the command table being
    // walked.
    for (int32_t i = 0; i < interp->command_count; i++) {
        const OxlinCmd& c = interp->commands[i];
        if (c.is_proc && c.name && wildcmp(c.name, pattern, 1)) names.emplace_back(c.name);
    }
    int32_t deleted = 0;
    for (const std::string& name : names) {
        std::string w0("rename"), w1(name), w2, w3("-nocomplain");
        // Each procedure is renamed to the empty name, and deleted counts the renames that
        // returned OK.
        char* words[5] = {&w0[0], &w1[0], &w2[0], quiet ? &w3[0] : nullptr, nullptr};
        if (oxlinCommandRename(interp, quiet ? 4 : 3, words, nullptr) == OXLIN_OK) deleted++;
    }
    oxlinSetResult(interp, formatstr("%li", deleted).c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandClear(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandClear", [&] { return clear_command(interp, argc, argv); });
}

int oxlinCommandClearProcs(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandClearProcs", [&] { return clearprocs_command(interp, argc, argv); });
}
