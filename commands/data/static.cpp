// static: a procedure's variable kept between its calls as a protected
// global named procname::name.
#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "interp/guard.h"
#include "interp/varaccess.h"

// stack unset name -nocomplain, or unset name -nocomplain.
static int remove_quietly(OxlinInterp* interp, const char* name, bool stack) {
    // The words are built by hand with a null entry at the end; the stack form passes 4 words and
    // the plain form 3.
    std::string w0(stack ? "stack" : "unset"), w1("unset"), w2(name), w3("-nocomplain");
    if (stack) {
        char* words[5] = {&w0[0], &w1[0], &w2[0], &w3[0], nullptr};
        return oxlinCommandStack(interp, 4, words, nullptr);
    }
    char* words[4] = {&w0[0], &w2[0], &w3[0], nullptr};
    return oxlinCommandUnset(interp, 3, words, nullptr);
}

static int unset_static(OxlinInterp* interp, char** argv, bool quiet) {
    const char* name = argv[1];
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    // Only a protected variable counts as static here; with -nocomplain a missing or unprotected
    // one is left alone and OXLIN_OK is returned.
    if (!v || !v->is_protected) {
        if (quiet) return OXLIN_OK;
        if (v) oxlinReportError(interp, "%s: Can't unset non-static variable '%s'\r\n", argv[0], name);
        else oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], name);
        return OXLIN_ERROR;
    }
    // The mark is cleared before the removal, and a stack variable goes through stack unset so
    // that its stack is released too.
    v->is_protected = 0;
    int code = remove_quietly(interp, name, v->type == OXLIN_VAR_STACK);
    if (code != OXLIN_OK && !quiet) oxlinReportError(interp, "%s: Failed to unset '%s'\r\n", argv[0], name);
    // With -nocomplain a failed removal is neither reported nor returned.
    return quiet ? OXLIN_OK : code;
}

static int static_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4106);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinSetResult(interp, "0", 0);
    bool removal = false, quiet = false;
    const char* value = nullptr;
    // -unset and -nocomplain may come anywhere after the name; the first other word is the
    // starting value, and any later ones are ignored.
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "-unset") == 0) removal = true;
        else if (strcmp(argv[i], "-nocomplain") == 0) quiet = true;
        else if (!value) value = argv[i];
    }
    if (removal) return unset_static(interp, argv, quiet);

    const char* name = argv[1];
    const char* proc = interp->callframe->procname;
    // Inside procedure p, "static n" names the global p::n, looked up as ::p::n; at the top level
    // it is just n.
    std::string global = proc ? std::string(proc) + "::" + name : std::string(name);
    OxlinVar* g = oxlinGetVar(interp, ("::" + global).c_str(), 0);
    bool existed = g != nullptr;
    // In a procedure the local name is linked to the global before any value is set, so the sets
    // below go through that link.
    if (proc) {
        int code = oxlinLinkGlobal(interp, global.c_str(), name);
        if (code != OXLIN_OK) return code;
    }
    int code = OXLIN_OK;
    // Only a new static is set, first empty and then to the value; an existing one keeps its value
    // between calls, and one whose type is not plain is reported unless -nocomplain.
    if (!existed) {
        code = oxlinSet(interp, name, "", 1);
        if (code == OXLIN_OK && value) code = oxlinSet(interp, name, value, 1);
    } else if (!quiet && g->type != OXLIN_VAR_AUTO) {
        oxlinReportError(interp, "%s: Can't assign to variable %s of type %s\r\n", argv[0], name,
                         oxlinVarKindName(g->type));
        code = OXLIN_ERROR;
    }
    // The global is fetched again because it may have just been made, and then marked protected.
    g = oxlinGetVar(interp, ("::" + global).c_str(), 0);
    if (g) g->is_protected = 1;
    // The link took the global's marks when it was made, before this one.
    if (OxlinVar* link = proc && g ? oxlinGetVar(interp, name, -1) : nullptr; link && link->parent == g)
        link->is_protected = 1;
    return code;
}

int oxlinCommandStatic(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandStatic", [&] { return static_command(interp, argc, argv); });
}
